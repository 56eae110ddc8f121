/*
 * Reads settings from a JSON object onto an AppSettings, starting from the defaults it is given. A
 * fixed table pairs each setting's JSON name with a pointer to the string member it fills.
 * fromJson checks every entry of the object against that table, so a name missing from the table
 * or a value that is not a string stops the whole read with std::invalid_argument.
 */
#include "common/AppSettings.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Field = std::pair<const char*, std::string AppSettings::*>;

// Built once, on the first call, and shared by every later one. A field added to AppSettings needs
// a row here, or its JSON name is rejected as unknown.
const std::vector<Field>& fields() {
    static const std::vector<Field> all{
        {"apiBaseUrl", &AppSettings::apiBaseUrl},
        {"uploadServerUrl", &AppSettings::uploadServerUrl},
        {"faqServerUrl", &AppSettings::faqServerUrl},
        {"serviceTelephone", &AppSettings::serviceTelephone},
        {"officialAccountName", &AppSettings::officialAccountName},
        {"officialAccountQrText", &AppSettings::officialAccountQrText},
        {"productSiteUrl", &AppSettings::productSiteUrl},
        {"sideServiceUrl", &AppSettings::sideServiceUrl},
        {"requestSigningSecret", &AppSettings::requestSigningSecret},
        {"mapApiKey", &AppSettings::mapApiKey},
        {"offlineMapServerUrl", &AppSettings::offlineMapServerUrl},
        {"mapTileUrl", &AppSettings::mapTileUrl},
        {"pushAppKey", &AppSettings::pushAppKey},
        {"shareAppKey", &AppSettings::shareAppKey},
        {"weiboAppKey", &AppSettings::weiboAppKey},
        {"weiboAppSecret", &AppSettings::weiboAppSecret},
        {"weiboRedirectUrl", &AppSettings::weiboRedirectUrl},
        {"qzoneAppKey", &AppSettings::qzoneAppKey},
        {"qzoneAppSecret", &AppSettings::qzoneAppSecret},
        {"qqAppId", &AppSettings::qqAppId},
        {"wechatAppId", &AppSettings::wechatAppId},
        {"camera", &AppSettings::camera},
        {"phoneLocation", &AppSettings::phoneLocation},
    };
    return all;
}

} // namespace

// The defaults arrive by value, so the caller's object is never changed, and fields absent from
// json keep their default: {"camera":"none"} changes only camera.
AppSettings AppSettings::fromJson(const kit::Json& json, AppSettings settings) {
    if (!json.is_object())
        throw std::invalid_argument("settings: expected a JSON object");
    for (const auto& [name, value] : json.items()) {
        bool known = false;
        // The scan has no break, but the table's names are all distinct, so at most one row
        // matches.
        for (const auto& [fieldName, member] : fields()) {
            if (name != fieldName)
                continue;
            // A known name with a value that is not text, such as {"camera": null}, is still an
            // error.
            if (!value.is_string())
                throw std::invalid_argument("settings: \"" + name + "\" must be a text");
            settings.*member = value.get<std::string>();
            known = true;
        }
        // A throw here discards the partly filled copy, so nothing is half applied.
        if (!known)
            throw std::invalid_argument("settings: unknown setting \"" + name + "\"");
    }
    return settings;
}
