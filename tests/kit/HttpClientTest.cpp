/*
 * Exercises kit::HttpClient against a local scripted server (support::TestApiServer) inside a
 * manual runtime whose loop the test thread runs and whose clock the tests move by hand. Each test
 * registers scripted replies with server.reply, sends requests through the runtime's client, then
 * pumps the loop with runUntil, runPending or advance until completions arrive in the fixture's
 * responses vector. Checks then compare what the client reported with what the server saw.
 * HttpDownloadTest adds a generated file and a downloads folder for the file-target tests. The
 * shutdown test builds its own Runtime so it can destroy it mid-request.
 */
#include "kit/HttpClient.h"

#include "support/FileContents.h"
#include "support/ManualRuntime.h"
#include "support/TestApiServer.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Binary mode writes the bytes unchanged; the temporary stream is closed at the end of the
// statement, so the file is complete before the caller reads it.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Fixture owning one scripted server and the list of completions, in the order the loop delivered
// them.
class HttpClientTest : public support::ManualRuntimeTest {
protected:
    // The runtime's shared client, whose completions are posted to the loop that this fixture's
    // tests run.
    kit::HttpClient& http() { return runtime.http(); }

    // Only the URL is set, so method, headers, body and time-outs keep their defaults unless a
    // test sets them.
    kit::HttpRequest requestFor(const std::string& path) {
        kit::HttpRequest request;
        request.url = server.root() + path;
        return request;
    }

    // Sends and records the completion; the test waits for it with waitForResponse().
    kit::HttpRequestHandle send(kit::HttpRequest request, kit::HttpProgress progress = {}) {
        // The completion captures this, so it only records while the fixture lives; the returned
        // handle lets a test cancel or query the request.
        return http().send(
            std::move(request), [this](const kit::HttpResponse& response) { responses.push_back(response); },
            std::move(progress));
    }

    // The count is cumulative: after one earlier response, waitForResponses(2) waits for one more.
    // It returns false after 10 s instead of hanging, so callers wrap it in ASSERT_TRUE.
    bool waitForResponses(std::size_t count) {
        return loop().runUntil([&] { return responses.size() >= count; }, std::chrono::seconds(10));
    }

    // Scripted server; replies are queued per name, and it records each request it receives.
    support::TestApiServer server;
    std::vector<kit::HttpResponse> responses;
};

// Checks the request going out intact, including a body with a NUL byte, and the reply coming back
// on the thread running the loop.
TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAndCompletesOnTheLoopThreadWithTheReply) {
    support::ScriptedReply reply;
    reply.status = 201;
    reply.body = "créé";
    reply.contentType = "Text/Plain; charset=utf-8";
    server.reply("things", reply);

    auto request = requestFor("/api/things");
    request.method = "POST";
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // The explicit length 7 keeps the first seven bytes up to and including the embedded NUL,
    // which the const char* constructor alone would stop before.
    request.body = std::string("a=1&b=\0x", 7);
    // Set inside the completion, so comparing it with the test thread's id shows the completion
    // ran on the loop's thread.
    std::optional<std::thread::id> completedOn;
    http().send(std::move(request), [&](const kit::HttpResponse& response) {
        completedOn = std::this_thread::get_id();
        responses.push_back(response);
    });
    // Checked right after send() returns and before the loop has run, so any callback made
    // synchronously would already show here.
    EXPECT_TRUE(responses.empty()) << "the completion is posted, never called from send()";

    ASSERT_TRUE(waitForResponses(1));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    const auto& response = responses.front();
    EXPECT_FALSE(response.error);
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "créé");
    EXPECT_EQ(response.contentType, "Text/Plain; charset=utf-8");
    // The MIME type is lower-cased and loses its parameters: "Text/Plain; charset=utf-8" gives
    // "text/plain", while contentType keeps the original form.
    EXPECT_EQ(response.mimeType(), "text/plain");
    // Header lookup ignores case: the lower-case name finds the reply's Content-Type.
    EXPECT_EQ(response.header("content-type"), "Text/Plain; charset=utf-8");

    const auto received = server.lastRequest();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/api/things");
    EXPECT_EQ(received.body, std::string("a=1&b=\0x", 7));
    EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded");
}

// Completions follow the order in which the replies finish, not the order in which the requests
// were sent.
TEST_F(HttpClientTest, CompletionsArriveInTheOrderTheRepliesEnd) {
    support::ScriptedReply slow = support::ScriptedReply::json("{}");
    slow.delay = std::chrono::milliseconds(300);
    server.reply("slow", slow);

    std::vector<std::string> completed;
    // Each returned callback copies its label and appends it to the shared list by reference.
    auto record = [&](std::string label) {
        return [&completed, label](const kit::HttpResponse&) { completed.push_back(label); };
    };
    http().send(requestFor("/slow"), record("slow"));
    // Waiting until the server holds the slow request makes sure it went out first; its 300 ms
    // delay then lets the fast one finish before it.
    ASSERT_TRUE(server.waitForRequests(1));
    http().send(requestFor("/fast"), record("fast"));
    ASSERT_TRUE(loop().runUntil([&] { return completed.size() == 2; }, std::chrono::seconds(10)));
    EXPECT_EQ(completed, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    server.reply("quick", support::ScriptedReply::json(R"({"n":1})"));
    support::ScriptedReply later = support::ScriptedReply::json(R"({"n":2})");
    later.delay = std::chrono::milliseconds(300);
    server.reply("later", later);

    // Without cancellation, this quick reply would arrive before the delayed one and show up as
    // the first completion.
    auto cancelled = send(requestFor("/quick"));
    EXPECT_TRUE(cancelled.isPending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    // The quick reply would come back well before the delayed one.
    send(requestFor("/later"));
    ASSERT_TRUE(waitForResponses(1));
    // Runs whatever is already posted, so a stray completion from the cancelled request would
    // appear as a second entry.
    loop().runPending();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses.front().body, R"({"n":2})");
}

// The time-out is driven by the loop's manual clock: nothing fires at 4.9 s, and the error arrives
// once the clock passes 5 s at 5.1 s.
TEST_F(HttpClientTest, TheTimeOutIsARunLoopTimerThatEndsASilentRequest) {
    server.reply("hang", support::ScriptedReply::silence());
    auto request = requestFor("/hang");
    request.timeout = kit::Seconds(5);
    auto handle = send(std::move(request));
    // Waiting for the server to receive the request keeps the clock from moving before the request
    // and its timer exist.
    ASSERT_TRUE(server.waitForRequests(1));

    advance(4.9);
    EXPECT_TRUE(responses.empty());
    EXPECT_TRUE(handle.isPending());
    advance(0.2);
    ASSERT_EQ(responses.size(), 1u);
    ASSERT_TRUE(responses.front().error);
    EXPECT_EQ(responses.front().error->kind, kit::HttpError::Kind::TimedOut);
    // A timed-out request carries no HTTP status, so status stays 0.
    EXPECT_EQ(responses.front().status, 0);
    EXPECT_FALSE(handle.isPending());
}

TEST_F(HttpClientTest, AReplyBeforeTheTimeOutCancelsTheTimer) {
    auto request = requestFor("/anything");
    request.timeout = kit::Seconds(5);
    send(std::move(request));
    ASSERT_TRUE(waitForResponses(1));
    // Once the reply is in, no timer is left; moving the clock past the 5 s bound below must not
    // produce a second completion.
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
    advance(10);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses.front().error);
}

// A reply that keeps coming lives on however long it takes, as long as no quiet spell reaches the idle
// time-out: each spell here is 20 s of the loop's clock after an arrival.
TEST_F(HttpClientTest, AReplyThatKeepsComingSlowlyOutlivesItsIdleTimeOut) {
    support::ScriptedReply slow;
    // 20480 bytes sent in chunks 50 ms apart, so the reply arrives in many separate pieces.
    slow.body = std::string(5 * 4096, 'x');
    slow.contentType = "application/octet-stream";
    slow.chunked = true;
    slow.chunkInterval = std::chrono::milliseconds(50);
    server.reply("slow", slow);
    auto request = requestFor("/slow");
    request.idleTimeout = kit::Seconds(30);
    std::int64_t received = 0;
    http().send(
        std::move(request), [&](const kit::HttpResponse& r) { responses.push_back(r); },
        kit::HttpByteProgress([&](const kit::HttpTransferProgress& bytes) { received = bytes.received; }));

    // Two quiet spells of 20 s each mean at least 40 s on the loop's clock, beyond the 30 s idle
    // bound, yet no single spell reached 30 s.
    const auto quietSpells = paceArrivals([&] { return received; }, [&] { return !responses.empty(); }, 20);
    ASSERT_TRUE(quietSpells);
    EXPECT_GE(*quietSpells, 2) << "the reply took longer than one idle time-out in all";
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses.front().error);
    EXPECT_EQ(responses.front().body.size(), slow.body.size());
}

TEST_F(HttpClientTest, ARefusedConnectionIsReportedAsCannotConnect) {
    // The request is built while the server is running; stopping the server afterwards makes the
    // same address refuse connections.
    const auto address = requestFor("/gone");
    server.stop();
    send(address);
    ASSERT_TRUE(waitForResponses(1));
    ASSERT_TRUE(responses.front().error);
    EXPECT_EQ(responses.front().error->kind, kit::HttpError::Kind::CannotConnect);
    EXPECT_FALSE(responses.front().error->message.empty());
}

// A kept-alive connection that dies after the request went out and before any reply: the server may
// have acted on it, so it is not sent again behind the caller's back, whatever its method or size; the
// next request opens a fresh connection. Only a request that changes nothing on the server goes again.
TEST_F(HttpClientTest, ARequestDroppedOnAKeptAliveConnectionGoesOutOnce) {
    struct Case {
        const char* method;
        std::string body;
        bool safeToResend;
    };
    // Three cases must not be resent (an empty GET, a small POST, a 2 MB POST); the last GET is
    // marked safe to resend.
    const std::vector<Case> cases{
        {"GET", "", false},
        {"POST", "a=1&b=2", false},
        {"POST", std::string(2 * 1024 * 1024, 'p'), false},
        {"GET", "", true},
    };
    server.keepConnectionsAlive();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [method, body, safeToResend] = cases[i];
        SCOPED_TRACE(std::string(method) + " of " + std::to_string(body.size()) + " bytes" +
                     (safeToResend ? ", safe to resend" : ""));
        // A separate path per case keeps each case's queued replies from mixing with those of the
        // others.
        const std::string path = "/things" + std::to_string(i);
        // Replies to one path are served in order: the first succeeds, the second drops the
        // connection, the third succeeds with a different body.
        server.reply(path, support::ScriptedReply::json(R"({"n":1})"));
        server.reply(path, support::ScriptedReply::droppedConnection());
        server.reply(path, support::ScriptedReply::json(R"({"n":2})"));
        auto request = requestFor(path);
        request.method = method;
        request.body = body;
        request.safeToResend = safeToResend;
        responses.clear();
        // The first send opens a connection and gets {"n":1}; the second reuses that kept-alive
        // connection and meets the dropped reply.
        for (int sent = 1; sent <= 2; ++sent) {
            send(request);
            ASSERT_TRUE(waitForResponses(sent));
        }
        const auto arrived = server.requestsFor(path);
        // A resend reaches the server a third time and takes the third reply; otherwise the server
        // has seen only two requests.
        ASSERT_EQ(arrived.size(), safeToResend ? 3u : 2u);
        EXPECT_GT(arrived[1].connectionUse, 1u) << "the dropped request went on a kept-alive connection";
        // The whole body arrived at the server, so the drop came after the request had fully gone
        // out.
        EXPECT_EQ(arrived[1].body.size(), body.size());
        if (safeToResend) {
            EXPECT_FALSE(responses[1].error);
            EXPECT_EQ(responses[1].body, R"({"n":2})");
            continue;
        }
        ASSERT_TRUE(responses[1].error);
        EXPECT_EQ(responses[1].error->kind, kit::HttpError::Kind::Transport);
        EXPECT_EQ(responses[1].error->message,
                  "the connection closed after the request went out, before any reply; it is not sent again");

        // The next request goes out on a fresh connection and is answered by the still-queued
        // third reply.
        send(request);
        ASSERT_TRUE(waitForResponses(3));
        EXPECT_FALSE(responses[2].error);
        EXPECT_EQ(responses[2].body, R"({"n":2})");
        EXPECT_EQ(server.requestsFor(path).size(), 3u);
    }
}

// Servers close a kept-alive connection left idle, and a request sent while that close is on its way is
// lost: the once-only rule can only fail it. A client does not reuse a connection idle past its bound, so a
// request after a longer pause reaches the server, while requests in a burst keep sharing a connection.
// libcurl measures idle time on the real clock in whole seconds: with a bound of 0 s a connection idle for
// 1 s is not reused, and the test waits that long once. Beside it, a client with the usual bound of 2 s
// reuses its connection after the same pause and loses the request, as any client without a bound would.
TEST_F(HttpClientTest, AConnectionIdlePastTheBoundIsNotReusedWhileABurstSharesOne) {
    // A bound of 0 s means any connection idle for a whole second is not reused; the second client
    // keeps its default bound.
    kit::HttpClient bounded(loop(), std::chrono::seconds(0));
    kit::HttpClient usual(loop());
    server.keepConnectionsAlive();
    // The server closes a connection after 1.1 s of idleness, which is longer than the 0 s bound
    // and shorter than the default one.
    server.closeIdleConnectionsAfter(std::chrono::milliseconds(1100));
    std::map<std::string, std::vector<kit::HttpResponse>> answers;
    // Counts the answers for the path before sending and waits for one more, so repeated posts to
    // one path each wait for their own answer.
    const auto post = [&](kit::HttpClient& client, const std::string& path) {
        auto request = requestFor(path);
        request.method = "POST";
        request.body = "n=1";
        const std::size_t before = answers[path].size();
        client.send(std::move(request), [&answers, path](const kit::HttpResponse& response) {
            answers[path].push_back(response);
        });
        return loop().runUntil([&] { return answers[path].size() > before; }, std::chrono::seconds(10));
    };
    // The clients alternate, two posts each, back to back, so each client's second post finds its
    // own connection still open.
    for (int sent = 0; sent < 2; ++sent) {
        ASSERT_TRUE(post(bounded, "/burst"));
        ASSERT_TRUE(post(usual, "/usual-burst"));
    }
    for (const char* burst : {"/burst", "/usual-burst"}) {
        SCOPED_TRACE(burst);
        const auto arrived = server.requestsFor(burst);
        ASSERT_EQ(arrived.size(), 2u);
        EXPECT_EQ(arrived[1].connectionUse, 2u) << "the burst shares its connection";
    }

    // Once the server has closed its idle connections, the bounded client's connection has been
    // idle for at least a whole second.
    server.waitUntilIdleConnectionsClose();
    ASSERT_TRUE(post(bounded, "/after-a-pause"));
    ASSERT_TRUE(post(usual, "/usual-after-a-pause"));

    const auto& answered = answers["/after-a-pause"].front();
    // The streamed message is evaluated only when the expectation fails, which is when error is
    // set, so it is never read from an empty error.
    EXPECT_FALSE(answered.error) << answered.error->message;
    EXPECT_EQ(answered.body, R"({"success":true})");
    const auto arrived = server.requestsFor("/after-a-pause");
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].connectionUse, 1u) << "on a fresh connection";

    // The default-bound client reused the closed connection, so its request failed and the server
    // never recorded it.
    EXPECT_TRUE(answers["/usual-after-a-pause"].front().error) << "the idle close took the request";
    EXPECT_TRUE(server.requestsFor("/usual-after-a-pause").empty());
}

// Adds a 300 KB file for the server to send and a downloads folder whose target already holds
// other content.
class HttpDownloadTest : public HttpClientTest {
protected:
    HttpDownloadTest() {
        // 307200 bytes of a varying pattern, so a shifted, truncated or partly stale copy does not
        // compare equal.
        for (long i = 0; i < 300 * 1024; ++i)
            content.push_back(static_cast<char>((i * 7919) % 251));
        served = home.path() / "served.bin";
        writeFile(served, content);
        std::filesystem::create_directory(downloads);
        target = downloads / "voice.amr";
        // Pre-existing content that a download must either replace completely or leave untouched.
        writeFile(target, "an older and longer file that must not survive as a tail");
    }

    // Sorted file names in the downloads folder, used to show that no temporary or partial file is
    // left behind.
    std::vector<std::filesystem::path> downloadedFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(downloads))
            files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }

    std::string content;
    std::filesystem::path served;
    std::filesystem::path downloads = home.path() / "downloads";
    std::filesystem::path target;
};

TEST_F(HttpDownloadTest, StreamsTheBodyIntoTheFileReplacingItAndReportsProgress) {
    support::ScriptedReply file;
    file.file = served;
    file.contentType = "application/octet-stream";
    server.reply("voice.amr", file);

    auto request = requestFor("/files/voice.amr");
    request.downloadPath = target;
    std::vector<double> progress;
    // This lambda takes a fraction of the whole, unlike the byte-count progress used in other
    // tests.
    send(std::move(request), [&](double fraction) { progress.push_back(fraction); });
    ASSERT_TRUE(waitForResponses(1));

    EXPECT_FALSE(responses.front().error);
    // The body is streamed into the file, so the response itself carries none.
    EXPECT_TRUE(responses.front().body.empty());
    EXPECT_EQ(support::fileContents(target), content);
    ASSERT_GE(progress.size(), 2u) << "a 300 KB body arrives in several chunks";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(downloadedFiles(), (std::vector<std::filesystem::path>{"voice.amr"}));
}

// A 404 reply must not touch the existing target, and must not leave a partial file beside it.
TEST_F(HttpDownloadTest, AFailedDownloadLeavesTheExistingFileAndNoPartialFile) {
    const std::string before = support::fileContents(target);
    support::ScriptedReply missing;
    missing.status = 404;
    missing.body = "<html>not found</html>";
    missing.contentType = "text/html";
    server.reply("voice.amr", missing);

    auto request = requestFor("/files/voice.amr");
    request.downloadPath = target;
    send(std::move(request));
    ASSERT_TRUE(waitForResponses(1));

    EXPECT_EQ(responses.front().status, 404);
    EXPECT_EQ(support::fileContents(target), before);
    EXPECT_EQ(downloadedFiles(), (std::vector<std::filesystem::path>{"voice.amr"}));
}

// The target's parent folder does not exist, so opening the file fails before anything is written.
TEST_F(HttpDownloadTest, AnUnwritableTargetIsAFileWriteError) {
    auto request = requestFor("/files/voice.amr");
    request.downloadPath = home.path() / "no-such-folder" / "voice.amr";
    send(std::move(request));
    ASSERT_TRUE(waitForResponses(1));
    ASSERT_TRUE(responses.front().error);
    EXPECT_EQ(responses.front().error->kind, kit::HttpError::Kind::FileWrite);
}

// An appending download: the part file keeps what arrived; a Range reply continues it.
TEST_F(HttpDownloadTest, AnAppendingDownloadKeepsWhatArrivedAndContinuesFromTheRangeStart) {
    support::ScriptedReply whole;
    whole.body = content;
    whole.contentType = "application/octet-stream";
    support::ScriptedReply cut = whole;
    // The reply breaks off after 1000 bytes, so the first transfer ends with an error.
    cut.cutAfter = 1000;
    server.reply("voice.amr", cut);
    // Builds an appending download to the same target, adding a Range header only when one is
    // given.
    const auto appending = [&](std::optional<std::string> range) {
        auto request = requestFor("/files/voice.amr");
        request.downloadPath = target;
        request.appendToDownload = true;
        if (range)
            request.headers.emplace_back("Range", *range);
        return request;
    };
    std::vector<kit::HttpTransferProgress> progress;
    const kit::HttpByteProgress record = [&](const kit::HttpTransferProgress& bytes) {
        progress.push_back(bytes);
    };

    // No Range header is sent, so a full 200 reply replaces whatever the file held and keeps only
    // the 1000 bytes that came.
    http().send(
        appending(std::nullopt), [&](const kit::HttpResponse& r) { responses.push_back(r); }, record);
    ASSERT_TRUE(waitForResponses(1));
    ASSERT_TRUE(responses.back().error) << "the transfer broke off";
    EXPECT_TRUE(support::fileContents(target) == content.substr(0, 1000)) << "a 200 starts the file over";

    // The file holds more than the range asks for (a cancelled transfer wrote on): the tail goes.
    writeFile(target, content.substr(0, 1000) + "stale tail");
    server.reply("voice.amr", whole);
    progress.clear();
    // Asking for bytes=1000- gets a 206 reply; the file is cut back to 1000 bytes and the rest is
    // appended after them.
    http().send(
        appending("bytes=1000-"), [&](const kit::HttpResponse& r) { responses.push_back(r); }, record);
    ASSERT_TRUE(waitForResponses(2));
    EXPECT_FALSE(responses.back().error);
    EXPECT_EQ(responses.back().status, 206);
    EXPECT_TRUE(support::fileContents(target) == content);
    ASSERT_FALSE(progress.empty());
    // Byte progress includes the bytes already kept, so the first report exceeds 1000 and the last
    // one equals the full 307200 bytes.
    EXPECT_GT(progress.front().received, 1000);
    EXPECT_EQ(progress.back().received, static_cast<std::int64_t>(content.size()));
    EXPECT_EQ(progress.back().expected, static_cast<std::int64_t>(content.size()));

    support::ScriptedReply missing;
    missing.status = 404;
    missing.body = "gone";
    server.reply("voice.amr", missing);
    // A refused range request must leave the completed file exactly as it was.
    http().send(appending("bytes=10-"), [&](const kit::HttpResponse& r) { responses.push_back(r); });
    ASSERT_TRUE(waitForResponses(3));
    EXPECT_TRUE(support::fileContents(target) == content) << "a refusal leaves the file";
}

// A download that stops part-way ends 30 s of the loop's clock after its last byte, however late that byte
// came, with what arrived kept for a later Range; a reply that never starts ends the same way.
TEST_F(HttpDownloadTest, AnIdleTimeOutEndsATransferThatStopsComing) {
    // Each case gives a reply, the number of bytes that should remain in the file, and how far to
    // move the clock between the two chunks.
    struct Case {
        const char* why;
        support::ScriptedReply reply;
        std::size_t kept;
        // Seconds of the loop's clock between the first bytes and the last, when they come apart.
        double lastBytesAfter;
    };
    // The reply sends 1000 bytes and then keeps the connection open without sending more, so only
    // the idle time-out can end it.
    support::ScriptedReply stalled;
    stalled.body = content;
    stalled.contentType = "application/octet-stream";
    stalled.cutAfter = 1000;
    stalled.holdAfterCut = true;
    // Two chunks far enough apart in real time that the second comes after the clock has moved on.
    support::ScriptedReply stalledLater = stalled;
    stalledLater.chunked = true;
    stalledLater.chunkInterval = std::chrono::milliseconds(200);
    // Cutting after two 4096-byte chunks, 200 ms apart, lets the test move the clock between the
    // first chunk and the second.
    stalledLater.cutAfter = 2 * 4096;
    const std::vector<Case> cases{{"stops part-way", stalled, 1000, 0},
                                  {"never starts", support::ScriptedReply::silence(), 0, 0},
                                  {"stops after more bytes 20 s in", stalledLater, 2 * 4096, 20}};
    for (const auto& [why, reply, kept, lastBytesAfter] : cases) {
        SCOPED_TRACE(why);
        responses.clear();
        // Each case starts with no target file, so whatever is there afterwards came from this
        // case.
        std::filesystem::remove(target);
        server.reply("voice.amr", reply);
        auto request = requestFor("/files/voice.amr");
        request.downloadPath = target;
        request.appendToDownload = true;
        request.idleTimeout = kit::Seconds(30);
        // The count before sending lets the wait below look for this case's request rather than an
        // earlier one.
        const std::size_t asked = server.requestCount();
        std::int64_t received = 0;
        http().send(
            std::move(request), [&](const kit::HttpResponse& r) { responses.push_back(r); },
            kit::HttpByteProgress(
                [&](const kit::HttpTransferProgress& bytes) { received = bytes.received; }));
        ASSERT_TRUE(server.waitForRequests(asked + 1));
        // Moving the clock 20 s before the second chunk lands means the timer has to restart from
        // that later arrival: the error must then come 30 s after it, 50 s in all, not 30 s after
        // the first chunk.
        if (lastBytesAfter > 0) {
            ASSERT_TRUE(loop().runUntil([&] { return received > 0; }, std::chrono::seconds(10)));
            ASSERT_LT(received, static_cast<std::int64_t>(kept)) << "the second chunk came with the first";
            advance(lastBytesAfter);
        }
        ASSERT_TRUE(loop().runUntil([&] { return received == static_cast<std::int64_t>(kept); },
                                    std::chrono::seconds(10)));

        // The clock moves to just short of 30 s after the last byte and then just past it, so the
        // error must appear only on the second step.
        advance(29.9);
        EXPECT_TRUE(responses.empty());
        advance(0.2);
        ASSERT_EQ(responses.size(), 1u) << "still waiting 30 s after the last byte";
        ASSERT_TRUE(responses.front().error);
        EXPECT_EQ(responses.front().error->kind, kit::HttpError::Kind::TimedOut);
        EXPECT_EQ(responses.front().error->message, "nothing arrived for 30 s");
        // The timed-out transfer no longer counts as pending in the client.
        EXPECT_EQ(http().pendingCount(), 0u);
        if (kept > 0) {
            EXPECT_TRUE(support::fileContents(target) == content.substr(0, kept));
        }
    }
}

// Destroying the runtime with a request still waiting on a silent reply ends it without running
// its completion.
TEST(HttpClientShutdownTest, TheRuntimeEndsWithARequestInFlightWithoutCallingBack) {
    // Declared outside the inner block so the server outlives the runtime and keeps its silent
    // connection open until the runtime is gone.
    support::TestApiServer server;
    server.reply("hang", support::ScriptedReply::silence());
    bool called = false;
    {
        support::TemporaryHome home;
        kit::Runtime runtime({home.path(), true});
        kit::HttpRequest request;
        request.url = server.root() + "/hang";
        // The 60 s time-out is far past the test's run, so only the runtime's shutdown could end
        // the request.
        request.timeout = kit::Seconds(60);
        runtime.http().send(std::move(request), [&](const kit::HttpResponse&) { called = true; });
        ASSERT_TRUE(server.waitForRequests(1));
    }
    EXPECT_FALSE(called);
}

} // namespace
