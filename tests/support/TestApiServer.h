#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace support {

// One part of a multipart/form-data body.
struct RecordedPart {
    std::string name;
    // "" for a plain field.
    std::string filename;
    std::string contentType;
    std::string data;
};

// One request as the test server received it.
struct RecordedRequest {
    std::string method;
    std::string path;
    // The last path segment, e.g. "UserAction_userLoginFor2.action".
    std::string action;
    // The query as it stood on the wire, and decoded into names and values.
    std::string rawQuery;
    std::multimap<std::string, std::string> query;
    std::vector<std::pair<std::string, std::string>> headers;
    // Empty for a multipart body, which is read into its parts.
    std::string body;
    // The parts of a multipart/form-data body in wire order.
    std::vector<RecordedPart> parts;
    // The requests its connection had carried, this one included: 1 where it opened the connection.
    std::size_t connectionUse = 0;

    // The first header of that name, without regard to case; "" when absent.
    std::string header(const std::string& name) const;
    // The body read as a form ("a=1&b=2"), decoded.
    std::multimap<std::string, std::string> form() const;
    // The same pairs in the order the body carries them.
    std::vector<std::pair<std::string, std::string>> formInOrder() const;
    // The query's names and values as a plain map (the last value wins).
    std::map<std::string, std::string> queryMap() const;
};

// What the server answers.
struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Real time to wait before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    // No answer at all: the connection is held open until the server stops.
    bool silent = false;
    // When set, the file's bytes are the body (with its Content-Length).
    std::filesystem::path file;
    // Sent in chunks of 4 KiB without a Content-Length.
    bool chunked = false;
    // With chunked: real time to wait before each chunk after the first (cut short when the server stops),
    // for a reply that keeps coming slowly.
    std::chrono::milliseconds chunkInterval{0};
    // When set, only this many bytes go out (the whole body's length announced, unless chunked); then the
    // connection breaks off, or with holdAfterCut stays open without sending more until the server stops.
    std::optional<std::size_t> cutAfter;
    bool holdAfterCut = false;
    // A 200 reply to a request with a Range goes out as 206 with that part of the body, unless this is
    // set: a server that ignores ranges sends the whole body (chunked).
    bool ignoresRange = false;
    // The request is read whole, then its connection closes without a byte of reply: a server that
    // crashed, or a proxy that gave up.
    bool dropsConnection = false;

    static ScriptedReply json(std::string body) {
        ScriptedReply reply;
        reply.body = std::move(body);
        return reply;
    }
    static ScriptedReply silence() {
        ScriptedReply reply;
        reply.silent = true;
        return reply;
    }
    static ScriptedReply droppedConnection() {
        ScriptedReply reply;
        reply.dropsConnection = true;
        return reply;
    }
};

// A real HTTP server on 127.0.0.1 (a free port), on its own threads, for tests of the server clients. It
// records every request and answers by action (the last path segment) or by full path with scripted
// replies: the replies scripted for one key are given in turn, and the last one answers every later
// request until another is scripted. Unscripted requests get the default reply ({"success":true} as
// JSON unless set). Each reply closes its connection unless connections are kept alive. Thread-safe.
class TestApiServer {
public:
    TestApiServer();
    ~TestApiServer();
    TestApiServer(const TestApiServer&) = delete;
    TestApiServer& operator=(const TestApiServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    std::string root() const;

    void reply(const std::string& actionOrPath, ScriptedReply reply);
    void setDefaultReply(ScriptedReply reply);
    // From now on, a reply leaves its connection open for the client's next request, as a real server
    // does.
    void keepConnectionsAlive();
    // From now on, a kept-alive connection left idle for `after` since its last reply is closed, as real
    // servers close idle connections. The close shows when the client next sends on that connection, and
    // that request is never read (neither recorded nor answered): on a real line the close is still on its
    // way while the client sends.
    void closeIdleConnectionsAfter(std::chrono::milliseconds after);
    // Waits in real time until every connection answered so far has been idle long enough to be closed.
    void waitUntilIdleConnectionsClose() const;

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const std::string& actionOrPath) const;
    std::size_t requestCount() const;
    // The last request received; fails the test when there is none.
    RecordedRequest lastRequest() const;
    // Waits in real time until at least `count` requests have arrived; false when `limit` passed first.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    // Releases held connections and stops listening; the destructor does it too.
    void stop();

private:
    // `recorded` is what `request` carried, its body read.
    void handle(const httplib::Request& request, RecordedRequest recorded, httplib::Response& response);
    ScriptedReply nextReply(const RecordedRequest& request);
    void cutShort(httplib::Response& response, std::shared_ptr<std::string> body, const ScriptedReply& reply);
    static RecordedRequest record(const httplib::Request& request);
    // Closes the request's connection when it has been idle past the idle close; true when it did.
    bool closedWhileIdle(const httplib::Request& request);
    // Shuts the server's side of the connections from `clientPort` (every client when 0).
    void shutConnections(int clientPort) const;

    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    bool m_keepsConnectionsAlive = false;
    // Requests seen per client port: one connection each.
    std::map<int, std::size_t> m_connectionUses;
    std::optional<std::chrono::milliseconds> m_idleClose;
    // When each connection's last reply went out, by client port.
    std::map<int, std::chrono::steady_clock::time_point> m_lastReplies;
    std::vector<RecordedRequest> m_requests;
    struct Script {
        std::deque<ScriptedReply> replies;
        bool lastServed = false;
    };
    std::map<std::string, Script> m_scripted;
    ScriptedReply m_defaultReply = ScriptedReply::json(R"({"success":true})");
};

} // namespace support
