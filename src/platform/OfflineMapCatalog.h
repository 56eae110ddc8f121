#pragma once

#include "platform/OfflineMapItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The list of offline map packages a map data server offers, read from its catalog.json. Packages whose
// key or address could lead outside their folder or server are left out; a province left out takes its
// cities with it.
struct OfflineMapCatalog {
    // A catalogue of every city of the country takes a few hundred kilobytes; a longer text is refused,
    // from the server and from the kept file alike.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    std::string version;
    OfflineMapItemPtr nationwide;
    std::vector<OfflineMapItemPtr> municipalities;
    std::vector<OfflineMapItemPtr> provinces;

    // Nothing when the text is longer than kMaxBytes or not a JSON object with a version text.
    static std::optional<OfflineMapCatalog> parse(std::string_view text);
    // 1 to 12 ASCII digits.
    static bool isSafeAdcode(std::string_view adcode);
    // A relative address that stays under the server's folder: no scheme, no leading "/", no "..", "?",
    // "#" or backslash, nothing below a blank.
    static bool isSafeRelativeUrl(std::string_view url);

    // Every package in the order the screen lists them: nationwide, municipalities, then each province
    // followed by its cities.
    std::vector<OfflineMapItemPtr> allItems() const;
};

} // namespace platform
