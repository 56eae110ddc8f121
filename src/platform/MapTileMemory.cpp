/*
 * Keeps decoded tiles in least-recently-used order, within a count and a byte budget. A list holds
 * the entries, most recent first. A map finds each key's list node, and splice and erase keep the
 * other iterators valid.
 */
#include "platform/MapTileMemory.h"

namespace platform {

std::optional<kit::ImagePtr> MapTileMemory::find(const MapTileKey& key) {
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return std::nullopt;
    // Moves the node to the front without copying, so the iterator in the index stays good.
    m_recent.splice(m_recent.begin(), m_recent, found->second);
    return found->second->second;
}

void MapTileMemory::remember(const MapTileKey& key, kit::ImagePtr image) {
    // A replaced entry is forgotten first, so its bytes and node do not linger.
    if (const auto found = m_index.find(key); found != m_index.end())
        forget(found->second);
    m_bytes += bytesOf(image);
    m_recent.emplace_front(key, std::move(image));
    m_index[key] = m_recent.begin();
    // Evicts from the back. An image larger than kBytes by itself pushes out everything, itself
    // included.
    while (m_recent.size() > kTiles || m_bytes > kBytes)
        forget(std::prev(m_recent.end()));
}

void MapTileMemory::clear() {
    m_recent.clear();
    m_index.clear();
    m_bytes = 0;
}

// Reads the bytes and the key before erasing the node, because erasing it destroys them.
void MapTileMemory::forget(std::list<Entry>::iterator entry) {
    m_bytes -= bytesOf(entry->second);
    m_index.erase(entry->first);
    m_recent.erase(entry);
}

std::size_t MapTileMemory::bytesOf(const kit::ImagePtr& image) {
    // An entry with no image costs no bytes.
    return image ? image->rgba().size() : 0;
}

} // namespace platform
