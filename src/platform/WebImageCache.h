#pragma once

#include "kit/HttpClient.h"
#include "kit/Image.h"
#include "kit/RunLoop.h"
#include "kit/Timer.h"
#include "platform/WebImageDiskCache.h"
#include "platform/WebImageMemoryCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>

namespace platform {

// Images by web address for image views and buttons: decoded ones in memory, downloaded files on disk
// under <home>/Library/Caches/WebImages, and downloads through the HTTP client. A receiver (the view
// that shows the image) has at most one load at a time; receivers asking for the same address share one
// download. Images reach receivers on the run loop; a failed load delivers nothing.
class WebImageCache {
public:
    using Receiver = const void*;
    using Delivery = std::function<void(const kit::ImagePtr&)>;

    static constexpr kit::Seconds kDownloadTimeout{15};

    // The runtime's home folder, HTTP client and loop.
    WebImageCache();
    WebImageCache(std::filesystem::path folder, kit::HttpClient& client, kit::RunLoop& loop);
    ~WebImageCache();
    WebImageCache(const WebImageCache&) = delete;
    WebImageCache& operator=(const WebImageCache&) = delete;

    // The runtime's cache.
    static WebImageCache& shared();

    // Replaces the receiver's earlier load. An image in memory is delivered before this returns; one on
    // disk or downloaded is delivered from the run loop, reduced to the box it is shown in (an empty box:
    // every pixel). A picture is kept on disk only once it decodes, so one that cannot be shown does not
    // come back after a relaunch.
    void load(const std::string& url, Receiver receiver, Delivery deliver, const kit::ShownBox& box = {});
    void cancelAll(Receiver receiver);
    bool isLoading(Receiver receiver) const { return m_loads.count(receiver) != 0; }

    // Forgets the address's image in memory and on disk: the next load downloads it again.
    void removeImage(const std::string& url);

    const std::filesystem::path& folder() const { return m_disk.folder(); }

private:
    struct Load {
        std::string url;
        kit::ShownBox box;
        Delivery deliver;
        kit::Timer diskLookup; // pending until the disk was asked
    };

    void lookOnDisk(Receiver receiver);
    kit::ImagePtr readFromDisk(const std::string& url, const kit::ShownBox& box);
    // The picture reduced to the box, kept in memory at that size.
    kit::ImagePtr keepInMemory(const std::string& url, const kit::ImagePtr& picture,
                               const kit::ShownBox& box);
    void download(const std::string& url);
    void finishDownload(const std::string& url, const kit::HttpResponse& response);
    void storeOnDisk(const std::string& url, const std::string& bytes);
    void removeFromDisk(const std::string& url);
    // Ends the loads that waited for the address's download, handing them the image unless it is null.
    void settleDownloadWaiters(const std::string& url, const kit::ImagePtr& image);

    kit::HttpClient& m_client;
    kit::RunLoop& m_loop;
    WebImageMemoryCache m_memory;
    WebImageDiskCache m_disk;
    std::unordered_map<Receiver, Load> m_loads;
    std::unordered_map<std::string, kit::HttpRequestHandle> m_downloads;
};

} // namespace platform
