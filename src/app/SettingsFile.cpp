#include "app/SettingsFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

AppSettings SettingsFile::load(const std::filesystem::path& file,
                               const std::optional<std::string>& apiOverride) {
    AppSettings settings;
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        try {
            settings = AppSettings::fromJson(kit::Json::parse(text.str()));
        } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }
    if (apiOverride)
        settings.apiBaseUrl = *apiOverride;
    const auto& api = settings.apiBaseUrl;
    if (!api.empty() && !api.ends_with("/vlo2/"))
        throw std::runtime_error("apiBaseUrl \"" + api + "\" must end in \"/vlo2/\"");
    return settings;
}
