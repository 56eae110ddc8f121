/*
 * Checks that webviewInfo builds a web view filling its own frame with bouncing off and the given
 * address loaded, and that it wires a JavaScript bridge to that page. Once the page finishes, it
 * loses its touch callout and link clicks cannot leave it. A page message is stored under Gototag,
 * announced by notification and answered with a received reply. Text size changes are sent to the
 * page as a script, and do nothing when no page was built.
 */
#include "common/webviewInfo.h"

#include "common/FuncPublic.h"
#include "support/ManualRuntime.h"

namespace {

class webviewInfoTest : public support::ManualRuntimeTest {
protected:
    // initWebview runs in the fixture constructor, so every fixture test starts with the page
    // already set up at this address.
    webviewInfoTest() { info.initWebview("http://example.test/page.html", 3); }

    // Members are initialized before the constructor body runs, so the 320 by 480 frame exists
    // before initWebview sizes the web view from it.
    webviewInfo info{{0, 0, 320, 480}};
};

TEST_F(webviewInfoTest, WebViewFillsTheViewWithoutBouncingAndLoadsTheAddress) {
    ASSERT_NE(info.webView(), nullptr);
    EXPECT_EQ(info.webView()->superview(), &info);
    EXPECT_EQ(info.webView()->frame(), (kit::Rect{0, 0, 320, 480}));
    EXPECT_FALSE(info.webView()->scrollView().bounces());
    EXPECT_EQ(info.webView()->url(), "http://example.test/page.html");
    EXPECT_NE(info.javascriptBridge(), nullptr);
}

TEST_F(webviewInfoTest, FinishedPageLosesItsTouchCalloutAndCannotNavigate) {
    info.webView()->pageDidFinishLoad();
    EXPECT_EQ(info.webView()->evaluatedScripts(),
              (std::vector<std::string>{"document.documentElement.style.webkitTouchCallout='none';"}));
    info.webView()->pageNavigates("http://elsewhere.test/",
                                  kit::WebViewDelegate::NavigationType::LinkClicked);
    // The clicked link is refused, so the address stays the one the fixture loaded.
    EXPECT_EQ(info.webView()->url(), "http://example.test/page.html");
}

TEST_F(webviewInfoTest, PageMessageIsAnsweredStoredAndAnnounced) {
    int announced = 0;
    auto token =
        runtime.notificationCenter().addObserver("Gototag", [&](const kit::Notification&) { ++announced; });
    // This single message has three effects: its JSON is stored under Gototag, one Gototag
    // notification is posted, and a script sends received back to the page.
    info.javascriptBridge()->receiveFromPage({{"goto", 2}});
    EXPECT_EQ(FuncPublic::GetDefaultInfo("Gototag"), (kit::Json{{"goto", 2}}));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(info.webView()->evaluatedScripts(),
              (std::vector<std::string>{"pageBridge.receive(\"received\");"}));
}

TEST_F(webviewInfoTest, TextSizeScriptCarriesThePercentage) {
    info.changeWebviewsize(120);
    // The 120 reaches the page with six decimals as 120.000000%.
    EXPECT_EQ(info.webView()->evaluatedScripts().back(),
              "document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '120.000000%'");
}

// Without initWebview no web view exists, and changing the text size must not create one.
TEST(webviewInfoWithoutPageTest, TextSizeBeforeThePageDoesNothing) {
    webviewInfo info;
    info.changeWebviewsize(120);
    EXPECT_EQ(info.webView(), nullptr);
}

} // namespace
