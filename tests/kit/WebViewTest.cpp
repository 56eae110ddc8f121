/*
 * Tests the web view's load states and delegate calls without any real page. loadRequest starts a
 * load, while pageDidFinishLoad, pageDidFailLoad and pageNavigates stand for what the page
 * reports. RecordingDelegate logs each callback as a string, and its allow flag answers navigation
 * requests.
 */
#include "kit/WebView.h"

#include <gtest/gtest.h>

namespace {

class RecordingDelegate : public kit::WebViewDelegate {
public:
    // Records the URL being asked for and returns allow, so a test can refuse a navigation by
    // clearing that flag.
    bool shouldStartLoadWithRequest(kit::WebView&, const std::string& url, NavigationType) override {
        events.push_back("should " + url);
        return allow;
    }
    void webViewDidStartLoad(kit::WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(kit::WebView&) override { events.push_back("finish"); }
    void didFailLoadWithError(kit::WebView&, const std::string& error) override {
        events.push_back("fail " + error);
    }

    bool allow = true;
    std::vector<std::string> events;
};

class WebViewTest : public ::testing::Test {
protected:
    WebViewTest() { webView.setDelegate(&delegate); }

    kit::WebView webView{{0, 0, 320, 400}};
    RecordingDelegate delegate;
};

TEST_F(WebViewTest, ProgramLoadStartsWithoutAskingAndThePageFinishesIt) {
    // A load started from code calls webViewDidStartLoad but does not ask
    // shouldStartLoadWithRequest first.
    webView.loadRequest("http://example.test/a.html");
    EXPECT_EQ(webView.url(), "http://example.test/a.html");
    EXPECT_TRUE(webView.isLoading());
    webView.pageDidFinishLoad();
    EXPECT_FALSE(webView.isLoading());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "finish"}));
}

// The outline says what a person would see of the page: still loading, shown, or failed.
TEST_F(WebViewTest, TheDescriptionTellsTheLoadState) {
    // Before any load, describe gives the frame and an empty quoted URL with no state word after
    // it.
    EXPECT_EQ(webView.describe(), "WebView (0,0,320,400) \"\"");
    webView.loadRequest("http://example.test/a.html");
    EXPECT_EQ(webView.describe(), "WebView (0,0,320,400) \"http://example.test/a.html\" loading");
    webView.pageDidFinishLoad();
    EXPECT_EQ(webView.describe(), "WebView (0,0,320,400) \"http://example.test/a.html\" loaded");
    webView.loadRequest("http://example.test/b.html");
    webView.pageDidFailLoad("offline");
    EXPECT_EQ(webView.describe(), "WebView (0,0,320,400) \"http://example.test/b.html\" failed");
}

TEST_F(WebViewTest, PageNavigationGoesOnlyWhereTheDelegateAllows) {
    webView.loadRequest("http://example.test/a.html");
    delegate.allow = false;
    // The refused navigation is logged as asked, but it changes no URL and starts no load; the
    // allowed one is asked and then starts.
    webView.pageNavigates("http://example.test/b.html", kit::WebViewDelegate::NavigationType::LinkClicked);
    EXPECT_EQ(webView.url(), "http://example.test/a.html");
    delegate.allow = true;
    webView.pageNavigates("http://example.test/c.html", kit::WebViewDelegate::NavigationType::LinkClicked);
    EXPECT_EQ(webView.url(), "http://example.test/c.html");
    // The failure passes its error string on to didFailLoadWithError.
    webView.pageDidFailLoad("offline");
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"start", "should http://example.test/b.html",
                                        "should http://example.test/c.html", "start", "fail offline"}));
}

TEST_F(WebViewTest, ScriptsAreKeptInOrderAndScrollViewFillsTheView) {
    // Scripts are only recorded, in the order they were called.
    webView.stringByEvaluatingJavaScriptFromString("a();");
    webView.stringByEvaluatingJavaScriptFromString("b();");
    EXPECT_EQ(webView.evaluatedScripts(), (std::vector<std::string>{"a();", "b();"}));
    webView.setFrame({0, 0, 200, 100});
    // After a frame change, layoutIfNeeded sizes the scroll view to the new bounds.
    webView.layoutIfNeeded();
    EXPECT_EQ(webView.scrollView().frame(), (kit::Rect{0, 0, 200, 100}));
}

} // namespace
