/*
 * Keeps tile files as {z}/{x}/{y}.png under one folder, and keeps their total size under a cap.
 * Every path is checked through the home-folder reach first, so no folder on the way may be a link
 * or a non-folder. A write adds the new tile's size to a running count. It walks the folder again
 * only when that count is unknown or over the cap. The walk counts every well-named tile and
 * removes the least recently written tiles until the total is back under the cap.
 */
#include "platform/MapTileCache.h"

#include "kit/AtomicFile.h"
#include "kit/ReadWholeFile.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The whole text must be a non-negative int: "12a" stops early, "" and "-3" fail, and a value too
// big for int gives an error.
bool isNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end && value >= 0;
}

// The entries of a folder whose names pass `named` and whose own kind (links not followed) is `kind`.
template <class Visit>
void eachEntry(const fs::path& folder, fs::file_type kind, bool (*named)(const fs::path&), Visit visit) {
    // A folder that cannot be opened, or an error part way through, ends the walk quietly with
    // what was visited so far.
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code gone;
        // symlink_status looks at the entry itself, so a link to a folder or file is never walked
        // or counted; an entry whose status fails is skipped.
        if (named(entry->path().filename()) && entry->symlink_status(gone).type() == kind && !gone)
            visit(entry->path());
    }
}

bool isNumberFolder(const fs::path& name) {
    return isNumber(name.string());
}

bool isTileFile(const fs::path& name) {
    return name.extension() == ".png" && isNumber(name.stem().string());
}

} // namespace

MapTileCache::MapTileCache(fs::path home, fs::path folder)
    : m_reach(std::move(home)), m_folder(std::move(folder)) {
}

// A missing file, a link, an unreachable folder or a file longer than kMaxTileBytes all read as no
// tile.
std::optional<std::string> MapTileCache::read(const MapTileKey& key) const {
    const fs::path path = m_folder / key.relativePath();
    std::error_code error;
    if (!m_reach.reaches(path.parent_path()) ||
        fs::symlink_status(path, error).type() != fs::file_type::regular)
        return std::nullopt;
    auto read = kit::readWholeFileUpTo(path, kMaxTileBytes);
    if (read.outcome != kit::BoundedFileRead::Outcome::Read)
        return std::nullopt;
    return std::move(read.bytes);
}

void MapTileCache::write(const MapTileKey& key, const std::string& bytes) {
    const fs::path path = m_folder / key.relativePath();
    // makeAndReach creates the missing folders for the tile on the way and refuses any that is a
    // link.
    if (!m_reach.makeAndReach(path.parent_path()))
        throw std::runtime_error(m_folder.string() + " or a folder in it is a link or no folder");
    kit::writeFileAtomically(path, bytes, fs::perms(0644), kit::Durability::ReplacedAtOnce);
    // The count is only known after a walk. The first write after construction, or after a failed
    // walk, walks the folder. Example: count 67,100,000 plus a 20,000-byte tile gives 67,120,000,
    // which is past 67,108,864, so this write trims.
    if (m_bytes)
        *m_bytes += bytes.size();
    if (!m_bytes || *m_bytes > kCapBytes)
        trim();
}

void MapTileCache::remove(const MapTileKey& key) const {
    const fs::path path = m_folder / key.relativePath();
    std::error_code error;
    if (m_reach.reaches(path.parent_path()) &&
        fs::symlink_status(path, error).type() == fs::file_type::regular)
        fs::remove(path, error);
}

// Tiles are sorted by last write time, oldest first, and removed until the total is at most
// kCapBytes. A tile that cannot be removed keeps counting.
void MapTileCache::trim() {
    struct Tile {
        fs::path path;
        fs::file_time_type written;
        std::uintmax_t size;
    };
    std::vector<Tile> tiles;
    std::uintmax_t total = 0;
    // Clearing the count makes the next write try the walk again.
    if (!m_reach.reaches(m_folder)) {
        m_bytes.reset();
        return;
    }
    // Tiles that go away during the walk are skipped.
    eachEntry(m_folder, fs::file_type::directory, isNumberFolder, [&](const fs::path& zoom) {
        eachEntry(zoom, fs::file_type::directory, isNumberFolder, [&](const fs::path& column) {
            eachEntry(column, fs::file_type::regular, isTileFile, [&](const fs::path& tile) {
                std::error_code gone;
                const auto written = fs::last_write_time(tile, gone);
                const auto size = gone ? 0 : fs::file_size(tile, gone);
                if (gone)
                    return;
                tiles.push_back({tile, written, size});
                total += size;
            });
        });
    });
    std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.written < b.written; });
    for (const auto& tile : tiles) {
        if (total <= kCapBytes)
            break;
        std::error_code error;
        if (fs::remove(tile.path, error))
            total -= tile.size;
    }
    m_bytes = total;
}

} // namespace platform
