#include "ReplyServer.h"

#include <httplib.h>
#include <stdexcept>

namespace fuzzing {

ReplyServer::ReplyServer() : m_server(std::make_unique<httplib::Server>()) {
    // The lock keeps the three reply fields consistent while answerWith replaces them between
    // requests.
    auto handler = [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        ++m_requests;
        response.status = m_status;
        response.set_content(m_body, m_contentType);
    };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    // A very large keep-alive count lets a client reuse one connection across many requests.
    m_server->set_keep_alive_max_count(1 << 30);
    // Small replies go out at once instead of waiting for the delayed acknowledgement of the headers.
    m_server->set_tcp_nodelay(true);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("ReplyServer: cannot bind a port on 127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The constructor returns only once the server runs, so requests sent right after construction
    // are served.
    while (!m_server->is_running())
        std::this_thread::yield();
}

ReplyServer::~ReplyServer() {
    // stop() must come first: listen_after_bind blocks the thread, so join alone would never
    // return.
    m_server->stop();
    m_thread.join();
}

std::string ReplyServer::root() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void ReplyServer::answerWith(int status, std::string contentType, std::string body) {
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_contentType = std::move(contentType);
    m_body = std::move(body);
}

} // namespace fuzzing
