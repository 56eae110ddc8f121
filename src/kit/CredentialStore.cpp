/*
 * Keeps the secrets in memory as one JSON object, loaded from its file once in the constructor.
 * Each change writes the whole object back through JsonObjectFile, and reads never touch the disk.
 */
#include "kit/CredentialStore.h"

namespace kit {

namespace {
constexpr auto kFilePermissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
constexpr auto kFolderPermissions = std::filesystem::perms::owner_all;
} // namespace

CredentialStore::CredentialStore(std::filesystem::path file)
    : m_file(std::move(file), kFilePermissions, kMaxFileBytes, kFolderPermissions), m_values(m_file.load()) {
}

std::optional<std::string> CredentialStore::get(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

void CredentialStore::set(const std::string& key, const std::string& text) {
    // Writes a changed copy first, so if save throws, the values in memory still match what was
    // last saved.
    Json values = m_values;
    values[key] = text;
    m_file.save(values);
    m_values = std::move(values);
}

void CredentialStore::remove(const std::string& key) {
    if (!m_values.contains(key))
        return;
    m_values.erase(key);
    m_file.save(m_values);
}

} // namespace kit
