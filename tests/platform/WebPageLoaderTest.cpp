/*
 * Tests the page loader that drives a web view. LoadLog is installed as the view's delegate and
 * records the start, finish and fail events it gets. http pages go to a local test server. The
 * manual runtime's loop is run until no HTTP request is pending, and other schemes are checked
 * against the runtime's list of opened URLs.
 */
#include "platform/WebPageLoader.h"

#include "kit/HttpClient.h"
#include "support/ManualRuntime.h"
#include "support/TestApiServer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;

// Follows the page loads of one web view.
struct LoadLog : kit::WebViewDelegate {
    void webViewDidStartLoad(kit::WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(kit::WebView&) override { events.push_back("finish"); }
    void didFailLoadWithError(kit::WebView&, const std::string&) override { events.push_back("fail"); }
    std::vector<std::string> events;
};

class WebPageLoaderTest : public support::ManualRuntimeTest {
protected:
    WebPageLoaderTest() { webView->setDelegate(&log); }
    // The destructor body runs before the members are destroyed. log is declared after webView and
    // goes first, so the view must not keep pointing at it.
    ~WebPageLoaderTest() override { webView->setDelegate(nullptr); }

    void settle() {
        // Runs the manual loop until no HTTP request is pending, giving up after 10 seconds.
        ASSERT_TRUE(
            loop().runUntil([&] { return runtime.http().pendingCount() == 0; }, std::chrono::seconds(10)));
    }

    support::TestApiServer server;
    std::shared_ptr<kit::WebView> webView = std::make_shared<kit::WebView>();
    // Built from webView, which is declared before it and so already exists.
    platform::WebPageLoader loader{webView};
    LoadLog log;
};

TEST_F(WebPageLoaderTest, AWebPageIsFetchedAndFinishesOrFailsByItsStatus) {
    const struct {
        int status;
        const char* last;
    } cases[] = {{200, "finish"}, {404, "fail"}, {500, "fail"}};
    for (const auto& c : cases) {
        ScriptedReply reply;
        reply.status = c.status;
        reply.contentType = "text/html";
        reply.body = "<html></html>";
        server.reply("/page.html", reply);
        log.events.clear();
        loader.load(server.root() + "/page.html");
        // The view counts as loading as soon as load returns.
        EXPECT_TRUE(webView->isLoading());
        settle();
        EXPECT_EQ(log.events, (std::vector<std::string>{"start", c.last})) << c.status;
        EXPECT_FALSE(webView->isLoading());
    }
    // Three requests, one for each status.
    EXPECT_EQ(server.requestsFor("/page.html").size(), 3u);
    EXPECT_EQ(server.lastRequest().method, "GET");
    // http addresses never go to the URL opener.
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(WebPageLoaderTest, AnUnreachableServerFailsTheLoad) {
    const std::string address = server.root() + "/page.html";
    server.stop();
    loader.load(address);
    settle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "fail"}));
}

TEST_F(WebPageLoaderTest, OtherSchemesGoToTheUrlOpenerAndLoadNothing) {
    for (const char* address : {"tel:10086", "mailto:a@b.c"})
        loader.load(address);
    runPending();
    // Both addresses are handed on, in the order they were given.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"tel:10086", "mailto:a@b.c"}));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(server.requestCount(), 0u);
    // The view never took up either address.
    EXPECT_EQ(webView->url(), "");
}

} // namespace
