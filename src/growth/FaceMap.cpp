/*
 * Holds the face map as a JSON object. It is loaded from the bundle's property list for the user's
 * language or from the preferences, and written back to the preferences under kStoreKey. Codes are
 * looked up by face number, and pictures by searching the values for a code.
 */
#include "growth/FaceMap.h"

#include "growth/PropertyListReader.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/UserDefaults.h"

#include <cstdlib>

namespace {

constexpr const char* kLanguagesKey = "AppleLanguages";

// The preferences are tried first, then LANG. With neither, the empty result makes
// propertyListName choose the English list.
std::string firstLanguage() {
    const kit::Json languages = kit::Runtime::current().userDefaults().value(kLanguagesKey);
    if (languages.is_array() && !languages.empty() && languages[0].is_string())
        return languages[0].get<std::string>();
    const char* environment = std::getenv("LANG");
    return environment ? environment : "";
}

// A picture name stays inside the bundle's image folder.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

} // namespace

FaceMap::FaceMap(kit::Json entries)
    : m_entries(entries.is_object() ? std::move(entries) : kit::Json::object()) {
}

std::string FaceMap::propertyListName() {
    return firstLanguage().starts_with("zh") ? "_expression_cn" : "_expression_en";
}

FaceMap FaceMap::fromBundle() {
    const auto path = kit::Image::resourcesFolder() / (propertyListName() + ".plist");
    std::string error;
    auto entries = PropertyListReader::read(path, error);
    if (!entries) {
        kit::log("FaceMap: no face map: " + error);
        return FaceMap(kit::Json::object());
    }
    return FaceMap(std::move(*entries));
}

FaceMap FaceMap::stored() {
    return FaceMap(kit::Runtime::current().userDefaults().value(kStoreKey));
}

void FaceMap::store() const {
    kit::Runtime::current().userDefaults().set(kStoreKey, m_entries);
}

std::optional<std::string> FaceMap::code(const std::string& key) const {
    const auto found = m_entries.find(key);
    if (found == m_entries.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

kit::ImagePtr FaceMap::picture(const std::string& code) const {
    // The search is linear in the map's key order and the first matching key decides. If that key
    // is not a plain name, the result is nullptr even when a later key would qualify.
    for (const auto& [key, value] : m_entries.items())
        if (value.is_string() && value.get<std::string>() == code)
            return isPlainName(key) ? kit::Image::named(key) : nullptr;
    return nullptr;
}
