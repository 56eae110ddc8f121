#pragma once

#include "common/AppSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Reads watchapp.json and applies the command line's overrides.
class SettingsFile {
public:
    // Far more than the settings' few texts: a longer file is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // A missing file gives the empty settings. Something else than a regular file (a FIFO, a folder), a
    // file longer than kMaxFileBytes, a file that is not a JSON object of texts, or a setting
    // the application could not use, is an error that names the file and the setting, never its value:
    // an "apiBaseUrl" that is not an API address (isApiAddress), an "uploadServerUrl" that is not a folder
    // address (isFolderAddress), a "productSiteUrl" that is not an http
    // or https address, a "serviceTelephone" with no digit to dial, a "faqServerUrl" that is neither a
    // host nor an http or https address.
    static AppSettings load(const std::filesystem::path& file, const std::optional<std::string>& apiOverride);

    // An http or https address whose path ends in "/vlo2/".
    static bool isApiAddress(const std::string& address);
    // An http or https address ending in "/", to which a file or action name is appended.
    static bool isFolderAddress(const std::string& address);
};
