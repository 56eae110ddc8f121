#include "support/TestApiServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>

namespace support {

namespace {

// httplib::Params is itself a multimap, so a repeated name such as "a=1&a=2" keeps both values.
std::multimap<std::string, std::string> decodePairs(const std::string& text) {
    httplib::Params params;
    httplib::detail::parse_query_text(text, params);
    return {params.begin(), params.end()};
}

// The port of a socket's own end (`mine`) or of its peer's; 0 when it has none (not an IPv4 socket, or
// not connected).
int portOf(int fd, bool mine) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    auto* name = reinterpret_cast<sockaddr*>(&address);
    const int result = mine ? getsockname(fd, name, &length) : getpeername(fd, name, &length);
    // A 0 own port never equals m_port, so shutConnections passes over such descriptors.
    if (result != 0 || address.sin_family != AF_INET)
        return 0;
    return ntohs(address.sin_port);
}

// Binary mode passes the file's bytes through unchanged; a file that cannot be opened fails the
// test setup by throwing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("TestApiServer: cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// The four-iterator std::equal also compares lengths, so "content-type" matches "Content-Type" but
// "Host" does not match "Hostname".
std::string RecordedRequest::header(const std::string& name) const {
    auto equal = [&](const std::string& key) {
        return std::equal(
            key.begin(), key.end(), name.begin(), name.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    for (const auto& [key, value] : headers) {
        if (equal(key))
            return value;
    }
    return {};
}

std::multimap<std::string, std::string> RecordedRequest::form() const {
    return decodePairs(body);
}

// Splits on '&' itself, because form() goes through a multimap that sorts by name: "b=2&a=1" gives
// (b,2),(a,1) here. A field without '=' gets the value "", and decode_url with true turns '+' into
// a space.
std::vector<std::pair<std::string, std::string>> RecordedRequest::formInOrder() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::stringstream fields(body);
    for (std::string field; std::getline(fields, field, '&');) {
        const auto equals = field.find('=');
        const std::string name = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : field.substr(equals + 1);
        pairs.emplace_back(httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true));
    }
    return pairs;
}

std::map<std::string, std::string> RecordedRequest::queryMap() const {
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : query)
        map[name] = value;
    return map;
}

// Both callbacks check closedWhileIdle first, so a request sent on a connection that has been idle
// past the limit is neither recorded nor answered.
TestApiServer::TestApiServer() : m_server(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        if (!closedWhileIdle(request))
            handle(request, record(request), response);
    };
    // Posts read their body themselves: httplib would keep a multipart body's parts by name, out of order.
    auto reader = [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& content) {
        if (closedWhileIdle(request))
            return;
        RecordedRequest recorded = record(request);
        // The first callback opens a part with no data yet and the second appends bytes to the
        // newest part, so each part's data follows its header.
        if (request.is_multipart_form_data()) {
            content(
                [&](const httplib::MultipartFormData& part) {
                    recorded.parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    recorded.parts.back().data.append(data, length);
                    return true;
                });
        } else {
            content([&](const char* data, std::size_t length) {
                recorded.body.append(data, length);
                return true;
            });
        }
        handle(request, std::move(recorded), response);
    };
    // ".*" sends every path to the same callbacks; choosing a reply by path or action happens in
    // nextReply.
    m_server->Get(".*", handler);
    m_server->Post(".*", reader);
    m_server->Put(".*", handler);
    m_server->Delete(".*", handler);
    // Whether a connection stays open is the reply's own choice (see handle()); stop() shuts the idle ones.
    m_server->set_keep_alive_max_count(1000);
    m_server->set_keep_alive_timeout(60);
    // Headers and body go out as two writes: on a kept-alive connection, Nagle's algorithm would hold the
    // body until the client's delayed acknowledgement, 40 ms later.
    m_server->set_tcp_nodelay(true);
    // Called once a reply has gone out.
    m_server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
        // Keyed by the client's port; closedWhileIdle and waitUntilIdleConnectionsClose measure
        // idleness from this time.
        std::lock_guard lock(m_mutex);
        m_lastReplies[request.remote_port] = std::chrono::steady_clock::now();
    });
    // A port of 0 or below means no port could be bound.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("TestApiServer: cannot bind a port on 127.0.0.1");
    // listen_after_bind blocks while serving, so it runs on m_thread until stop().
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() is lost on a server that has not started listening yet.
    while (!m_server->is_running())
        std::this_thread::yield();
}

TestApiServer::~TestApiServer() {
    stop();
}

// Order matters: raising m_stopping and notifying first releases handlers waiting in silent,
// delayed, slow-chunk or held replies; shutting every connection then frees threads held by
// kept-alive clients, so m_server->stop() and the join can finish.
void TestApiServer::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // A kept-alive connection would hold its thread, and stop() with it, until its time-out.
    shutConnections(0);
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string TestApiServer::root() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

// Once a script's last reply has been served and is being repeated, a new reply starts a fresh
// queue: script A, one request, then reply(B) leaves [B], while reply(A), reply(B) with no request
// between leaves [A, B].
void TestApiServer::reply(const std::string& actionOrPath, ScriptedReply reply) {
    std::lock_guard lock(m_mutex);
    Script& script = m_scripted[actionOrPath];
    if (script.lastServed) {
        script.replies.clear();
        script.lastServed = false;
    }
    script.replies.push_back(std::move(reply));
}

void TestApiServer::setDefaultReply(ScriptedReply reply) {
    std::lock_guard lock(m_mutex);
    m_defaultReply = std::move(reply);
}

void TestApiServer::keepConnectionsAlive() {
    std::lock_guard lock(m_mutex);
    m_keepsConnectionsAlive = true;
}

void TestApiServer::closeIdleConnectionsAfter(std::chrono::milliseconds after) {
    std::lock_guard lock(m_mutex);
    m_idleClose = after;
}

// Returns at once without an idle limit or without any reply yet; otherwise it waits until the
// latest reply time plus the limit, or until stop().
void TestApiServer::waitUntilIdleConnectionsClose() const {
    std::unique_lock lock(m_mutex);
    if (!m_idleClose || m_lastReplies.empty())
        return;
    auto lastReply = m_lastReplies.begin()->second;
    for (const auto& [port, time] : m_lastReplies)
        lastReply = std::max(lastReply, time);
    m_changed.wait_until(lock, lastReply + *m_idleClose, [this] { return m_stopping; });
}

// A port not answered yet, or idle for less than the limit, stays open; otherwise its entries are
// dropped, so a later connection reusing that client port counts its uses from 1 again.
bool TestApiServer::closedWhileIdle(const httplib::Request& request) {
    std::lock_guard lock(m_mutex);
    const auto lastReply = m_lastReplies.find(request.remote_port);
    if (!m_idleClose || lastReply == m_lastReplies.end() ||
        std::chrono::steady_clock::now() - lastReply->second < *m_idleClose)
        return false;
    m_lastReplies.erase(lastReply);
    m_connectionUses.erase(request.remote_port);
    shutConnections(request.remote_port);
    return true;
}

// The server library does not show a handler its socket: it is the one of this process whose own end
// is the server's port and whose peer is the client's.
void TestApiServer::shutConnections(int clientPort) const {
    // Each entry names one open descriptor of this process. Requiring the own port to be m_port
    // leaves out client sockets of the code under test in this same process, and requiring a peer
    // leaves out the listening socket.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc())
            continue;
        const int peer = portOf(fd, false);
        if (portOf(fd, true) == m_port && peer != 0 && (clientPort == 0 || peer == clientPort))
            shutdown(fd, SHUT_RDWR);
    }
}

std::vector<RecordedRequest> TestApiServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> TestApiServer::requestsFor(const std::string& actionOrPath) const {
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> matching;
    for (const auto& request : m_requests) {
        if (request.action == actionOrPath || request.path == actionOrPath)
            matching.push_back(request);
    }
    return matching;
}

std::size_t TestApiServer::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

// ADD_FAILURE marks the test failed without aborting it, and an empty request is returned so the
// caller can go on.
RecordedRequest TestApiServer::lastRequest() const {
    std::lock_guard lock(m_mutex);
    if (m_requests.empty()) {
        ADD_FAILURE() << "TestApiServer: no request was received";
        return {};
    }
    return m_requests.back();
}

// handle() notifies m_changed after each request it stores, and the count is checked under the
// lock each time.
bool TestApiServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_requests.size() >= count; });
}

// For a POST, body is still empty here; the content reader fills body or parts afterwards.
RecordedRequest TestApiServer::record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // With no '/' at all, rfind gives npos and npos + 1 wraps to 0, so the whole path is the
    // action; "/api/UserAction_login.action" gives "UserAction_login.action".
    recorded.action = request.path.substr(request.path.rfind('/') + 1);
    // request.path carries no query, so the raw query is cut from the request target after '?'.
    if (const auto question = request.target.find('?'); question != std::string::npos)
        recorded.rawQuery = request.target.substr(question + 1);
    recorded.query = decodePairs(recorded.rawQuery);
    recorded.headers.assign(request.headers.begin(), request.headers.end());
    recorded.body = request.body;
    return recorded;
}

// Called with m_mutex held. The full path is tried before the action, so a path script wins. A
// script's last reply is not popped but marked lastServed, so it answers every later request.
ScriptedReply TestApiServer::nextReply(const RecordedRequest& request) {
    for (const auto& key : {request.path, request.action}) {
        auto it = m_scripted.find(key);
        if (it == m_scripted.end() || it->second.replies.empty())
            continue;
        Script& script = it->second;
        ScriptedReply reply = script.replies.front();
        if (script.replies.size() > 1)
            script.replies.pop_front();
        else
            script.lastServed = true;
        return reply;
    }
    return m_defaultReply;
}

void TestApiServer::handle(const httplib::Request& request, RecordedRequest recorded,
                           httplib::Response& response) {
    std::unique_lock lock(m_mutex);
    ScriptedReply reply = nextReply(recorded);
    // The request is stored before any delay or silence, so waitForRequests sees it while its
    // reply is still pending.
    recorded.connectionUse = ++m_connectionUses[request.remote_port];
    m_requests.push_back(std::move(recorded));
    m_changed.notify_all();
    if (!m_keepsConnectionsAlive)
        response.set_header("Connection", "close");

    const auto isStopping = [this] { return m_stopping; };
    // The socket is shut before httplib writes the response, so the client receives no bytes.
    if (reply.dropsConnection) {
        shutConnections(request.remote_port);
        return;
    }
    // Waits until stop(); the 503 only settles the handler's return, on a connection stop() has
    // already shut.
    if (reply.silent) {
        m_changed.wait(lock, isStopping);
        response.status = 503;
        return;
    }
    // The predicate form returns true only when m_stopping ended the wait early, so a stop during
    // the delay gives 503 instead of the scripted reply.
    if (reply.delay.count() > 0 && m_changed.wait_for(lock, reply.delay, isStopping)) {
        response.status = 503;
        return;
    }
    // Unlocked before reading the file and sending, so other connections' handlers and the test's
    // waits are not blocked meanwhile.
    lock.unlock();
    response.status = reply.status;
    // Shared because the content-provider lambdas below keep using the body after handle()
    // returns.
    auto body = std::make_shared<std::string>(reply.file.empty() ? reply.body : readFile(reply.file));
    // A 206 status lets the server library cut the body to the request's Range and say so.
    if (reply.status == 200 && !reply.ignoresRange && !request.ranges.empty())
        response.status = 206;
    if (reply.cutAfter && !reply.chunked) {
        cutShort(response, body, reply);
        return;
    }
    // The server library cuts whole bodies to a Range; a chunked one it leaves whole.
    if (!reply.chunked && !reply.ignoresRange) {
        response.set_content(*body, reply.contentType);
        return;
    }
    // Chunked or range-ignoring replies come through here. With a 10000-byte body and cutAfter
    // 5000, end is 5000: one 4096-byte chunk, then 904 bytes, then the cut.
    const std::size_t end = std::min(reply.cutAfter.value_or(body->size()), body->size());
    response.set_chunked_content_provider(
        reply.contentType, [this, body, end, interval = reply.chunkInterval, cut = reply.cutAfter.has_value(),
                            hold = reply.holdAfterCut](std::size_t offset, httplib::DataSink& sink) {
            constexpr std::size_t kChunk = 4096;
            std::unique_lock lock(m_mutex);
            // The interval is waited before each chunk except the first (offset 0); a stop during
            // it returns false and aborts the stream.
            if (offset > 0 && interval.count() > 0 &&
                m_changed.wait_for(lock, interval, [this] { return m_stopping; }))
                return false;
            if (offset < end) {
                lock.unlock();
                sink.write(body->data() + offset, std::min(kChunk, end - offset));
                return true;
            }
            // Without a cut, done() ends the chunked body properly; with one, returning false
            // breaks off the stream without its final chunk, after first waiting for stop() when
            // hold is set.
            if (!cut) {
                sink.done();
                return true;
            }
            if (hold)
                m_changed.wait(lock, [this] { return m_stopping; });
            return false;
        });
}

// Announces the whole body's length but writes only `sent` bytes: a 1000-byte body with cutAfter
// 300 gives Content-Length 1000, 300 bytes, then a broken connection.
void TestApiServer::cutShort(httplib::Response& response, std::shared_ptr<std::string> body,
                             const ScriptedReply& reply) {
    const std::size_t sent = std::min(*reply.cutAfter, body->size());
    response.set_content_provider(body->size(), reply.contentType,
                                  [this, body, sent, hold = reply.holdAfterCut](
                                      std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      if (offset < sent) {
                                          sink.write(body->data() + offset, std::min(length, sent - offset));
                                          return true;
                                      }
                                      if (hold) {
                                          std::unique_lock lock(m_mutex);
                                          m_changed.wait(lock, [this] { return m_stopping; });
                                      }
                                      return false;
                                  });
}

} // namespace support
