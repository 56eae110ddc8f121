#pragma once

#include "kit/Clock.h"
#include "kit/Image.h"
#include "kit/ImageWorker.h"
#include "platform/MapTileCache.h"
#include "platform/MapTileKey.h"
#include "platform/MapTileMemory.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace kit {
class RunLoop;
}

namespace platform {

// Where the map view's tiles come from (XYZ on web Mercator, 256-pixel tiles, y from the north): the
// installed offline packages ("<adcode>/tiles/{z}/{x}/{y}.png", read in place), then the tile cache
// (Library/Caches/maptiles/), which the tile server named by a URL template fills. Maps say which tiles
// they show; those not in memory are read and decoded on a worker, and asked of the server when no file
// has them, and what a map no longer shows is dropped on the way. A tile is asked for once at a time; one
// that failed (no answer, an error status, not a 256-pixel image) may be asked again at once when a map's
// region changes, else after a back-off that doubles with each failure in a row. Tiles of another size,
// damaged or not, count as none and are never kept. Decoded tiles are kept in memory within a byte
// budget. One per runtime; its operations are the loop thread's.
class MapTileSource {
public:
    static constexpr int kTilePixels = 256;
    static constexpr std::uintmax_t kCacheCapBytes = MapTileCache::kCapBytes;
    static constexpr kit::Seconds kFirstBackOff{5};
    static constexpr kit::Seconds kLongestBackOff{120};

    MapTileSource();
    ~MapTileSource();

    static MapTileSource& shared();

    // An http(s) template with "{z}", "{x}" and "{y}"; anything else (logged) or "" fetches nothing.
    void setUrlTemplate(const std::string& urlTemplate);
    const std::string& urlTemplate() const { return m_urlTemplate; }
    // Library/Caches/maptiles
    const std::filesystem::path& cacheFolder() const { return m_cache.folder(); }

    // The tile when it is in memory, else nullptr; never reads a file or asks.
    kit::ImagePtr tile(const MapTileKey& key);
    // The tiles a map (by its address) shows now, in place of those it showed before: each one not at
    // hand is read or asked for unless it is on its way. One that failed is asked again when
    // retryFailed, or once its back-off has passed.
    void show(const void* map, const std::vector<MapTileKey>& tiles, bool retryFailed);
    // The map shows no tiles any more (it is going).
    void stopShowing(const void* map);
    bool isOnItsWay(const MapTileKey& key) const;
    // When a tile that failed (and is not on its way again) may be asked again; nullopt for any other.
    std::optional<kit::TimePoint> retryTime(const MapTileKey& key) const;
    // Installed packages came or went: what was looked up is looked up again.
    void packagesChanged();
    // Tiles being read or decoded on the worker (the shell waits for them as for exchanges in flight).
    std::size_t workingCount() const { return m_working.size(); }

    const MapTileMemory& memory() const { return m_memory; }

    // The tile's image when the bytes are a PNG or JPEG of kTilePixels square, else nullptr with the
    // reason; a PNG of another size is refused from its header, before any pixel is decoded. Any thread.
    static kit::ImagePtr decodeTile(std::span<const std::uint8_t> bytes, std::string& refusal);

private:
    // Tests reach the worker to hold its work back.
    friend class MapTileSourceTestApi;

    struct Failure {
        int inARow = 0;
        kit::TimePoint retryAt;
    };
    // Work on the worker for one tile; `dropped` is set when no map shows the tile any more.
    struct Work {
        std::shared_ptr<std::atomic<bool>> dropped;
        bool retryFailed = false;
    };
    // What the worker made of a tile.
    struct Outcome {
        kit::ImagePtr image;
        // Why the bytes were refused (an arrival's).
        std::string refusal;
        // Lines for the log.
        std::vector<std::string> notes;
        bool skipped = false;
    };

    void request(const MapTileKey& key, bool retryFailed);
    bool isShown(const MapTileKey& key) const;
    void dropWhatIsNotShown();
    // Hands the work to the worker; `work` runs there unless the tile is dropped first, and its outcome
    // comes back to `done` on the loop.
    void startWork(const MapTileKey& key, bool retryFailed, std::function<void(Outcome&)> work,
                   void (MapTileSource::*done)(const MapTileKey&, const Work&, Outcome&));
    void lookUp(const MapTileKey& key, bool retryFailed);
    void lookedUp(const MapTileKey& key, const Work& work, Outcome& outcome);
    void fetch(const MapTileKey& key);
    void arrived(const MapTileKey& key, std::string body);
    void decoded(const MapTileKey& key, const Work& work, Outcome& outcome);
    void failed(const MapTileKey& key, const std::string& why);
    const std::vector<std::filesystem::path>& packageTileFolders();

    kit::RunLoop& m_loop;
    std::string m_urlTemplate;
    // Read and written on the worker only.
    MapTileCache m_cache;
    std::optional<std::vector<std::filesystem::path>> m_packageTileFolders;
    MapTileMemory m_memory;
    std::map<const void*, std::set<MapTileKey>> m_shown;
    std::set<MapTileKey> m_onTheWay;
    std::map<MapTileKey, Work> m_working;
    std::map<MapTileKey, Failure> m_failures;
    // Last, so that its thread ends, and outcomes still on their way to the loop are dropped, before the
    // rest goes.
    kit::ImageWorker m_worker;
};

} // namespace platform
