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
#include <span>

namespace platform {

namespace {

const kit::Seconds kTileTimeout{30};

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

kit::ImagePtr decodeFile(const std::filesystem::path& path) {
    const auto bytes = kit::readWholeFile(path);
    if (!bytes)
        return nullptr;
    return kit::Image::decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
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

kit::ImagePtr MapTileSource::tile(int zoom, int x, int y) {
    const Key key{zoom, x, y};
    if (const auto found = m_memory.find(key); found != m_memory.end()) {
        m_recent.splice(m_recent.begin(), m_recent, found->second);
        return found->second->second;
    }
    auto image = lookUp(key);
    if (!image)
        fetch(key);
    remember(key, image);
    return image;
}

kit::ImagePtr MapTileSource::lookUp(const Key& key) {
    const auto relative = relativePath(key);
    for (const auto& folder : packageTileFolders())
        if (auto image = decodeFile(folder / relative))
            return image;
    return decodeFile(m_cacheFolder / relative);
}

void MapTileSource::remember(const Key& key, kit::ImagePtr image) {
    if (const auto found = m_memory.find(key); found != m_memory.end()) {
        m_recent.erase(found->second);
        m_memory.erase(found);
    }
    m_recent.emplace_front(key, std::move(image));
    m_memory[key] = m_recent.begin();
    if (m_recent.size() > kMemoryTiles) {
        m_memory.erase(m_recent.back().first);
        m_recent.pop_back();
    }
}

void MapTileSource::packagesChanged() {
    m_packageTileFolders.reset();
    m_memory.clear();
    m_recent.clear();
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

std::filesystem::path MapTileSource::relativePath(const Key& key) {
    const auto [zoom, x, y] = key;
    return std::filesystem::path(std::to_string(zoom)) / std::to_string(x) / (std::to_string(y) + ".png");
}

void MapTileSource::fetch(const Key& key) {
    if (m_urlTemplate.empty() || !m_asked.insert(key).second)
        return;
    const auto [zoom, x, y] = key;
    kit::HttpRequest request;
    request.url = m_urlTemplate;
    replaceAll(request.url, "{z}", std::to_string(zoom));
    replaceAll(request.url, "{x}", std::to_string(x));
    replaceAll(request.url, "{y}", std::to_string(y));
    request.timeout = kTileTimeout;
    // The source lives as long as the runtime, whose HTTP client ends every request first.
    kit::Runtime::current().http().send(std::move(request), [this, key](const kit::HttpResponse& response) {
        if (response.error || !response.hasSuccessStatus()) {
            kit::log("map tiles: no tile " + relativePath(key).string() +
                     (response.error ? ": " + response.error->message
                                     : ", status " + std::to_string(response.status)));
            return;
        }
        arrived(key, response.body);
    });
}

void MapTileSource::arrived(const Key& key, const std::string& body) {
    auto image =
        kit::Image::decode(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    if (!image)
        return;
    const auto path = m_cacheFolder / relativePath(key);
    try {
        std::filesystem::create_directories(path.parent_path());
        kit::writeFileAtomically(path, body, std::filesystem::perms(0644), kit::Durability::ReplacedAtOnce);
        if (m_cacheBytes)
            *m_cacheBytes += body.size();
    } catch (const std::exception& error) {
        kit::log(std::string("map tiles: cannot cache a tile: ") + error.what());
    }
    remember(key, std::move(image));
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
