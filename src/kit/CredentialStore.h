#pragma once

#include "kit/Json.h"
#include "kit/JsonObjectFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kit {

// Secrets kept apart from the preferences: texts by key in one file readable by its owner only (the
// folder 0700, the file 0600), written atomically and durably like the preferences. Values never reach
// a log line. Main thread only.
class CredentialStore {
public:
    // Far more than a few secrets take: a longer file is moved aside unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 10;

    // Loads the file. Each write makes the folder when missing and narrows it to owner-only access.
    explicit CredentialStore(std::filesystem::path file);
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, const std::string& text);
    void remove(const std::string& key);

    const std::filesystem::path& path() const { return m_file.path(); }

private:
    JsonObjectFile m_file;
    Json m_values;
};

} // namespace kit
