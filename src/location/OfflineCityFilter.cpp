/*
 * Folds text to lower case and strips combining marks, then checks whether the folded key occurs
 * in any of five string fields of a package. The key is folded once at construction. Each field is
 * folded again on every match, so filtering folds five strings per city.
 */
#include "location/OfflineCityFilter.h"

#include <glib.h>
#include <memory>

OfflineCityFilter::OfflineCityFilter(const std::string& key) : m_key(folded(key)) {
}

// Decomposes the text to NFD so that an accented letter becomes a base letter plus non-spacing
// marks. It drops those marks and then case-folds the rest: "É" becomes "E" plus a mark, and then
// "e".
std::string OfflineCityFilter::folded(const std::string& text) {
    // Invalid UTF-8 from outside compares as it is.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return text;
    const std::unique_ptr<gchar, decltype(&g_free)> decomposed(
        g_utf8_normalize(text.data(), static_cast<gssize>(text.size()), G_NORMALIZE_NFD), g_free);
    if (!decomposed)
        return text;
    std::string bare;
    for (const gchar* at = decomposed.get(); *at; at = g_utf8_next_char(at)) {
        const gunichar character = g_utf8_get_char(at);
        if (g_unichar_type(character) == G_UNICODE_NON_SPACING_MARK)
            continue;
        // Six bytes is the most g_unichar_to_utf8 writes for one character. The buffer is not
        // terminated, so the returned length decides what is appended.
        gchar encoded[6];
        bare.append(encoded, static_cast<std::size_t>(g_unichar_to_utf8(character, encoded)));
    }
    const std::unique_ptr<gchar, decltype(&g_free)> lower(
        g_utf8_casefold(bare.data(), static_cast<gssize>(bare.size())), g_free);
    // If case folding fails, the accent-stripped text is still returned.
    return lower ? std::string(lower.get()) : bare;
}

bool OfflineCityFilter::matches(const platform::OfflineMapItem& city) const {
    // The test is a substring search, so an empty folded key is found in every field and matches
    // every city.
    for (const std::string* field : {&city.name, &city.cityCode, &city.jianpin, &city.pinyin, &city.adcode})
        if (folded(*field).find(m_key) != std::string::npos)
            return true;
    return false;
}

std::vector<platform::OfflineMapItemPtr>
OfflineCityFilter::filter(const std::vector<platform::OfflineMapItemPtr>& cities) const {
    // Keeps the input order and holds the same package pointers as the input.
    std::vector<platform::OfflineMapItemPtr> found;
    for (const auto& city : cities)
        if (matches(*city))
            found.push_back(city);
    return found;
}
