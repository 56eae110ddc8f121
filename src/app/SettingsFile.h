#pragma once

#include "common/AppSettings.h"

#include <filesystem>
#include <optional>
#include <string>

// Reads watchapp.json and applies the command line's overrides.
class SettingsFile {
public:
    // A missing file gives the empty settings; a file that is not a JSON object of texts, or an API
    // address whose path does not end in "/vlo2/", is an error that names the file and the entry.
    static AppSettings load(const std::filesystem::path& file, const std::optional<std::string>& apiOverride);
};
