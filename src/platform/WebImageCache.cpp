#include "platform/WebImageCache.h"

#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"

#include <cstdint>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

namespace {

kit::ImagePtr decode(const std::string& bytes) {
    return kit::Image::decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string whyNoImage(const kit::HttpResponse& response) {
    if (response.error)
        return response.error->message;
    if (!response.hasSuccessStatus())
        return "status " + std::to_string(response.status);
    return "the reply is not a PNG or JPEG image";
}

} // namespace

WebImageCache::WebImageCache()
    : WebImageCache(kit::Runtime::current().home() / "Library" / "Caches" / "WebImages",
                    kit::Runtime::current().http(), kit::Runtime::current().loop()) {
}

WebImageCache::WebImageCache(std::filesystem::path folder, kit::HttpClient& client, kit::RunLoop& loop)
    : m_client(client), m_loop(loop), m_disk(std::move(folder)) {
}

WebImageCache::~WebImageCache() {
    for (auto& [url, request] : m_downloads)
        request.cancel();
}

WebImageCache& WebImageCache::shared() {
    return kit::Runtime::current().singleton<WebImageCache>();
}

void WebImageCache::load(const std::string& url, Receiver receiver, Delivery deliver,
                         const kit::ShownBox& box) {
    cancelAll(receiver);
    if (kit::ImagePtr image = m_memory.find(url, box)) {
        deliver(image);
        return;
    }
    Load& load = m_loads[receiver];
    load.url = url;
    load.box = box;
    load.deliver = std::move(deliver);
    load.diskLookup = m_loop.schedule(kit::Seconds(0), [this, receiver] { lookOnDisk(receiver); });
}

void WebImageCache::cancelAll(Receiver receiver) {
    auto it = m_loads.find(receiver);
    if (it == m_loads.end())
        return;
    const std::string url = it->second.url;
    m_loads.erase(it);
    // A download goes on while any receiver still wants its address.
    auto download = m_downloads.find(url);
    if (download == m_downloads.end())
        return;
    for (const auto& [other, load] : m_loads)
        if (load.url == url)
            return;
    download->second.cancel();
    m_downloads.erase(download);
}

void WebImageCache::removeImage(const std::string& url) {
    m_memory.remove(url);
    removeFromDisk(url);
}

void WebImageCache::removeFromDisk(const std::string& url) {
    try {
        m_disk.remove(url);
    } catch (const std::filesystem::filesystem_error& error) {
        kit::log("web image cache: cannot remove the stored image of " + kit::maskUsersInAddresses(url) +
                 ": " + error.what());
    }
}

void WebImageCache::lookOnDisk(Receiver receiver) {
    Load& load = m_loads.at(receiver);
    const std::string url = load.url;
    kit::ImagePtr image = m_memory.find(url, load.box);
    if (!image)
        image = readFromDisk(url, load.box);
    if (image) {
        Delivery deliver = std::move(load.deliver);
        m_loads.erase(receiver);
        deliver(image);
        return;
    }
    if (!m_downloads.count(url))
        download(url);
}

kit::ImagePtr WebImageCache::readFromDisk(const std::string& url, const kit::ShownBox& box) {
    const std::optional<std::string> bytes = m_disk.read(url);
    if (!bytes)
        return nullptr;
    kit::ImagePtr picture = decode(*bytes);
    // A file that gives no picture (damaged, or kept by an earlier version that took pictures no surface
    // can hold) goes, and the picture is downloaded again.
    if (!picture)
        removeFromDisk(url);
    return keepInMemory(url, picture, box);
}

kit::ImagePtr WebImageCache::keepInMemory(const std::string& url, const kit::ImagePtr& picture,
                                          const kit::ShownBox& box) {
    if (!picture)
        return nullptr;
    kit::ImagePtr shown = kit::Image::reduced(picture, box);
    m_memory.store(url, shown, box, shown == picture);
    return shown;
}

void WebImageCache::download(const std::string& url) {
    kit::HttpRequest request;
    request.url = url;
    request.timeout = kDownloadTimeout;
    kit::HttpRequestHandle handle =
        m_client.send(std::move(request),
                      [this, url](const kit::HttpResponse& response) { finishDownload(url, response); });
    if (handle.isPending())
        m_downloads[url] = handle;
}

void WebImageCache::finishDownload(const std::string& url, const kit::HttpResponse& response) {
    m_downloads.erase(url);
    kit::ImagePtr image;
    if (!response.error && response.hasSuccessStatus())
        image = decode(response.body);
    if (image) {
        storeOnDisk(url, response.body);
    } else {
        kit::log("web image cache: no image from " + kit::maskUsersInAddresses(url) + ": " +
                 whyNoImage(response));
    }
    settleDownloadWaiters(url, image);
}

void WebImageCache::storeOnDisk(const std::string& url, const std::string& bytes) {
    try {
        m_disk.write(url, bytes);
    } catch (const std::system_error& error) {
        // The image still shows; it is downloaded again next time.
        kit::log("web image cache: cannot store the image of " + kit::maskUsersInAddresses(url) + ": " +
                 error.what());
    }
}

void WebImageCache::settleDownloadWaiters(const std::string& url, const kit::ImagePtr& image) {
    struct Waiter {
        kit::ShownBox box;
        Delivery deliver;
    };
    std::vector<Waiter> waiters;
    for (auto it = m_loads.begin(); it != m_loads.end();) {
        if (it->second.url == url && !it->second.diskLookup.isActive()) {
            waiters.push_back({it->second.box, std::move(it->second.deliver)});
            it = m_loads.erase(it);
        } else {
            ++it;
        }
    }
    if (!image)
        return;
    // Each waiter's size is reduced once: waiters of one size share it. A delivery may start new loads;
    // the list above no longer depends on m_loads.
    for (const Waiter& waiter : waiters) {
        kit::ImagePtr shown = m_memory.find(url, waiter.box);
        if (!shown)
            shown = keepInMemory(url, image, waiter.box);
        waiter.deliver(shown);
    }
}

} // namespace platform
