#pragma once

#include "kit/HttpClient.h"
#include "kit/Image.h"
#include "kit/ImageWorker.h"
#include "platform/WebImageDiskCache.h"
#include "platform/WebImageMemoryCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Images by web address for image views and buttons: decoded ones in memory, downloaded files on disk
// under <home>/Library/Caches/WebImages, and downloads through the HTTP client. A receiver (the view
// that shows the image) has at most one load at a time; receivers asking for the same address share one
// download. Images reach receivers on the run loop; a failed load delivers nothing. Files are read and
// written, and pictures decoded and reduced, on a worker: the loop waits on nothing that grows with a
// picture, and work for a receiver that has gone or asks for another address is dropped.
class WebImageCache {
public:
    using Receiver = const void*;
    using Delivery = std::function<void(const kit::ImagePtr&)>;

    static constexpr kit::Seconds kDownloadTimeout{15};

    // The runtime's home folder and HTTP client. Pictures prepared on the worker enter the run loop as the
    // client's replies do, so that a script on a virtual clock sees them when it settles.
    WebImageCache();
    WebImageCache(const std::filesystem::path& home, kit::HttpClient& client);
    ~WebImageCache();
    WebImageCache(const WebImageCache&) = delete;
    WebImageCache& operator=(const WebImageCache&) = delete;

    // The runtime's cache.
    static WebImageCache& shared();

    // Replaces the receiver's earlier load. An image in memory at the box's size is delivered before this
    // returns; any other is delivered from the run loop, reduced to the box it is shown in (an empty box:
    // every pixel). A picture is kept on disk only once it decodes, so one that cannot be shown does not
    // come back after a relaunch.
    // `shower`, when given, is what shows the picture (the view): once it is gone, the load ends and no
    // more work is done for it.
    void load(const std::string& url, Receiver receiver, Delivery deliver, const kit::ShownBox& box = {},
              std::optional<std::weak_ptr<const void>> shower = std::nullopt);
    void cancelAll(Receiver receiver);
    bool isLoading(Receiver receiver) const { return m_loads.count(receiver) != 0; }

    // Forgets the address's image in memory and on disk: the next load downloads it again.
    void removeImage(const std::string& url);

    const std::filesystem::path& folder() const { return m_disk.folder(); }
    // Pictures being read, decoded or reduced on the worker whose results have not reached the loop yet.
    std::size_t workingCount() const { return m_worker.pendingCount(); }

private:
    // A picture made ready for one box on the worker.
    struct Prepared {
        kit::ImagePtr image; // nullptr: none could be had
        bool whole = false;  // it has every pixel of the picture
    };
    struct Load {
        std::string url;
        kit::ShownBox box;
        Delivery deliver;
        std::optional<std::weak_ptr<const void>> shower;
        kit::ImageWorker::Handle work; // pending while its picture is read or reduced for it alone

        bool showerIsGone() const { return shower && shower->expired(); }
    };
    // A downloaded picture being decoded, reduced and kept on disk on the worker.
    struct Arrival {
        kit::ImageWorker::Handle work;
        std::vector<kit::ShownBox> boxes;
        bool forgotten = false; // removed meanwhile: kept in memory no more
    };

    // Prepares the receiver's picture on the worker from the source, or from disk when it has none.
    void prepare(Receiver receiver, WebImageMemoryCache::Kept source);
    // Worker.
    Prepared readFromDisk(const std::string& url, const kit::ShownBox& box);
    void prepared(Receiver receiver, const Prepared& picture);
    // Ends the loads whose shower has gone.
    void dropLoadsOfGoneShowers();
    void download(const std::string& url);
    void finishDownload(const std::string& url, const kit::HttpResponse& response);
    // Worker: the picture in the bytes reduced to each box (none when it does not decode), the bytes kept
    // on disk when it decodes.
    std::vector<Prepared> decodeArrival(const std::string& url, const std::string& bytes,
                                        const std::vector<kit::ShownBox>& boxes);
    void arrived(const std::string& url, const std::vector<Prepared>& pictures);
    void storeOnDisk(const std::string& url, const std::string& bytes);
    void removeFromDisk(const std::string& url);
    // Whether a load of the address waits for its download.
    bool waitsForDownload(const Load& load, const std::string& url) const;

    kit::HttpClient& m_client;
    WebImageMemoryCache m_memory;
    WebImageDiskCache m_disk; // worker only, but for removeImage()
    std::unordered_map<Receiver, Load> m_loads;
    std::unordered_map<std::string, kit::HttpRequestHandle> m_downloads;
    std::unordered_map<std::string, Arrival> m_arrivals;
    // Last: it goes first, waiting for the running piece of work, which may use the members above.
    kit::ImageWorker m_worker;
};

} // namespace platform
