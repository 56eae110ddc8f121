/*
 * Turns the tiles that maps show into decoded images in memory. For each tile, request decides
 * what to do. A tile not yet in memory is looked up on the worker, first in package folders and
 * then in the cache. A tile remembered as missing is fetched from the server, unless it is backing
 * off. A fetched body is decoded and cached on the worker. Each worker task returns a completion
 * that runs on the loop. The completion updates m_working, the memory and the failures, then the
 * completion's `done` method carries on. m_shown holds each map's tiles and decides whether work
 * is kept or dropped.
 */
#include "platform/MapTileSource.h"

#include "kit/HttpClient.h"
#include "kit/Log.h"
#include "kit/ReadWholeFile.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/WebAddress.h"
#include "platform/OfflineMapService.h"

#include <algorithm>
#include <cmath>
#include <png.h>
#include <utility>

namespace platform {

namespace {

const kit::Seconds kTileTimeout{30};

// Each search resumes after the text just put in, so the replacement itself is never matched
// again.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string wrongSize(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, not " +
           std::to_string(MapTileSource::kTilePixels) + " x " + std::to_string(MapTileSource::kTilePixels);
}

// A PNG's size from its header, read by libpng without decoding a pixel; nullopt for anything else.
std::optional<std::pair<std::uint64_t, std::uint64_t>> pngSize(std::span<const std::uint8_t> bytes) {
    // png_sig_cmp checks the 8-byte PNG signature; anything else, a JPEG for instance, gets no
    // size here.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header. width and height stay in the struct after png_image_free releases
    // what the read allocated.
    const bool read = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    png_image_free(&image);
    if (!read)
        return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>{image.width, image.height};
}

} // namespace

MapTileSource::MapTileSource()
    : m_loop(kit::Runtime::current().loop()),
      m_cache(kit::Runtime::current().home(),
              kit::Runtime::current().home() / "Library" / "Caches" / "maptiles"),
      m_worker([&loop = m_loop](kit::RunLoop::Task task) { loop.post(std::move(task)); }) {
}

MapTileSource::~MapTileSource() = default;

MapTileSource& MapTileSource::shared() {
    return kit::Runtime::current().singleton<MapTileSource>();
}

void MapTileSource::setUrlTemplate(const std::string& urlTemplate) {
    // Cleared first, so a rejected template leaves the source fetching nothing.
    m_urlTemplate.clear();
    if (urlTemplate.empty())
        return;
    const bool complete = urlTemplate.find("{z}") != std::string::npos &&
                          urlTemplate.find("{x}") != std::string::npos &&
                          urlTemplate.find("{y}") != std::string::npos;
    if (!kit::WebAddress::isWeb(urlTemplate) || !complete) {
        // User names in the address are masked before the template reaches the log.
        kit::log("map tiles: mapTileUrl \"" + kit::maskUsersInAddresses(urlTemplate) +
                 "\" is no http(s) template with {z}, {x} and {y}");
        return;
    }
    m_urlTemplate = urlTemplate;
}

kit::ImagePtr MapTileSource::decodeTile(std::span<const std::uint8_t> bytes, std::string& refusal) {
    // Example: a 512 × 512 PNG is refused as "512 x 512 pixels, not 256 x 256" without decoding a
    // pixel.
    if (const auto size = pngSize(bytes);
        size && (size->first != kTilePixels || size->second != kTilePixels)) {
        refusal = wrongSize(size->first, size->second);
        return nullptr;
    }
    auto image = kit::Image::decode(bytes);
    if (!image) {
        refusal = "not a readable PNG or JPEG";
        return nullptr;
    }
    // A JPEG's size, or a PNG's whose header could not be read, is only known after decoding, so
    // the size is checked again here.
    if (image->pixelWidth() != kTilePixels || image->pixelHeight() != kTilePixels) {
        refusal = wrongSize(static_cast<std::uint64_t>(image->pixelWidth()),
                            static_cast<std::uint64_t>(image->pixelHeight()));
        return nullptr;
    }
    return image;
}

kit::ImagePtr MapTileSource::tile(const MapTileKey& key) {
    // find also makes the entry the most recently used. An entry that holds no image and a missing
    // entry both give nullptr.
    const auto kept = m_memory.find(key);
    return kept ? *kept : nullptr;
}

void MapTileSource::show(const void* map, const std::vector<MapTileKey>& tiles, bool retryFailed) {
    // Replaces the map's whole set, then drops work for tiles no map shows any more, before asking
    // for the new ones.
    m_shown[map] = std::set<MapTileKey>(tiles.begin(), tiles.end());
    dropWhatIsNotShown();
    for (const auto& key : tiles)
        request(key, retryFailed);
}

void MapTileSource::stopShowing(const void* map) {
    if (m_shown.erase(map))
        dropWhatIsNotShown();
}

bool MapTileSource::isShown(const MapTileKey& key) const {
    // Linear over the maps, each a set lookup.
    return std::any_of(m_shown.begin(), m_shown.end(),
                       [&](const auto& shown) { return shown.second.contains(key); });
}

void MapTileSource::dropWhatIsNotShown() {
    // Only sets the shared flag. The worker skips the work if it has not started yet, and the
    // completion then finds the tile not shown and discards it.
    for (const auto& [key, work] : m_working)
        if (!isShown(key))
            *work.dropped = true;
}

bool MapTileSource::isOnItsWay(const MapTileKey& key) const {
    return m_onTheWay.contains(key) || m_working.contains(key);
}

void MapTileSource::request(const MapTileKey& key, bool retryFailed) {
    if (isOnItsWay(key))
        return;
    // No entry means never looked up since the memory was last cleared. An entry with no image
    // means lookUp found no file, so the server comes next.
    const auto kept = m_memory.find(key);
    if (!kept) {
        lookUp(key, retryFailed);
        return;
    }
    if (*kept || m_urlTemplate.empty())
        return;
    // A failed tile waits until retryAt unless the caller asks to retry now.
    if (const auto failure = m_failures.find(key);
        failure != m_failures.end() && !retryFailed && m_loop.now() < failure->second.retryAt)
        return;
    fetch(key);
}

void MapTileSource::startWork(const MapTileKey& key, bool retryFailed, std::function<void(Outcome&)> work,
                              void (MapTileSource::*done)(const MapTileKey&, const Work&, Outcome&)) {
    // The entry is made before the task starts, so isOnItsWay is true at once. The flag is shared
    // so the worker can read it after the entry is gone.
    const Work& started = m_working[key] = {std::make_shared<std::atomic<bool>>(false), retryFailed};
    m_worker.start([this, key, dropped = started.dropped, work = std::move(work),
                    done]() -> kit::ImageWorker::Completion {
        auto outcome = std::make_shared<Outcome>();
        if (*dropped)
            outcome->skipped = true;
        else
            work(*outcome);
        return [this, key, done, outcome] {
            // The work is done, so the entry is taken out before the next step. This lets request
            // below start the tile again.
            const auto found = m_working.find(key);
            if (found == m_working.end())
                return;
            // Copied because erasing the entry destroys it.
            const Work finished = found->second;
            m_working.erase(found);
            for (const auto& note : outcome->notes)
                kit::log("map tiles: " + note);
            // A tile no map shows any more is not kept; one skipped while it was not shown and shown
            // again since is asked for again.
            if (!isShown(key))
                return;
            if (outcome->skipped)
                request(key, true);
            else
                (this->*done)(key, finished, *outcome);
        };
    });
}

void MapTileSource::lookUp(const MapTileKey& key, bool retryFailed) {
    startWork(
        key, retryFailed,
        [this, key, folders = packageTileFolders()](Outcome& outcome) {
            const auto relative = key.relativePath();
            std::string refusal;
            // Folders are tried in sorted order, and the first one whose file decodes wins.
            for (const auto& folder : folders) {
                const auto read = kit::readWholeFileUpTo(folder / relative, MapTileCache::kMaxTileBytes);
                // A package without the file is passed over without a note.
                if (read.outcome == kit::BoundedFileRead::Outcome::CannotOpen)
                    continue;
                if (read.outcome != kit::BoundedFileRead::Outcome::Read)
                    refusal = "no readable file of at most " + std::to_string(MapTileCache::kMaxTileBytes) +
                              " bytes";
                else if ((outcome.image = decodeTile(bytesOf(read.bytes), refusal)))
                    return;
                outcome.notes.push_back((folder / relative).string() + " refused: " + refusal);
            }
            const auto cached = m_cache.read(key);
            // No cached file leaves the outcome without an image, so lookedUp goes on to the
            // server.
            if (!cached || (outcome.image = decodeTile(bytesOf(*cached), refusal)))
                return;
            // A refused tile in the cache would stand in the way of a good one from the server.
            outcome.notes.push_back((cacheFolder() / relative).string() + " refused: " + refusal);
            m_cache.remove(key);
        },
        &MapTileSource::lookedUp);
}

void MapTileSource::lookedUp(const MapTileKey& key, const Work& work, Outcome& outcome) {
    // A missing image is remembered too, as an entry with no image, so the next request fetches
    // instead of looking up again.
    m_memory.remember(key, outcome.image);
    if (!outcome.image)
        request(key, work.retryFailed);
}

void MapTileSource::packagesChanged() {
    // The folder list is rebuilt on the next lookUp. Clearing memory sends every shown tile
    // through a lookup again.
    m_packageTileFolders.reset();
    m_memory.clear();
    for (const auto& [map, tiles] : m_shown)
        for (const auto& key : tiles)
            request(key, false);
}

const std::vector<std::filesystem::path>& MapTileSource::packageTileFolders() {
    if (m_packageTileFolders)
        return *m_packageTileFolders;
    m_packageTileFolders.emplace();
    std::error_code error;
    // Each package folder with a "tiles" subfolder counts; an error while listing ends the listing
    // with what was found.
    for (std::filesystem::directory_iterator entry(OfflineMapService::shared().folder(), error), end;
         !error && entry != end; entry.increment(error)) {
        const auto tiles = entry->path() / "tiles";
        if (entry->is_directory() && std::filesystem::is_directory(tiles))
            m_packageTileFolders->push_back(tiles);
    }
    std::sort(m_packageTileFolders->begin(), m_packageTileFolders->end());
    return *m_packageTileFolders;
}

std::optional<kit::TimePoint> MapTileSource::retryTime(const MapTileKey& key) const {
    const auto failure = m_failures.find(key);
    if (failure == m_failures.end() || isOnItsWay(key))
        return std::nullopt;
    return failure->second.retryAt;
}

void MapTileSource::fetch(const MapTileKey& key) {
    // Marked before sending, so show does not ask for the same tile twice while this request is on
    // its way.
    m_onTheWay.insert(key);
    kit::HttpRequest request;
    request.url = m_urlTemplate;
    replaceAll(request.url, "{z}", std::to_string(key.zoom));
    replaceAll(request.url, "{x}", std::to_string(key.x));
    replaceAll(request.url, "{y}", std::to_string(key.y));
    request.timeout = kTileTimeout;
    request.safeToResend = true;
    // The source lives as long as the runtime, whose HTTP client ends every request first.
    kit::Runtime::current().http().send(std::move(request), [this, key](const kit::HttpResponse& response) {
        // A failure is recorded even when no map shows the tile any more. A good body for a tile
        // no longer shown is neither decoded nor cached.
        m_onTheWay.erase(key);
        if (response.error)
            failed(key, response.error->message);
        else if (!response.hasSuccessStatus())
            failed(key, "status " + std::to_string(response.status));
        else if (isShown(key))
            arrived(key, response.body);
    });
}

void MapTileSource::failed(const MapTileKey& key, const std::string& why) {
    auto& failure = m_failures[key];
    ++failure.inARow;
    // Back-off is min(5 · 2^(n−1), 120) seconds. After failures 1, 2, 3, 4, 5 and 6 in a row it is
    // 5, 10, 20, 40, 80 and 120 seconds.
    const double backOff =
        std::min(kFirstBackOff.count() * std::exp2(failure.inARow - 1), kLongestBackOff.count());
    failure.retryAt =
        m_loop.now() + std::chrono::duration_cast<kit::TimePoint::duration>(kit::Seconds(backOff));
    kit::log("map tiles: no tile " + key.relativePath().string() + ": " + why);
}

void MapTileSource::arrived(const MapTileKey& key, std::string body) {
    // retryFailed is true so that, if this task is skipped and the tile is shown again, it is
    // asked for at once.
    startWork(
        key, true,
        [this, key, body = std::move(body)](Outcome& outcome) {
            outcome.image = decodeTile(bytesOf(body), outcome.refusal);
            if (!outcome.image)
                return;
            try {
                // Only a tile that decoded is cached. A cache error is only noted, and the decoded
                // tile is still used.
                m_cache.write(key, body);
            } catch (const std::exception& error) {
                outcome.notes.push_back(std::string("cannot cache a tile: ") + error.what());
            }
        },
        &MapTileSource::decoded);
}

void MapTileSource::decoded(const MapTileKey& key, const Work&, Outcome& outcome) {
    if (!outcome.image) {
        failed(key, outcome.refusal);
        return;
    }
    // A good tile ends its run of failures, so a later failure backs off from 5 seconds again.
    m_failures.erase(key);
    m_memory.remember(key, std::move(outcome.image));
}

} // namespace platform
