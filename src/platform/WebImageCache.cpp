/*
 * Serves images by address from three layers. load() delivers at once from memory when it can;
 * otherwise it records a Load under the receiver and prepare() reduces a kept picture, or reads
 * the disk file, on the worker. When that gives nothing, prepared() starts one download per
 * address; finishDownload() gathers the boxes of every load then waiting, decodeArrival() decodes,
 * stores and reduces on the worker, and arrived() delivers to each waiter. Completions run on the
 * loop, and each step looks up m_loads again, because receivers may have been cancelled or loaded
 * something else in the meantime.
 */
#include "platform/WebImageCache.h"

#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <system_error>
#include <utility>

namespace platform {

namespace {

kit::ImagePtr decode(const std::string& bytes) {
    return kit::Image::decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string whyNoImage(const kit::HttpResponse& response) {
    if (response.error)
        return response.error->message;
    return "status " + std::to_string(response.status);
}

} // namespace

WebImageCache::WebImageCache()
    : WebImageCache(kit::Runtime::current().home(), kit::Runtime::current().http()) {
}

WebImageCache::WebImageCache(const std::filesystem::path& home, kit::HttpClient& client)
    : m_client(client), m_disk(home, home / "Library" / "Caches" / "WebImages"),
      m_worker([&gate = client.replyGate()](kit::RunLoop::Task task) { gate.pass(std::move(task)); }) {
}

WebImageCache::~WebImageCache() {
    // Cancelled so that no reply calls finishDownload on a destroyed cache.
    for (auto& [url, request] : m_downloads)
        request.cancel();
}

WebImageCache& WebImageCache::shared() {
    return kit::Runtime::current().singleton<WebImageCache>();
}

void WebImageCache::load(const std::string& url, Receiver receiver, Delivery deliver,
                         const kit::ShownBox& box, std::optional<std::weak_ptr<const void>> shower) {
    // Ends any earlier load of this receiver first, which keeps one load per receiver.
    cancelAll(receiver);
    if (kit::ImagePtr image = m_memory.find(url, box)) {
        deliver(image);
        return;
    }
    Load& load = m_loads[receiver];
    load.url = url;
    load.box = box;
    load.deliver = std::move(deliver);
    load.shower = std::move(shower);
    prepare(receiver, m_memory.source(url, box));
}

void WebImageCache::cancelAll(Receiver receiver) {
    auto it = m_loads.find(receiver);
    if (it == m_loads.end())
        return;
    // Copied because the erase below destroys the load that holds it.
    const std::string url = it->second.url;
    it->second.work.cancel();
    m_loads.erase(it);
    // A download, and the decoding of what it brought, go on while any receiver still waits for them.
    for (const auto& [other, load] : m_loads)
        if (waitsForDownload(load, url))
            return;
    // No receiver waits any more, so the download and any decoding of it are stopped.
    if (auto download = m_downloads.find(url); download != m_downloads.end()) {
        download->second.cancel();
        m_downloads.erase(download);
    }
    if (auto arrival = m_arrivals.find(url); arrival != m_arrivals.end()) {
        arrival->second.work.cancel();
        m_arrivals.erase(arrival);
    }
}

bool WebImageCache::waitsForDownload(const Load& load, const std::string& url) const {
    // A load waits for the download once its own worker step has finished without a picture; one
    // still being prepared does not count.
    return load.url == url && !load.work.isPending();
}

void WebImageCache::removeImage(const std::string& url) {
    m_memory.remove(url);
    removeFromDisk(url);
    // A picture being kept on disk right now goes once it is written.
    if (auto arrival = m_arrivals.find(url); arrival != m_arrivals.end()) {
        // Keeps arrived() from storing the downloaded picture in memory.
        arrival->second.forgotten = true;
        m_worker.start([this, url]() -> kit::ImageWorker::Completion {
            removeFromDisk(url);
            return {};
        });
    }
}

void WebImageCache::removeFromDisk(const std::string& url) {
    try {
        // Only filesystem errors are caught and logged with user parts of the address masked;
        // others pass on.
        m_disk.remove(url);
    } catch (const std::filesystem::filesystem_error& error) {
        kit::log("web image cache: cannot remove the stored image of " + kit::maskUsersInAddresses(url) +
                 ": " + error.what());
    }
}

void WebImageCache::prepare(Receiver receiver, WebImageMemoryCache::Kept source) {
    Load& load = m_loads.at(receiver);
    // The url, box and shower are copied in so that the worker never reads m_loads, which the loop
    // changes.
    load.work = m_worker.start([this, receiver, url = load.url, box = load.box, shower = load.shower,
                                source = std::move(source)]() -> kit::ImageWorker::Completion {
        if (shower && shower->expired())
            return [this, receiver] { cancelAll(receiver); };
        Prepared picture =
            source.image ? Prepared{kit::Image::reduced(source.image, box), false} : readFromDisk(url, box);
        if (source.image)
            picture.whole = source.whole && picture.image == source.image;
        return [this, receiver, picture] { prepared(receiver, picture); };
    });
}

WebImageCache::Prepared WebImageCache::readFromDisk(const std::string& url, const kit::ShownBox& box) {
    // A file longer than any download is removed by the read: the picture is downloaded again.
    const std::optional<std::string> bytes = m_disk.read(url);
    // No file: the null picture makes prepared() start a download.
    if (!bytes)
        return {};
    kit::ImagePtr picture = decode(*bytes);
    // A file that gives no picture (damaged, or kept by an earlier version that took pictures no surface
    // can hold) goes, and the picture is downloaded again.
    if (!picture) {
        removeFromDisk(url);
        return {};
    }
    kit::ImagePtr shown = kit::Image::reduced(picture, box);
    // reduced() returning the same image means no reduction was needed, so every pixel is there.
    return {shown, shown == picture};
}

void WebImageCache::prepared(Receiver receiver, const Prepared& picture) {
    Load& load = m_loads.at(receiver);
    const std::string url = load.url;
    if (picture.image) {
        m_memory.store(url, picture.image, load.box, picture.whole);
        // The delivery is taken and the load erased before the call, since a delivery may start or
        // cancel loads and invalidate the reference.
        Delivery deliver = std::move(load.deliver);
        m_loads.erase(receiver);
        deliver(picture.image);
        return;
    }
    // The load now waits for the address's download.
    if (!m_downloads.count(url) && !m_arrivals.count(url))
        download(url);
}

void WebImageCache::dropLoadsOfGoneShowers() {
    std::vector<Receiver> gone;
    for (const auto& [receiver, load] : m_loads)
        if (load.showerIsGone())
            gone.push_back(receiver);
    // Collected first because cancelAll erases from m_loads, which the loop above iterates.
    for (const Receiver receiver : gone)
        cancelAll(receiver);
}

void WebImageCache::download(const std::string& url) {
    kit::HttpRequest request;
    request.url = url;
    request.timeout = kDownloadTimeout;
    request.safeToResend = true;
    kit::HttpRequestHandle handle =
        m_client.send(std::move(request),
                      [this, url](const kit::HttpResponse& response) { finishDownload(url, response); });
    // Only a pending request is recorded, so m_downloads holds just what can still be cancelled.
    if (handle.isPending())
        m_downloads[url] = handle;
}

void WebImageCache::finishDownload(const std::string& url, const kit::HttpResponse& response) {
    // Erased first so a failed reply leaves no record and a later load can start the address
    // again.
    m_downloads.erase(url);
    // Gone views are dropped before the boxes are gathered, so nothing is reduced for them.
    dropLoadsOfGoneShowers();
    if (response.error || !response.hasSuccessStatus()) {
        kit::log("web image cache: no image from " + kit::maskUsersInAddresses(url) + ": " +
                 whyNoImage(response));
        // An empty result makes arrived() end every waiting load without a delivery.
        arrived(url, {});
        return;
    }
    Arrival& arrival = m_arrivals[url];
    for (const auto& [receiver, load] : m_loads)
        if (waitsForDownload(load, url) &&
            std::find(arrival.boxes.begin(), arrival.boxes.end(), load.box) == arrival.boxes.end())
            arrival.boxes.push_back(load.box);
    // Nothing is decoded for views that have all gone.
    if (arrival.boxes.empty()) {
        m_arrivals.erase(url);
        return;
    }
    // The body is copied into the task, since the response does not outlive this call.
    arrival.work = m_worker.start([this, url, bytes = response.body, boxes = arrival.boxes]() {
        std::vector<Prepared> pictures = decodeArrival(url, bytes, boxes);
        return [this, url, pictures = std::move(pictures)] { arrived(url, pictures); };
    });
}

std::vector<WebImageCache::Prepared> WebImageCache::decodeArrival(const std::string& url,
                                                                  const std::string& bytes,
                                                                  const std::vector<kit::ShownBox>& boxes) {
    const kit::ImagePtr picture = decode(bytes);
    if (!picture) {
        kit::log("web image cache: no image from " + kit::maskUsersInAddresses(url) +
                 ": the reply is not a PNG or JPEG image");
        // An empty vector: the bytes are not stored on disk and arrived() ends the waiters.
        return {};
    }
    storeOnDisk(url, bytes);
    std::vector<Prepared> pictures;
    for (const kit::ShownBox& box : boxes) {
        kit::ImagePtr shown = kit::Image::reduced(picture, box);
        // pictures[i] belongs to boxes[i]; arrived() relies on this order.
        pictures.push_back({shown, shown == picture});
    }
    return pictures;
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

void WebImageCache::arrived(const std::string& url, const std::vector<Prepared>& pictures) {
    std::vector<kit::ShownBox> boxes;
    bool forgotten = false;
    if (auto arrival = m_arrivals.find(url); arrival != m_arrivals.end()) {
        // These are the boxes the decoding was done for, in the order of the pictures.
        boxes = std::move(arrival->second.boxes);
        forgotten = arrival->second.forgotten;
        m_arrivals.erase(arrival);
    }
    struct Waiter {
        Receiver receiver;
        kit::ShownBox box;
    };
    std::vector<Waiter> waiters;
    for (const auto& [receiver, load] : m_loads)
        if (waitsForDownload(load, url))
            waiters.push_back({receiver, load.box});
    if (pictures.empty()) {
        for (const Waiter& waiter : waiters)
            m_loads.erase(waiter.receiver);
        return;
    }
    for (std::size_t i = 0; i < pictures.size() && !forgotten; ++i)
        m_memory.store(url, pictures[i].image, boxes[i], pictures[i].whole);
    // A delivery may start new loads, so each waiter is looked up again before it is served.
    for (const Waiter& waiter : waiters) {
        auto load = m_loads.find(waiter.receiver);
        if (load == m_loads.end() || !waitsForDownload(load->second, url))
            continue;
        // The picture for this waiter is the one at the index its box has in boxes.
        const auto box = std::find(boxes.begin(), boxes.end(), waiter.box);
        if (box == boxes.end()) {
            // It came after the download did: its box is prepared from the picture now on disk.
            prepare(waiter.receiver, m_memory.source(url, waiter.box));
            continue;
        }
        Delivery deliver = std::move(load->second.deliver);
        m_loads.erase(load);
        deliver(pictures[static_cast<std::size_t>(box - boxes.begin())].image);
    }
}

} // namespace platform
