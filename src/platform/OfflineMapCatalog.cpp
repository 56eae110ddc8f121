/*
 * Turns a catalogue text into an OfflineMapCatalog. parse bounds the text, parses it as JSON and
 * requires a version text, then hands each package object to readPackage. readPackage drops any
 * package with no name, no positive size, or an adcode or url that the two checks refuse.
 * Provinces are read together with their "cities" arrays, and each city points back to its
 * province through a weak pointer. allItems flattens the result in listing order.
 */
#include "platform/OfflineMapCatalog.h"

#include "kit/JsonNumber.h"
#include "kit/JsonReader.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kMaxAdcodeDigits = 12;

// A text field: a text as it is, a whole number as its digits, anything else "".
std::string textOf(const kit::Json& package, const char* key) {
    const auto found = package.find(key);
    if (found == package.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    // A numeric adcode such as 110000 becomes "110000", so catalogues that give codes as numbers
    // or as texts read alike; a fractional number gives "", and the adcode check then refuses the
    // package.
    if (found->is_number_integer())
        return std::to_string(found->get<long long>());
    return {};
}

// Returns null for a non-object or for a package that fails any check, so callers just skip it;
// the state fields keep their defaults, and parse links a province to its cities.
OfflineMapItemPtr readPackage(const kit::Json& package, OfflineMapItem::Kind kind) {
    if (!package.is_object())
        return nullptr;
    auto item = std::make_shared<OfflineMapItem>();
    item->kind = kind;
    item->name = textOf(package, "name");
    item->cityCode = textOf(package, "cityCode");
    item->adcode = textOf(package, "adcode");
    item->pinyin = textOf(package, "pinyin");
    item->jianpin = textOf(package, "jianpin");
    item->size = kit::JsonNumber::integerValue(package, "size");
    item->url = textOf(package, "url");
    // One refused field drops the whole package, for example a url of "../x.zip" or an adcode of
    // "11a".
    if (item->name.empty() || item->size <= 0 || !OfflineMapCatalog::isSafeAdcode(item->adcode) ||
        !OfflineMapCatalog::isSafeRelativeUrl(item->url))
        return nullptr;
    return item;
}

// A missing key or a non-array value yields a static empty array, so the loops in parse run zero
// times with no extra check, and the returned reference stays valid.
const kit::Json& listOf(const kit::Json& catalogue, const char* key) {
    static const kit::Json kNone = kit::Json::array();
    const auto found = catalogue.find(key);
    return found != catalogue.end() && found->is_array() ? *found : kNone;
}

} // namespace

bool OfflineMapCatalog::isSafeAdcode(std::string_view adcode) {
    return !adcode.empty() && adcode.size() <= kMaxAdcodeDigits &&
           std::all_of(adcode.begin(), adcode.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool OfflineMapCatalog::isSafeRelativeUrl(std::string_view url) {
    // ':' in the set also refuses any scheme such as "http:", and ".." is refused anywhere in the
    // text, even inside a name like "a..b.zip".
    if (url.empty() || url.front() == '/' || url.find("..") != std::string_view::npos ||
        url.find_first_of("?#\\:") != std::string_view::npos)
        return false;
    // Control characters and blanks would be sent as they are.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

std::optional<OfflineMapCatalog> OfflineMapCatalog::parse(std::string_view text) {
    if (text.size() > kMaxBytes)
        return std::nullopt;
    const auto json = kit::JsonReader::parse(text);
    if (!json || !json->is_object())
        return std::nullopt;
    const auto version = json->find("version");
    if (version == json->end() || !version->is_string() || version->get<std::string>().empty())
        return std::nullopt;
    OfflineMapCatalog catalogue;
    catalogue.version = version->get<std::string>();
    // A nationwide entry that is refused leaves nationwide null, just as a missing one does.
    if (const auto nationwide = json->find("nationwide"); nationwide != json->end())
        catalogue.nationwide = readPackage(*nationwide, OfflineMapItem::Kind::Nationwide);
    for (const auto& package : listOf(*json, "municipalities"))
        if (auto item = readPackage(package, OfflineMapItem::Kind::Municipality))
            catalogue.municipalities.push_back(std::move(item));
    for (const auto& package : listOf(*json, "provinces")) {
        auto province = readPackage(package, OfflineMapItem::Kind::Province);
        if (!province)
            continue;
        // Cities are read from the province's JSON object and are attached only once their
        // province has passed; a refused province is skipped together with its cities.
        for (const auto& city : listOf(package, "cities"))
            if (auto item = readPackage(city, OfflineMapItem::Kind::City)) {
                item->province = province;
                province->cities.push_back(std::move(item));
            }
        catalogue.provinces.push_back(std::move(province));
    }
    return catalogue;
}

std::vector<OfflineMapItemPtr> OfflineMapCatalog::allItems() const {
    std::vector<OfflineMapItemPtr> items;
    if (nationwide)
        items.push_back(nationwide);
    items.insert(items.end(), municipalities.begin(), municipalities.end());
    for (const auto& province : provinces) {
        // Each province comes just before its cities, so a province with two cities adds three
        // entries.
        items.push_back(province);
        items.insert(items.end(), province->cities.begin(), province->cities.end());
    }
    return items;
}

} // namespace platform
