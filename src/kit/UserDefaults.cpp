#include "kit/UserDefaults.h"

#include "kit/JsonNumber.h"
#include "kit/TextTruth.h"

#include <optional>

namespace kit {

namespace {

constexpr auto kFilePermissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

} // namespace

UserDefaults::UserDefaults(std::filesystem::path file)
    : m_file(std::move(file), kFilePermissions, kMaxFileBytes), m_values(m_file.load()) {
}

Json UserDefaults::value(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? Json() : *it;
}

bool UserDefaults::contains(const std::string& key) const {
    return m_values.contains(key);
}

void UserDefaults::set(const std::string& key, Json value) {
    apply(UserDefaultsChanges().set(key, std::move(value)));
}

void UserDefaults::remove(const std::string& key) {
    apply(UserDefaultsChanges().remove(key));
}

void UserDefaults::apply(const UserDefaultsChanges& changes) {
    if (std::optional<Json> values = changes.appliedTo(m_values))
        replaceWith(std::move(*values));
}

// Saved before it replaces the map in memory, so that a value that cannot be written at all (a text
// that is not UTF-8 throws, a map longer than the file may hold) leaves both as they were: the next
// launch reads what this one goes on with.
void UserDefaults::replaceWith(Json values) {
    if (m_file.save(values) != JsonObjectFile::Saving::TooLarge)
        m_values = std::move(values);
}

long long UserDefaults::integerValue(const std::string& key) const {
    return JsonNumber::integerValue(value(key));
}

bool UserDefaults::boolValue(const std::string& key) const {
    Json stored = value(key);
    if (stored.is_boolean())
        return stored.get<bool>();
    if (stored.is_number())
        return stored.get<double>() != 0;
    if (stored.is_string())
        return isTrueText(stored.get_ref<const std::string&>());
    return false;
}

} // namespace kit
