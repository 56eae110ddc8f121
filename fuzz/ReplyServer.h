#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
} // namespace httplib

namespace fuzzing {

// An HTTP server on 127.0.0.1 that answers every request with the reply set last. Unlike the tests'
// server it records nothing and keeps connections open, so that a fuzzer can send millions of requests.
class ReplyServer {
public:
    ReplyServer();
    ~ReplyServer();
    ReplyServer(const ReplyServer&) = delete;
    ReplyServer& operator=(const ReplyServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string root() const;
    void answerWith(int status, std::string contentType, std::string body);
    // Requests answered since the server started.
    std::size_t requestCount() const { return m_requests; }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<std::size_t> m_requests = 0;

    std::mutex m_mutex;
    int m_status = 200;
    std::string m_contentType = "application/json";
    std::string m_body;
};

} // namespace fuzzing
