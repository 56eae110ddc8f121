#include "app/SettingsFile.h"

#include "kit/JsonReader.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

AppSettings SettingsFile::load(const std::filesystem::path& file,
                               const std::optional<std::string>& apiOverride) {
    AppSettings settings;
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // The file holds the signing secret and service keys: errors name entries, never values.
        std::string problem;
        std::optional<kit::Json> json = kit::JsonReader::parse(text.str(), &problem);
        if (!json)
            throw std::runtime_error(file.string() + ": the file " + problem);
        try {
            settings = AppSettings::fromJson(*json);
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }
    if (apiOverride)
        settings.apiBaseUrl = *apiOverride;
    const auto& api = settings.apiBaseUrl;
    if (!api.empty() && !api.ends_with("/vlo2/"))
        throw std::runtime_error("the setting \"apiBaseUrl\" must end in \"/vlo2/\"");
    return settings;
}
