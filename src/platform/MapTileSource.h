#pragma once

#include "kit/Clock.h"
#include "kit/Image.h"
#include "platform/MapTileKey.h"
#include "platform/MapTileMemory.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Where the map view's tiles come from (XYZ on web Mercator, 256-pixel tiles, y from the north): the
// installed offline packages ("<adcode>/tiles/{z}/{x}/{y}.png", read in place), then the tile cache
// (Library/Caches/maptiles/), which the tile server named by a URL template fills when a map asks. A
// tile is asked for once at a time; one that failed (no answer, an error status, not a 256-pixel image)
// may be asked again at once when a map's region changes, else after a back-off that doubles with each
// failure in a row. Tiles of another size, damaged or not, count as none and are never kept. Decoded
// tiles are kept in memory within a byte budget. One per runtime, loop thread only.
class MapTileSource {
public:
    static constexpr int kTilePixels = 256;
    static constexpr std::uintmax_t kCacheCapBytes = 64 * 1024 * 1024;
    static constexpr kit::Seconds kFirstBackOff{5};
    static constexpr kit::Seconds kLongestBackOff{120};

    MapTileSource();

    static MapTileSource& shared();

    // An http(s) template with "{z}", "{x}" and "{y}"; anything else (logged) or "" fetches nothing.
    void setUrlTemplate(const std::string& urlTemplate);
    const std::string& urlTemplate() const { return m_urlTemplate; }
    // Library/Caches/maptiles
    const std::filesystem::path& cacheFolder() const { return m_cacheFolder; }

    // The tile from memory, a package or the cache, or nullptr when none is at hand; never asks.
    kit::ImagePtr tile(const MapTileKey& key);
    // Asks the tile server for a tile not at hand and not on its way. One that failed is asked again
    // when retryFailed, or once its back-off has passed.
    void request(const MapTileKey& key, bool retryFailed);
    bool isOnItsWay(const MapTileKey& key) const { return m_onTheWay.contains(key); }
    // When a tile that failed (and is not on its way again) may be asked again; nullopt for any other.
    std::optional<kit::TimePoint> retryTime(const MapTileKey& key) const;
    // Installed packages came or went: what was looked up is looked up again.
    void packagesChanged();

    const MapTileMemory& memory() const { return m_memory; }

    // The tile's image when the bytes are a PNG or JPEG of kTilePixels square, else nullptr with the
    // reason; a PNG of another size is refused from its header, before any pixel is decoded.
    static kit::ImagePtr decodeTile(std::span<const std::uint8_t> bytes, std::string& refusal);

private:
    struct Failure {
        int inARow = 0;
        kit::TimePoint retryAt;
    };

    kit::ImagePtr lookUp(const MapTileKey& key);
    // The tile in the file; nullptr when there is none, or (refused, logged) when the file holds no tile.
    kit::ImagePtr readTile(const std::filesystem::path& path, bool& refused);
    void fetch(const MapTileKey& key);
    void arrived(const MapTileKey& key, const std::string& body);
    void failed(const MapTileKey& key, const std::string& why);
    // Walks the cache, counting its bytes, and removes the oldest tiles while it is over its cap.
    void trimCache();
    const std::vector<std::filesystem::path>& packageTileFolders();

    std::string m_urlTemplate;
    std::filesystem::path m_cacheFolder;
    std::optional<std::vector<std::filesystem::path>> m_packageTileFolders;
    MapTileMemory m_memory;
    std::set<MapTileKey> m_onTheWay;
    std::map<MapTileKey, Failure> m_failures;
    // The cache's bytes as the last walk counted them, plus the tiles written since: a tile that arrives
    // walks the cache only when this passes the cap, not at each arrival.
    std::optional<std::uintmax_t> m_cacheBytes;
};

} // namespace platform
