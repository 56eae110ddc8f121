#pragma once

#include "kit/HttpRequest.h"
#include "kit/HttpResponse.h"
#include "kit/HttpTransferProgress.h"

#include <chrono>
#include <cstdint>
#include <curl/curl.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

// The HTTP client's network thread: one libcurl multi handle driving every transfer. Outcomes and progress
// are reported through the callbacks on this thread; the owner moves them to where they belong.
class HttpTransferWorker {
public:
    using Id = std::uint64_t;
    using Finished = std::function<void(Id, HttpResponse)>;
    using Progressed = std::function<void(Id, HttpTransferProgress)>;

    // No transfer reuses a connection that has been idle longer than `maxConnectionIdle`.
    HttpTransferWorker(Finished finished, Progressed progressed, std::chrono::seconds maxConnectionIdle);
    ~HttpTransferWorker();
    HttpTransferWorker(const HttpTransferWorker&) = delete;
    HttpTransferWorker& operator=(const HttpTransferWorker&) = delete;

    // Thread-safe. A started transfer reports Finished exactly once unless it is cancelled first.
    void start(Id id, HttpRequest request, bool reportsProgress);
    // Thread-safe. Drops the transfer (and its partial download) without reporting anything.
    void cancel(Id id);

private:
    struct Transfer;
    struct Command {
        Id id;
        std::unique_ptr<HttpRequest> request; // null: cancel
        bool reportsProgress = false;
    };

    void run();
    void apply(Command command);
    void begin(Id id, HttpRequest request, bool reportsProgress);
    void discard(Id id);
    void reportCompleted();
    void wake();

    Finished m_finished;
    Progressed m_progressed;
    std::chrono::seconds m_maxConnectionIdle;
    CURLM* m_multi;
    std::map<Id, std::unique_ptr<Transfer>> m_transfers; // worker thread only

    std::mutex m_mutex;
    std::vector<Command> m_commands;
    bool m_quit = false;

    std::thread m_thread;
};

} // namespace kit
