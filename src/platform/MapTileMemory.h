#pragma once

#include "kit/Image.h"
#include "platform/MapTileKey.h"

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <utility>

namespace platform {

// The decoded tiles kept in memory, most recently used first: at most kTiles entries and kBytes of
// pixels; the least recently used go first. An entry may hold no image: looked for and not found.
class MapTileMemory {
public:
    static constexpr std::size_t kTiles = 256;
    // 128 tiles of 256 x 256 RGBA pixels: several screens of maps.
    static constexpr std::size_t kBytes = 32 * 1024 * 1024;

    // The entry, which becomes the most recently used; nullopt when there is none.
    std::optional<kit::ImagePtr> find(const MapTileKey& key);
    void remember(const MapTileKey& key, kit::ImagePtr image);
    void clear();

    std::size_t count() const { return m_recent.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    using Entry = std::pair<MapTileKey, kit::ImagePtr>;

    void forget(std::list<Entry>::iterator entry);
    static std::size_t bytesOf(const kit::ImagePtr& image);

    std::list<Entry> m_recent;
    std::map<MapTileKey, std::list<Entry>::iterator> m_index;
    std::size_t m_bytes = 0;
};

} // namespace platform
