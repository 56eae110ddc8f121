#pragma once

#include "kit/Image.h"

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// Where the map view's tiles come from (XYZ on web Mercator, 256-point tiles, y from the north): the
// installed offline packages ("<adcode>/tiles/{z}/{x}/{y}.png", read in place), then the tile cache
// (Library/Caches/maptiles/), which the tile server named by a URL template fills on demand, each tile
// asked for once; the oldest cached tiles go when the cache grows past its cap. Decoded tiles are kept
// in memory. A damaged tile counts as none. One per runtime, loop thread only.
class MapTileSource {
public:
    static constexpr std::size_t kMemoryTiles = 256;
    static constexpr std::uintmax_t kCacheCapBytes = 64 * 1024 * 1024;

    MapTileSource();

    static MapTileSource& shared();

    // An http(s) template with "{z}", "{x}" and "{y}"; anything else (logged) or "" fetches nothing.
    void setUrlTemplate(const std::string& urlTemplate);
    const std::string& urlTemplate() const { return m_urlTemplate; }
    // Library/Caches/maptiles
    const std::filesystem::path& cacheFolder() const { return m_cacheFolder; }

    // The tile, or nullptr when none is at hand yet; a missing tile is then asked for (never waited for).
    kit::ImagePtr tile(int zoom, int x, int y);
    // Installed packages came or went: what was looked up is looked up again.
    void packagesChanged();

private:
    using Key = std::tuple<int, int, int>;

    kit::ImagePtr lookUp(const Key& key);
    void remember(const Key& key, kit::ImagePtr image);
    void fetch(const Key& key);
    void arrived(const Key& key, const std::string& body);
    // Walks the cache, counting its bytes, and removes the oldest tiles while it is over its cap.
    void trimCache();
    const std::vector<std::filesystem::path>& packageTileFolders();
    static std::filesystem::path relativePath(const Key& key);

    std::string m_urlTemplate;
    std::filesystem::path m_cacheFolder;
    std::optional<std::vector<std::filesystem::path>> m_packageTileFolders;
    // Most recently used first; nullptr: looked for and not found.
    std::list<std::pair<Key, kit::ImagePtr>> m_recent;
    std::map<Key, std::list<std::pair<Key, kit::ImagePtr>>::iterator> m_memory;
    std::set<Key> m_asked;
    // The cache's bytes as the last walk counted them, plus the tiles written since: a tile that arrives
    // walks the cache only when this passes the cap, not at each arrival.
    std::optional<std::uintmax_t> m_cacheBytes;
};

} // namespace platform
