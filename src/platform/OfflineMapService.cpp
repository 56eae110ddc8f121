/*
 * Holds the offline map state: a catalogue, installed.json mapping each adcode to the catalogue
 * version it was installed from, and a download queue. The constructor reads the kept catalogue,
 * and checkNewestData replaces it when the server's version differs. download queues a Job, and
 * startNext makes the first job that is not held back by a discarded unpack the active one,
 * sending a resumable request that appends to its part file. progressed and transferEnded check
 * byte counts against the catalogue size, and activeDownloaded passes the job to beginUnpacking,
 * whose thread posts unpacked back to the run loop. refresh derives an item's status from the part
 * file, the install folder and installed.json, and callbacks hold only a weak pointer, so they do
 * nothing once the service is gone.
 */
#include "platform/OfflineMapService.h"

#include "kit/AtomicFile.h"
#include "kit/DamagedFile.h"
#include "kit/HttpClient.h"
#include "kit/JsonObjectFile.h"
#include "kit/Log.h"
#include "kit/ReadWholeFile.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/WebAddress.h"
#include "platform/MapTileSource.h"
#include "platform/OfflineMapUnpacker.h"

#include <algorithm>

namespace platform {

namespace {

constexpr auto kFilePermissions = std::filesystem::perms(0644);
// installed.json holds a version per installed package: a few kilobytes.
constexpr std::uintmax_t kMaxInstalledFileBytes = 1u << 20;
const kit::Seconds kCatalogTimeout{60};
// A package stuck part-way fails after this long without a byte, so that the packages behind it go on.
const kit::Seconds kPackageIdleTimeout{30};

// Gives -1 for a missing or unreadable file, so callers can tell "no part" from an empty part of 0
// bytes; refresh relies on this to choose Cached.
std::int64_t fileLength(const std::filesystem::path& path) {
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(length);
}

// Packages are compared by adcode, not by pointer, so an item from a newer catalogue matches a job
// queued with the older item; a null on either side never matches.
bool sameItem(const OfflineMapItemPtr& a, const OfflineMapItemPtr& b) {
    return a && b && a->adcode == b->adcode;
}

} // namespace

OfflineMapService::OfflineMapService()
    : m_folder(kit::Runtime::current().home() / "Library" / "appdata" / "offlinemap") {
    // installed.json is loaded before the kept catalogue, because adopt's refreshAll reads
    // installed versions to choose between Installed and Expired.
    m_installed = installedFile().load();
    readKeptCatalog();
}

// Only a kept file that is too long to be a catalogue is moved aside: one that does not parse is
// replaced by the next catalogue the server sends.
void OfflineMapService::readKeptCatalog() {
    const auto path = m_folder / "catalog.json";
    auto read = kit::readWholeFileUpTo(path, OfflineMapCatalog::kMaxBytes);
    if (read.outcome == kit::BoundedFileRead::Outcome::TooLarge) {
        try {
            const auto aside = kit::DamagedFile::moveAside(path);
            kit::log("offline maps: " + path.string() + " is longer than any catalogue; moved aside to " +
                     aside.string());
        } catch (const std::exception& error) {
            kit::log(error.what());
        }
        return;
    }
    // A missing file, or text that does not parse, leaves the catalogue empty until
    // checkNewestData brings one.
    if (read.outcome == kit::BoundedFileRead::Outcome::Read)
        if (auto catalog = OfflineMapCatalog::parse(read.bytes))
            adopt(std::move(*catalog));
}

OfflineMapService::~OfflineMapService() {
    // Each unpack thread is joined, so destruction waits for running unpacks; the results they
    // post then find the weak pointer expired.
    m_transfer.cancel();
    for (auto& worker : m_workers)
        worker.thread.join();
}

OfflineMapService& OfflineMapService::shared() {
    return kit::Runtime::current().singleton<OfflineMapService>();
}

void OfflineMapService::setServerUrl(const std::string& url) {
    // Cleared first, so a refused address leaves no server rather than the previous one.
    m_serverUrl.clear();
    if (url.empty())
        return;
    // The trailing "/" matters because request addresses are built by appending "catalog.json" or
    // a package's relative url.
    if (!kit::WebAddress::isWeb(url) || url.back() != '/') {
        kit::log("offline maps: offlineMapServerUrl \"" + kit::maskUsersInAddresses(url) +
                 "\" is no http(s) address ending in \"/\"");
        return;
    }
    m_serverUrl = url;
}

std::vector<OfflineMapItemPtr> OfflineMapService::cities() const {
    std::vector<OfflineMapItemPtr> all;
    for (const auto& province : m_catalog.provinces)
        all.insert(all.end(), province->cities.begin(), province->cities.end());
    return all;
}

void OfflineMapService::adopt(OfflineMapCatalog catalog) {
    m_catalog = std::move(catalog);
    refreshAll();
}

void OfflineMapService::checkNewestData(std::function<void(bool newer)> done) {
    if (m_serverUrl.empty()) {
        if (done)
            done(false);
        return;
    }
    kit::HttpRequest request;
    request.url = m_serverUrl + "catalog.json";
    request.timeout = kCatalogTimeout;
    request.safeToResend = true;
    std::weak_ptr<OfflineMapService> weakSelf = weak_from_this();
    kit::Runtime::current().http().send(
        std::move(request), [weakSelf, done = std::move(done)](const kit::HttpResponse& response) {
            if (auto self = weakSelf.lock())
                self->catalogArrived(response, done);
        });
}

void OfflineMapService::catalogArrived(const kit::HttpResponse& response,
                                       const std::function<void(bool)>& done) {
    std::optional<OfflineMapCatalog> catalog;
    if (!response.error && response.hasSuccessStatus())
        catalog = OfflineMapCatalog::parse(response.body);
    // Any version that differs counts as newer and is adopted; the same version changes nothing
    // and reports false without logging.
    const bool newer = catalog && catalog->version != m_catalog.version;
    if (newer) {
        try {
            // A failure to keep the file is only logged, and the catalogue is still adopted for
            // this run.
            std::filesystem::create_directories(m_folder);
            kit::writeFileAtomically(m_folder / "catalog.json", response.body, kFilePermissions);
        } catch (const std::exception& error) {
            kit::log(std::string("offline maps: cannot keep the catalogue: ") + error.what());
        }
        adopt(std::move(*catalog));
    } else if (!catalog) {
        kit::log("offline maps: the catalogue could not be read" +
                 (response.error ? ": " + response.error->message
                                 : ", status " + std::to_string(response.status)));
    }
    if (done)
        done(newer);
}

bool OfflineMapService::isDownloading(const OfflineMapItemPtr& item) const {
    if (!item)
        return false;
    if (m_active && sameItem(m_active->item, item))
        return true;
    // A package whose unpack was discarded but is still running is not counted here, so it can be
    // queued again at once.
    if (m_unpacking.contains(item->adcode))
        return true;
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [&](const Job& job) { return sameItem(job.item, item); });
}

void OfflineMapService::download(const OfflineMapItemPtr& item, Report report) {
    // A repeated call for a package already in progress is ignored, and its report is dropped.
    if (!item || isDownloading(item))
        return;
    if (m_serverUrl.empty()) {
        kit::log("offline maps: no offlineMapServerUrl, " + item->name + " cannot be downloaded");
        tell(Job{item, report}, Failed);
        return;
    }
    m_waiting.push_back(Job{item, std::move(report)});
    // Waiting is reported only when the job cannot start at once, because another is active or
    // this package's discarded unpack is still running; otherwise startNext reports Started.
    if (m_active || m_discarded.contains(item->adcode))
        tell(m_waiting.back(), Waiting);
    startNext();
}

void OfflineMapService::tell(const Job& job, int stage, const kit::HttpTransferProgress& info) {
    if (job.report)
        job.report(job.item, stage, info);
}

void OfflineMapService::startNext() {
    if (m_active)
        return;
    // A package removed while it was unpacking waits for that unpacking to end: both would use its part
    // and its folder.
    const auto next = std::find_if(m_waiting.begin(), m_waiting.end(),
                                   [&](const Job& job) { return !m_discarded.contains(job.item->adcode); });
    if (next == m_waiting.end())
        return;
    m_active = std::move(*next);
    m_waiting.erase(next);
    const OfflineMapItem& item = *m_active->item;
    const auto part = partPath(item.adcode);
    // A missing part counts as 0 bytes kept.
    const std::int64_t kept = std::max<std::int64_t>(fileLength(part), 0);
    tell(*m_active, Started);
    // For example, a 5000-byte part for a 4000-byte package cannot be resumed, so the part is
    // removed and the job fails.
    if (kept > item.size) {
        kit::log("offline maps: the part of " + item.name + " is longer than the package");
        endActive(Failed, true);
        return;
    }
    if (kept == item.size) {
        // Complete already: nothing to fetch.
        activeDownloaded();
        return;
    }
    std::filesystem::create_directories(m_folder);
    kit::HttpRequest request;
    request.url = m_serverUrl + item.url;
    request.downloadPath = part;
    // With 1000000 of 3000000 bytes kept, the header asks for "bytes=1000000-" and the reply is
    // appended to the part.
    request.appendToDownload = true;
    request.idleTimeout = kPackageIdleTimeout;
    request.safeToResend = true;
    if (kept > 0)
        request.headers.emplace_back("Range", "bytes=" + std::to_string(kept) + "-");
    std::weak_ptr<OfflineMapService> weakSelf = weak_from_this();
    m_transfer = kit::Runtime::current().http().send(
        std::move(request),
        [weakSelf](const kit::HttpResponse& response) {
            if (auto self = weakSelf.lock())
                self->transferEnded(response);
        },
        kit::HttpByteProgress([weakSelf](const kit::HttpTransferProgress& progress) {
            if (auto self = weakSelf.lock())
                self->progressed(progress);
        }));
}

void OfflineMapService::progressed(const kit::HttpTransferProgress& progress) {
    if (!m_active)
        return;
    OfflineMapItem& item = *m_active->item;
    // A count above the catalogue's size cancels the transfer and removes the part, so an
    // oversized archive is not kept for resuming.
    if (progress.received > item.size) {
        kit::log("offline maps: " + item.name + " is longer than the catalogue says");
        m_transfer.cancel();
        endActive(Failed, true);
        return;
    }
    item.status = OfflineMapItem::Cached;
    item.downloadedSize = progress.received;
    tell(*m_active, Progress, progress);
}

void OfflineMapService::transferEnded(const kit::HttpResponse& response) {
    if (!m_active)
        return;
    const OfflineMapItem& item = *m_active->item;
    // A broken or refused transfer keeps its part, so the next download resumes from it.
    if (response.error || !response.hasSuccessStatus()) {
        kit::log("offline maps: the download of " + item.name + " broke off: " +
                 (response.error ? response.error->message : "status " + std::to_string(response.status)));
        endActive(Failed, false);
        return;
    }
    // A whole reply whose part length differs from the catalogue size removes the part, since
    // resuming it could not produce the announced archive.
    if (fileLength(partPath(item.adcode)) != item.size) {
        kit::log("offline maps: " + item.name + " does not have the size the catalogue says");
        endActive(Failed, true);
        return;
    }
    activeDownloaded();
}

void OfflineMapService::activeDownloaded() {
    Job job = std::move(*m_active);
    // m_active is cleared before unpacking begins, so startNext can fetch the next package while
    // this one unpacks in m_unpacking.
    m_active.reset();
    tell(job, Downloaded);
    beginUnpacking(std::move(job));
    startNext();
}

void OfflineMapService::endActive(int stage, bool removePart) {
    Job job = std::move(*m_active);
    m_active.reset();
    // The handle is reset so that a later pause or cancelAll does not cancel a finished request.
    m_transfer = {};
    if (removePart) {
        std::error_code ignored;
        std::filesystem::remove(partPath(job.item->adcode), ignored);
    }
    // The status is refreshed from disk before the report, so the handler sees Cached or None.
    refresh(*job.item);
    tell(job, stage);
    startNext();
}

void OfflineMapService::beginUnpacking(Job job) {
    const std::string adcode = job.item->adcode;
    tell(job, Unzipping);
    // Stored by adcode before the thread starts, so isDownloading and remove see the job at once;
    // m_runningUnpacks counts unpacks whose result has not been handled yet.
    m_unpacking[adcode] = std::move(job);
    ++m_runningUnpacks;
    std::weak_ptr<OfflineMapService> weakSelf = weak_from_this();
    kit::RunLoop& loop = kit::Runtime::current().loop();
    // Workers that have ended are joined here rather than kept until the service goes.
    std::erase_if(m_workers, [](Worker& worker) {
        if (!*worker.ended)
            return false;
        worker.thread.join();
        return true;
    });
    // Set by the thread after it posts its result, so a later beginUnpacking can join it knowing
    // the thread is about to end.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread(
        [weakSelf, &loop, ended, adcode, archive = partPath(adcode), target = installFolder(adcode)] {
            const auto result = OfflineMapUnpacker::unpack(archive, target);
            loop.post([weakSelf, adcode, result] {
                if (auto self = weakSelf.lock())
                    self->unpacked(adcode, result.ok, result.problem);
            });
            *ended = true;
        });
    m_workers.push_back(Worker{std::move(thread), std::move(ended)});
}

void OfflineMapService::unpacked(const std::string& adcode, bool ok, const std::string& problem) {
    --m_runningUnpacks;
    std::error_code ignored;
    // The part is removed whatever the outcome, so an archive that was refused is downloaded anew
    // next time.
    std::filesystem::remove(partPath(adcode), ignored);
    // Discarded means remove ran during the unpack: the folder the worker just installed is
    // deleted, and a job held back for this package may now start.
    if (m_discarded.erase(adcode)) {
        std::filesystem::remove_all(installFolder(adcode), ignored);
        installedChanged();
        startNext();
        return;
    }
    const auto found = m_unpacking.find(adcode);
    if (found == m_unpacking.end())
        return;
    Job job = std::move(found->second);
    m_unpacking.erase(found);
    if (ok) {
        // Recorded under the current catalogue version, so refresh then reports the package
        // Installed.
        setInstalledVersion(adcode, m_catalog.version);
        installedChanged();
    } else {
        kit::log("offline maps: the package " + job.item->name + " was refused: " + problem);
    }
    refresh(*job.item);
    tell(job, ok ? Finished : Failed);
}

void OfflineMapService::pause(const OfflineMapItemPtr& item) {
    // The part is kept for resuming; a queued job is just dropped with Cancelled, and an unpack in
    // progress goes on.
    if (m_active && sameItem(m_active->item, item)) {
        m_transfer.cancel();
        endActive(Cancelled, false);
        return;
    }
    const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                      [&](const Job& job) { return sameItem(job.item, item); });
    if (waiting == m_waiting.end())
        return;
    Job job = std::move(*waiting);
    m_waiting.erase(waiting);
    tell(job, Cancelled);
}

void OfflineMapService::cancelAll() {
    std::vector<Job> stopped(std::make_move_iterator(m_waiting.begin()),
                             std::make_move_iterator(m_waiting.end()));
    m_waiting.clear();
    if (m_active) {
        m_transfer.cancel();
        m_transfer = {};
        // The active job goes first, so its Cancelled report comes before the queued ones; parts
        // are kept and unpacks go on.
        stopped.insert(stopped.begin(), std::move(*m_active));
        m_active.reset();
    }
    for (const auto& job : stopped) {
        refresh(*job.item);
        tell(job, Cancelled);
    }
}

void OfflineMapService::remove(const OfflineMapItemPtr& item) {
    if (!item)
        return;
    const std::string& adcode = item->adcode;
    // A removed job gets no report.
    std::erase_if(m_waiting, [&](const Job& job) { return sameItem(job.item, item); });
    const bool wasActive = m_active && sameItem(m_active->item, item);
    if (wasActive) {
        m_transfer.cancel();
        m_transfer = {};
        m_active.reset();
    }
    // An unpack in progress cannot be stopped, so its adcode is marked and unpacked deletes
    // whatever it installs.
    if (m_unpacking.erase(adcode))
        m_discarded.insert(adcode);
    std::error_code ignored;
    std::filesystem::remove(partPath(adcode), ignored);
    std::filesystem::remove_all(installFolder(adcode), ignored);
    // An empty version erases the entry and saves installed.json only when an entry existed.
    setInstalledVersion(adcode, {});
    installedChanged();
    refresh(*item);
    // Only a stopped active download frees the slot, so only then does the next one start.
    if (wasActive)
        startNext();
}

std::filesystem::path OfflineMapService::partPath(const std::string& adcode) const {
    return m_folder / (adcode + ".part");
}

kit::JsonObjectFile OfflineMapService::installedFile() const {
    return kit::JsonObjectFile(m_folder / "installed.json", kFilePermissions, kMaxInstalledFileBytes);
}

std::string OfflineMapService::installedVersion(const std::string& adcode) const {
    const auto found = m_installed.find(adcode);
    // A missing or non-text entry gives "", which never equals the catalogue version because parse
    // refuses an empty one; refresh then reports Expired.
    return found != m_installed.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void OfflineMapService::setInstalledVersion(const std::string& adcode, const std::string& version) {
    if (version.empty()) {
        if (!m_installed.contains(adcode))
            return;
        m_installed.erase(adcode);
    } else {
        m_installed[adcode] = version;
    }
    installedFile().save(m_installed);
}

void OfflineMapService::refresh(OfflineMapItem& item) const {
    const std::int64_t part = fileLength(partPath(item.adcode));
    item.downloadedSize = std::max<std::int64_t>(part, 0);
    // A part file comes first, so an installed package with a 0-byte part is Cached with
    // downloadedSize 0; otherwise a folder is Installed only when its recorded version matches the
    // catalogue.
    if (part >= 0)
        item.status = OfflineMapItem::Cached;
    else if (std::filesystem::is_directory(installFolder(item.adcode)))
        item.status = installedVersion(item.adcode) == m_catalog.version ? OfflineMapItem::Installed
                                                                         : OfflineMapItem::Expired;
    else
        item.status = OfflineMapItem::None;
}

void OfflineMapService::refreshAll() const {
    for (const auto& item : m_catalog.allItems())
        refresh(*item);
}

void OfflineMapService::installedChanged() const {
    kit::Runtime::current().singleton<MapTileSource>().packagesChanged();
}

} // namespace platform
