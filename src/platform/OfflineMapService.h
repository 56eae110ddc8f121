#pragma once

#include "kit/HttpRequestHandle.h"
#include "kit/HttpTransferProgress.h"
#include "kit/Json.h"
#include "kit/JsonObjectFile.h"
#include "platform/OfflineMapCatalog.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kit {
struct HttpResponse;
} // namespace kit

namespace platform {

// The map kit's offline map service, fed by a map data server named in the settings: its catalogue of
// packages (kept in Library/appdata/offlinemap/catalog.json, so the lists are there at once), downloads
// one package at a time into "<adcode>.part" (resumed with a Range request; one that receives nothing for
// 30 seconds of the loop's clock fails, keeping its part, and the next starts), and unpacks a downloaded
// archive on a worker thread into "<adcode>/". Reports reach their handler on the run loop. One per
// runtime.
class OfflineMapService : public std::enable_shared_from_this<OfflineMapService> {
public:
    enum Stage : int {
        Waiting = 0,
        Started = 1,
        Progress = 2,
        Downloaded = 3,
        Cancelled = 4,
        Unzipping = 5,
        Finished = 6,
        Failed = 7,
    };
    // The package, the stage, and (for Progress) the bytes received and expected of the whole archive.
    using Report =
        std::function<void(const OfflineMapItemPtr& item, int stage, const kit::HttpTransferProgress& info)>;

    OfflineMapService();
    ~OfflineMapService();
    OfflineMapService(const OfflineMapService&) = delete;
    OfflineMapService& operator=(const OfflineMapService&) = delete;

    static OfflineMapService& shared();

    // An http(s) address ending in "/"; anything else leaves the service without a server (logged).
    void setServerUrl(const std::string& url);
    const std::string& serverUrl() const { return m_serverUrl; }
    // <home>/Library/appdata/offlinemap
    const std::filesystem::path& folder() const { return m_folder; }

    const std::string& version() const { return m_catalog.version; }
    const OfflineMapItemPtr& nationWide() const { return m_catalog.nationwide; }
    const std::vector<OfflineMapItemPtr>& municipalities() const { return m_catalog.municipalities; }
    const std::vector<OfflineMapItemPtr>& provinces() const { return m_catalog.provinces; }
    // Every province's cities, in order.
    std::vector<OfflineMapItemPtr> cities() const;

    // Fetches the catalogue; `done` learns whether it brought another version, which then replaces the
    // lists and the stored copy. Without a server, or on any other reply, nothing changes (false).
    void checkNewestData(std::function<void(bool newer)> done);

    // Queues the package; the others wait (stage Waiting) while one downloads. A package already queued,
    // downloading or unpacking is not queued again.
    void download(const OfflineMapItemPtr& item, Report report);
    // Stops the package's transfer (or takes it out of the queue), keeping the part: stage Cancelled.
    void pause(const OfflineMapItemPtr& item);
    // Stops the package's download without a report and removes its part and its installation.
    void remove(const OfflineMapItemPtr& item);
    // Pauses every queued and running download.
    void cancelAll();
    bool isDownloading(const OfflineMapItemPtr& item) const;
    // Packages being unpacked on the worker (the shell waits for them as for exchanges in flight).
    std::size_t unpackingCount() const { return m_runningUnpacks; }

    // Where the package's files go once installed.
    std::filesystem::path installFolder(const std::string& adcode) const { return m_folder / adcode; }

private:
    struct Job {
        OfflineMapItemPtr item;
        Report report;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    void adopt(OfflineMapCatalog catalog);
    // The catalogue kept by an earlier launch, when there is one.
    void readKeptCatalog();
    void catalogArrived(const kit::HttpResponse& response, const std::function<void(bool)>& done);
    void startNext();
    void transferEnded(const kit::HttpResponse& response);
    void progressed(const kit::HttpTransferProgress& progress);
    void beginUnpacking(Job job);
    void unpacked(const std::string& adcode, bool ok, const std::string& problem);
    // The active package's archive is whole: it goes to be unpacked and the next download starts.
    void activeDownloaded();
    // The active download ends with `stage`; the next one starts.
    void endActive(int stage, bool removePart);
    void refresh(OfflineMapItem& item) const;
    void refreshAll() const;
    void installedChanged() const;
    std::filesystem::path partPath(const std::string& adcode) const;
    // Which catalogue version each installed package came from (installed.json).
    kit::JsonObjectFile installedFile() const;
    std::string installedVersion(const std::string& adcode) const;
    void setInstalledVersion(const std::string& adcode, const std::string& version);
    static void tell(const Job& job, int stage, const kit::HttpTransferProgress& info = {});

    std::string m_serverUrl;
    std::filesystem::path m_folder;
    OfflineMapCatalog m_catalog;
    std::deque<Job> m_waiting;
    std::optional<Job> m_active;
    kit::HttpRequestHandle m_transfer;
    // By adcode; a package removed while unpacking is dropped from here and its result thrown away.
    std::map<std::string, Job> m_unpacking;
    std::set<std::string> m_discarded;
    std::vector<Worker> m_workers;
    std::size_t m_runningUnpacks = 0;
    kit::Json m_installed;
};

} // namespace platform
