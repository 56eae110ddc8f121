#include "platform/MapTileSource.h"

#include "kit/AtomicFile.h"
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

namespace platform {

namespace {

const kit::Seconds kTileTimeout{30};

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
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const bool read = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    png_image_free(&image);
    if (!read)
        return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>{image.width, image.height};
}

} // namespace

MapTileSource::MapTileSource()
    : m_cacheFolder(kit::Runtime::current().home() / "Library" / "Caches" / "maptiles") {
}

MapTileSource& MapTileSource::shared() {
    return kit::Runtime::current().singleton<MapTileSource>();
}

void MapTileSource::setUrlTemplate(const std::string& urlTemplate) {
    m_urlTemplate.clear();
    if (urlTemplate.empty())
        return;
    const bool complete = urlTemplate.find("{z}") != std::string::npos &&
                          urlTemplate.find("{x}") != std::string::npos &&
                          urlTemplate.find("{y}") != std::string::npos;
    if (!kit::WebAddress::isWeb(urlTemplate) || !complete) {
        kit::log("map tiles: mapTileUrl \"" + kit::maskUsersInAddresses(urlTemplate) +
                 "\" is no http(s) template with {z}, {x} and {y}");
        return;
    }
    m_urlTemplate = urlTemplate;
}

kit::ImagePtr MapTileSource::decodeTile(std::span<const std::uint8_t> bytes, std::string& refusal) {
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
    if (image->pixelWidth() != kTilePixels || image->pixelHeight() != kTilePixels) {
        refusal = wrongSize(static_cast<std::uint64_t>(image->pixelWidth()),
                            static_cast<std::uint64_t>(image->pixelHeight()));
        return nullptr;
    }
    return image;
}

kit::ImagePtr MapTileSource::tile(const MapTileKey& key) {
    if (auto kept = m_memory.find(key))
        return *kept;
    auto image = lookUp(key);
    m_memory.remember(key, image);
    return image;
}

kit::ImagePtr MapTileSource::lookUp(const MapTileKey& key) {
    const auto relative = key.relativePath();
    bool refused = false;
    for (const auto& folder : packageTileFolders())
        if (auto image = readTile(folder / relative, refused))
            return image;
    const auto cached = m_cacheFolder / relative;
    auto image = readTile(cached, refused);
    if (refused) {
        // A refused tile in the cache would stand in the way of a good one from the server.
        std::error_code ignored;
        std::filesystem::remove(cached, ignored);
    }
    return image;
}

kit::ImagePtr MapTileSource::readTile(const std::filesystem::path& path, bool& refused) {
    refused = false;
    const auto bytes = kit::readWholeFile(path);
    if (!bytes)
        return nullptr;
    std::string refusal;
    auto image = decodeTile(bytesOf(*bytes), refusal);
    if (!image) {
        refused = true;
        kit::log("map tiles: " + path.string() + " refused: " + refusal);
    }
    return image;
}

void MapTileSource::packagesChanged() {
    m_packageTileFolders.reset();
    m_memory.clear();
}

const std::vector<std::filesystem::path>& MapTileSource::packageTileFolders() {
    if (m_packageTileFolders)
        return *m_packageTileFolders;
    m_packageTileFolders.emplace();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(OfflineMapService::shared().folder(), error), end;
         !error && entry != end; entry.increment(error)) {
        const auto tiles = entry->path() / "tiles";
        if (entry->is_directory() && std::filesystem::is_directory(tiles))
            m_packageTileFolders->push_back(tiles);
    }
    std::sort(m_packageTileFolders->begin(), m_packageTileFolders->end());
    return *m_packageTileFolders;
}

void MapTileSource::request(const MapTileKey& key, bool retryFailed) {
    if (m_urlTemplate.empty() || m_onTheWay.contains(key) || tile(key))
        return;
    if (const auto failure = m_failures.find(key);
        failure != m_failures.end() && !retryFailed &&
        kit::Runtime::current().loop().now() < failure->second.retryAt)
        return;
    fetch(key);
}

std::optional<kit::TimePoint> MapTileSource::retryTime(const MapTileKey& key) const {
    const auto failure = m_failures.find(key);
    if (failure == m_failures.end() || m_onTheWay.contains(key))
        return std::nullopt;
    return failure->second.retryAt;
}

void MapTileSource::fetch(const MapTileKey& key) {
    m_onTheWay.insert(key);
    kit::HttpRequest request;
    request.url = m_urlTemplate;
    replaceAll(request.url, "{z}", std::to_string(key.zoom));
    replaceAll(request.url, "{x}", std::to_string(key.x));
    replaceAll(request.url, "{y}", std::to_string(key.y));
    request.timeout = kTileTimeout;
    // The source lives as long as the runtime, whose HTTP client ends every request first.
    kit::Runtime::current().http().send(std::move(request), [this, key](const kit::HttpResponse& response) {
        m_onTheWay.erase(key);
        if (response.error)
            failed(key, response.error->message);
        else if (!response.hasSuccessStatus())
            failed(key, "status " + std::to_string(response.status));
        else
            arrived(key, response.body);
    });
}

void MapTileSource::failed(const MapTileKey& key, const std::string& why) {
    auto& failure = m_failures[key];
    ++failure.inARow;
    const double backOff =
        std::min(kFirstBackOff.count() * std::exp2(failure.inARow - 1), kLongestBackOff.count());
    failure.retryAt = kit::Runtime::current().loop().now() +
                      std::chrono::duration_cast<kit::TimePoint::duration>(kit::Seconds(backOff));
    kit::log("map tiles: no tile " + key.relativePath().string() + ": " + why);
}

void MapTileSource::arrived(const MapTileKey& key, const std::string& body) {
    std::string refusal;
    auto image = decodeTile(bytesOf(body), refusal);
    if (!image) {
        failed(key, refusal);
        return;
    }
    m_failures.erase(key);
    const auto path = m_cacheFolder / key.relativePath();
    try {
        std::filesystem::create_directories(path.parent_path());
        kit::writeFileAtomically(path, body, std::filesystem::perms(0644), kit::Durability::ReplacedAtOnce);
        if (m_cacheBytes)
            *m_cacheBytes += body.size();
    } catch (const std::exception& error) {
        kit::log(std::string("map tiles: cannot cache a tile: ") + error.what());
    }
    m_memory.remember(key, std::move(image));
    if (!m_cacheBytes || *m_cacheBytes > kCacheCapBytes)
        trimCache();
}

void MapTileSource::trimCache() {
    struct Cached {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t size;
    };
    std::vector<Cached> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(m_cacheFolder, error), end;
         !error && entry != end; entry.increment(error)) {
        // A file that goes away during the scan is skipped: this runs in a reply's handler.
        std::error_code gone;
        if (!entry->is_regular_file(gone))
            continue;
        const auto written = entry->last_write_time(gone);
        if (gone)
            continue;
        const auto size = entry->file_size(gone);
        if (gone)
            continue;
        files.push_back({entry->path(), written, size});
        total += size;
    }
    m_cacheBytes = total;
    if (total <= kCacheCapBytes)
        return;
    std::sort(files.begin(), files.end(),
              [](const Cached& a, const Cached& b) { return a.written < b.written; });
    for (const auto& file : files) {
        if (total <= kCacheCapBytes)
            break;
        std::filesystem::remove(file.path, error);
        total -= file.size;
    }
    m_cacheBytes = total;
}

} // namespace platform
