#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One offline map package as the catalogue lists it: the nationwide package, a municipality, a province
// (holding its cities) or a province's city (knowing its province). The offline map service keeps the
// state fields current; screens only read them.
struct OfflineMapItem {
    enum class Kind { Nationwide, Municipality, Province, City };
    // The state on the phone, by the numbers the screens show.
    enum Status : int { None = 0, Cached = 1, Installed = 2, Expired = 3 };

    Kind kind = Kind::Municipality;
    std::string name;
    std::string cityCode;
    // The administrative code: 1 to 12 digits, the package's key on disk.
    std::string adcode;
    std::string pinyin;
    std::string jianpin;
    // The archive's bytes, as the catalogue announces them.
    std::int64_t size = 0;
    // The archive's address relative to the catalogue's server.
    std::string url;

    int status = None;
    // The bytes of the partly downloaded archive (status Cached).
    std::int64_t downloadedSize = 0;

    std::vector<std::shared_ptr<OfflineMapItem>> cities;
    std::weak_ptr<OfflineMapItem> province;
};

using OfflineMapItemPtr = std::shared_ptr<OfflineMapItem>;

} // namespace platform
