/*
 * Runs every transfer on one thread that drives a libcurl multi handle. The loop thread queues
 * start and cancel commands under a mutex and wakes the multi handle. The thread applies those
 * commands, lets libcurl perform, then reports each finished transfer through the finished
 * callback and forgets it. Each Transfer owns its easy handle, header list and file, gathers
 * headers and body in libcurl callbacks on this thread, and reports progress as body bytes arrive.
 * It then turns its outcome into an HttpResponse in finish().
 */
#include "kit/HttpTransferWorker.h"

#include <cstdio>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace kit {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    // If curl_global_init fails, the exception leaves the once flag unset, so a later worker tries
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("HttpClient: libcurl could not be initialised");
    });
}

// Strips spaces, tabs, CR and LF from both ends; all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

HttpError::Kind errorKind(CURLcode code) {
    // Failures to resolve or connect mean the server was never reached; every other libcurl code
    // counts as a transport failure.
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::Kind::CannotConnect;
    default:
        return HttpError::Kind::Transport;
    }
}

} // namespace

// One running request. Its address is the user data of every callback and the easy handle's
// private pointer, so it lives on the heap behind a unique_ptr.
struct HttpTransferWorker::Transfer {
    Id id = 0;
    HttpTransferWorker* worker = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpResponse response;
    bool reportsProgress = false;
    std::FILE* file = nullptr;
    std::filesystem::path partPath;
    bool fileFailed = false;
    bool bodyTooLarge = false;
    // An appending download's reply outside 2xx: its body is not kept.
    bool discardsBody = false;
    // Body bytes of this reply that were accepted, whether written or kept; bytes the continued
    // file held before are counted in kept.
    curl_off_t received = 0;
    // What the continued file already held.
    curl_off_t kept = 0;
    // Why a partial reply could not continue the file.
    std::string rangeProblem;
    // The request was about to go out a second time: libcurl's own resend after a kept-alive connection
    // died before the reply, which the request does not allow.
    bool wentOut = false;
    bool resendRefused = false;
    // libcurl writes a readable failure reason here; it lives as long as the easy handle.
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle is taken out of the multi handle before cleanup, so destroying an unfinished
        // transfer on cancel or shutdown stops it. This needs the worker's multi handle to still
        // exist.
        if (easy) {
            curl_multi_remove_handle(worker->m_multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
        closeFile();
        // A part file still named here was not renamed into place, so it goes. Appending downloads
        // have no part file, so what they received stays.
        if (!partPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove(partPath, ignored);
        }
    }

    void closeFile() {
        // A failing fclose, such as a failed flush of buffered data, counts as a write failure.
        // Calling this again is harmless.
        if (file && std::fclose(file) != 0)
            fileFailed = true;
        file = nullptr;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        // Returning anything other than length makes libcurl abort with a write error. The flags
        // set on the way let finish() report the real cause instead of that error.
        const size_t length = size * count;
        // An appending download opens its file on the first body chunk, once the status and
        // headers are known. After a file or range failure it does not try again but aborts. A
        // reply outside 2xx is swallowed chunk by chunk and kept nowhere.
        if (self.request.appendToDownload && !self.file && !self.fileFailed && self.rangeProblem.empty() &&
            !self.openAppended())
            return self.discardsBody ? length : 0;
        if (self.file) {
            // The limit counts only this reply's bytes. With a limit of 1000 bytes, 900 received
            // and a chunk of 200, the total is 1100, so the transfer stops.
            if (self.request.maxDownloadBytes &&
                static_cast<std::size_t>(self.received) + length > *self.request.maxDownloadBytes) {
                self.bodyTooLarge = true;
                return 0;
            }
            // What an appending download reports as received is in the file.
            if (std::fwrite(data, 1, length, self.file) != length ||
                (self.request.appendToDownload && std::fflush(self.file) != 0)) {
                self.fileFailed = true;
                return 0;
            }
        } else {
            // Kept in memory up to kMaxBodyBytes: a chunk that would pass 8 MiB ends the transfer,
            // and finish() clears the partial body.
            if (self.response.body.size() + length > HttpResponse::kMaxBodyBytes) {
                self.bodyTooLarge = true;
                return 0;
            }
            self.response.body.append(data, length);
        }
        self.received += static_cast<curl_off_t>(length);
        if (self.reportsProgress) {
            // libcurl's announced size of this reply, which is -1 when unknown. For a 206 it
            // covers only the range, so kept is added: 400 kept plus 600 announced gives 1000
            // expected.
            curl_off_t announced = -1;
            curl_easy_getinfo(self.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            HttpTransferProgress progress{self.kept + self.received, std::nullopt};
            if (announced > 0)
                progress.expected = self.kept + announced;
            // Called on the worker thread; the client passes it through the reply gate.
            self.worker->m_progressed(self.id, progress);
        }
        return length;
    }

    // The first bytes of an appending download: a 206 continues the file from where its Content-Range
    // starts (what a cancelled transfer wrote after that point goes), another 2xx starts it over, and the
    // body of any other reply goes nowhere.
    bool openAppended() {
        long status = 0;
        // The status is known by now, because body bytes only follow the headers.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status > 299) {
            discardsBody = true;
            return false;
        }
        const bool continues = status == 206;
        if (continues && !cutToRangeStart())
            return false;
        // "ab" writes on after the bytes cutToRangeStart kept; "wb" empties the file for a full
        // reply.
        file = std::fopen(request.downloadPath->c_str(), continues ? "ab" : "wb");
        if (!file) {
            fileFailed = true;
            return false;
        }
        return true;
    }

    // The file must hold at least the bytes before the range; it keeps exactly those.
    bool cutToRangeStart() {
        // The headers come from onHeader and belong to the last status line. For example, "bytes
        // 400-999/1000" gives start 400. A 500-byte file is cut to 400 bytes, while a 300-byte
        // file is a range problem.
        const std::string range = response.header("Content-Range");
        unsigned long long start = 0;
        if (std::sscanf(range.c_str(), "bytes %llu-", &start) != 1) {
            rangeProblem = "a partial reply without a usable Content-Range";
            return false;
        }
        std::error_code error;
        const auto length = std::filesystem::file_size(*request.downloadPath, error);
        if (error || length < start) {
            rangeProblem = "a partial reply starting beyond the end of " + request.downloadPath->string();
            return false;
        }
        if (length > start)
            std::filesystem::resize_file(*request.downloadPath, start, error);
        if (error) {
            fileFailed = true;
            return false;
        }
        kept = static_cast<curl_off_t>(start);
        return true;
    }

    static int onRequestAboutToGo(void* user, char*, char*, int, int) {
        // libcurl calls this each time the request is about to go out on a connection; it is
        // installed only for requests without safeToResend. The first call goes ahead. A second
        // call means a resend, which is refused and noted for finish().
        auto& self = *static_cast<Transfer*>(user);
        if (!self.wentOut) {
            self.wentOut = true;
            return CURL_PREREQFUNC_OK;
        }
        self.resendRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        // Called once per header line, the status line and the blank line that ends the headers
        // included. Lines without a colon are skipped, and the full size is returned so that
        // libcurl goes on.
        auto& self = *static_cast<Transfer*>(user);
        const std::string_view line = trimmed(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) {
            // A new status line (after "100 Continue" or a redirect) starts a new set of headers.
            self.response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            self.response.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                               std::string(trimmed(line.substr(colon + 1))));
        }
        return size * count;
    }

    // Opens the partial file beside the target; the target itself is replaced only by a good reply.
    bool openDownload() {
        // The part file sits beside the target, named with the request id, e.g. "a.zip.part-7", so
        // two downloads of one target don't share it.
        partPath = *request.downloadPath;
        partPath += ".part-" + std::to_string(id);
        file = std::fopen(partPath.c_str(), "wb");
        if (!file) {
            // Cleared so that the destructor does not remove a file it never created; begin()
            // reports the error set here.
            partPath.clear();
            response.error = HttpError{HttpError::Kind::FileWrite,
                                       "cannot write the download file " + request.downloadPath->string()};
        }
        return file != nullptr;
    }

    bool configure() {
        // A null easy handle is reported as a transport error before any option is set.
        easy = curl_easy_init();
        if (!easy) {
            response.error = HttpError{HttpError::Kind::Transport, "libcurl could not create a transfer"};
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Stops libcurl from using signals, which a transfer on a thread that is not the main one
        // cannot rely on.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        // reportCompleted finds the Transfer again through this pointer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        // The worker's idle limit in whole seconds caps how long an unused connection may wait and
        // still be reused.
        curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, static_cast<long>(worker->m_maxConnectionIdle.count()));
        if (!request.safeToResend) {
            curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::onRequestAboutToGo);
            curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        }
        // libcurl does not copy POSTFIELDS. The body stays in the Transfer's own request, so it
        // lives as long as the handle. A POST with an empty body sends a size of 0.
        if (request.method == "POST" || !request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        // Other methods such as PUT or DELETE replace the verb on the request line.
        if (request.method != "GET" && request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        for (const auto& [name, value] : request.headers)
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        // The body goes at once; waiting for "100 Continue" would only add a round trip.
        headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        return true;
    }

    HttpResponse finish(CURLcode code) {
        // status stays 0 when no reply came.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        const char* contentType = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
            response.contentType = contentType;
        // Closing first counts a failing fclose as a write error and flushes the part file before
        // any rename.
        closeFile();
        // The order decides which error wins: too large, then range, then file write, then refused
        // resend, then libcurl's code. The flags come before the code because they abort the
        // transfer themselves, which libcurl then reports as a plain write error.
        if (bodyTooLarge) {
            response.body.clear();
            // The message names the download limit when a download has one; otherwise it names the
            // 8388608-byte memory cap.
            response.error = HttpError{HttpError::Kind::TooLarge,
                                       "the reply body is larger than " +
                                           std::to_string(request.maxDownloadBytes && request.downloadPath
                                                              ? *request.maxDownloadBytes
                                                              : HttpResponse::kMaxBodyBytes) +
                                           " bytes"};
        } else if (!rangeProblem.empty()) {
            response.error = HttpError{HttpError::Kind::FileWrite, rangeProblem};
        } else if (fileFailed) {
            response.error = HttpError{HttpError::Kind::FileWrite,
                                       "cannot write the download file " + request.downloadPath->string()};
        } else if (resendRefused) {
            response.error = HttpError{HttpError::Kind::Transport,
                                       "the connection closed after the request went out, before any reply; "
                                       "it is not sent again"};
        } else if (code != CURLE_OK) {
            // libcurl's detailed message when it wrote one, otherwise the general text for the
            // code.
            const std::string reason = errorText[0] ? errorText : curl_easy_strerror(code);
            // No address in the message: its query may hold a password.
            response.error = HttpError{errorKind(code), reason};
        } else if (!partPath.empty() && response.hasSuccessStatus()) {
            std::error_code renameError;
            // Only a clean 2xx replaces the target. Clearing partPath keeps the renamed file from
            // the destructor, and a failed rename leaves the part file for the destructor to
            // remove.
            std::filesystem::rename(partPath, *request.downloadPath, renameError);
            if (renameError)
                response.error =
                    HttpError{HttpError::Kind::FileWrite, "cannot replace " + request.downloadPath->string() +
                                                              ": " + renameError.message()};
            else
                partPath.clear();
        }
        return std::move(response);
    }
};

HttpTransferWorker::HttpTransferWorker(Finished finished, Progressed progressed,
                                       std::chrono::seconds maxConnectionIdle)
    : m_finished(std::move(finished)), m_progressed(std::move(progressed)),
      m_maxConnectionIdle(maxConnectionIdle) {
    // Global setup and the multi handle come before the thread, because run() uses the multi
    // handle from its first round.
    initialiseCurlOnce();
    m_multi = curl_multi_init();
    if (!m_multi)
        throw std::runtime_error("HttpClient: libcurl could not create its multi handle");
    m_thread = std::thread([this] { run(); });
}

HttpTransferWorker::~HttpTransferWorker() {
    {
        std::lock_guard lock(m_mutex);
        // quit is set under the lock and the poll is woken, so the thread returns at the top of
        // its next round.
        m_quit = true;
    }
    wake();
    m_thread.join();
    // Transfers are destroyed after the join and before multi cleanup, since their destructors use
    // the multi handle. No finished report goes out for them.
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
}

void HttpTransferWorker::start(Id id, HttpRequest request, bool reportsProgress) {
    {
        std::lock_guard lock(m_mutex);
        // The request moves onto the heap into a command; the worker thread applies it in its next
        // round.
        m_commands.push_back(Command{id, std::make_unique<HttpRequest>(std::move(request)), reportsProgress});
    }
    wake();
}

void HttpTransferWorker::cancel(Id id) {
    {
        std::lock_guard lock(m_mutex);
        // A null request means cancel. Commands are applied in queue order, so a cancel queued
        // after its start removes that transfer, and a cancel for an unknown or finished id does
        // nothing.
        m_commands.push_back(Command{id, nullptr});
    }
    wake();
}

void HttpTransferWorker::wake() {
    // Makes a pending curl_multi_poll return early; other threads may call it.
    curl_multi_wakeup(m_multi);
}

void HttpTransferWorker::run() {
    for (;;) {
        std::vector<Command> commands;
        {
            std::lock_guard lock(m_mutex);
            // quit is checked only at the start of a round, and commands still queued then are
            // dropped.
            if (m_quit)
                return;
            commands.swap(m_commands);
        }
        for (auto& command : commands)
            apply(std::move(command));
        int running = 0;
        // Each round lets libcurl do what it can, hands finished transfers on, then waits up to 1
        // s for socket activity or a wakeup.
        curl_multi_perform(m_multi, &running);
        reportCompleted();
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpTransferWorker::apply(Command command) {
    if (command.request)
        begin(command.id, std::move(*command.request), command.reportsProgress);
    else
        discard(command.id);
}

void HttpTransferWorker::begin(Id id, HttpRequest request, bool reportsProgress) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->worker = this;
    transfer->request = std::move(request);
    transfer->reportsProgress = reportsProgress;
    // Only a replacing download opens its part file up front; an appending one opens the target
    // itself on its first body chunk.
    const bool streamsToPart = transfer->request.downloadPath && !transfer->request.appendToDownload;
    // A transfer whose part file or easy handle fails is reported at once with the error response
    // and is never added to the multi handle.
    if ((streamsToPart && !transfer->openDownload()) || !transfer->configure()) {
        m_finished(id, std::move(transfer->response));
        return;
    }
    curl_multi_add_handle(m_multi, transfer->easy);
    // Keyed by id so that a cancel can find it.
    m_transfers.emplace(id, std::move(transfer));
}

void HttpTransferWorker::discard(Id id) {
    // Destroying the Transfer removes its handle and stops it, and it also removes its part file;
    // an unknown id erases nothing.
    m_transfers.erase(id);
}

void HttpTransferWorker::reportCompleted() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        // Only finished transfers are handled here; other message kinds are skipped.
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        const Id id = transfer->id;
        // finish() runs before discard, because discard destroys the Transfer; the response is
        // moved out first.
        HttpResponse response = transfer->finish(code);
        discard(id);
        // Called on the worker thread after the transfer is gone, so a later cancel for this id
        // finds nothing.
        m_finished(id, std::move(response));
    }
}

} // namespace kit
