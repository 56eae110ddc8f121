/*
 * Tests PrombleVC, a page that loads comm_problem.html from the FAQ server into a web view under
 * the shared activity spinner and offers a share menu. The fixture points AppSettings.faqServerUrl
 * at the scripted test server before any page is made, so every load goes there. openPage pushes
 * the page with animation and advances the clock until the push is done.
 */
#include "growth/PrombleVC.h"

#include "common/ActivitySpinner.h"
#include "kit/ActivityIndicator.h"
#include "kit/Button.h"
#include "kit/PngCodec.h"
#include "kit/ReadWholeFile.h"
#include "kit/WebView.h"
#include "platform/AlertPresenter.h"
#include "support/ScreenServerTest.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;

class PrombleVCTest : public support::ScreenServerTest {
protected:
    PrombleVCTest() { settings().faqServerUrl = server.root(); }

    // The settings are a singleton of the current runtime, so a change made here reaches the page
    // the test builds next.
    static AppSettings& settings() { return kit::Runtime::current().singleton<AppSettings>(); }

    // Pushed with animation, as the centre's chat would push it.
    std::shared_ptr<PrombleVC> openPage() {
        page = std::make_shared<PrombleVC>();
        nav->pushViewController(page, true);
        advance(1);
        return page;
    }
    // True only while a spinner exists and is animating; no spinner at all counts as stopped.
    static bool spinning() {
        const auto& spinner = ActivitySpinner::shared().current();
        return spinner && spinner->isAnimating();
    }

    std::shared_ptr<PrombleVC> page;
};

TEST_F(PrombleVCTest, ThePageLoadsFromTheFaqServerUnderTheSpinner) {
    ScriptedReply html;
    html.contentType = "text/html";
    html.body = "<html><body>常见问题</body></html>";
    server.reply("/comm_problem.html", html);
    openPage();
    ASSERT_TRUE(page->webView());
    EXPECT_EQ(page->webView()->url(), server.root() + "/comm_problem.html");
    // The spinner starts with the load and stops only after settle has let the reply arrive.
    EXPECT_TRUE(spinning());
    settle();
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(page->webView()->isLoading());
    EXPECT_TRUE(noticeTexts(*page->view()).empty());
    EXPECT_EQ(server.lastRequest().method, "GET");
}

TEST_F(PrombleVCTest, AFailedLoadStopsTheSpinnerAndSaysSo) {
    ScriptedReply missing;
    missing.status = 404;
    server.reply("/comm_problem.html", missing);
    openPage();
    settle();
    EXPECT_FALSE(spinning());
    // A 404 stops the spinner as well and leaves exactly one notice on the page, the load-failed
    // text.
    EXPECT_EQ(noticeTexts(*page->view()), (std::vector<std::string>{PrombleVC::kLoadFailedNotice}));
}

TEST_F(PrombleVCTest, ThePageIsBuiltAndLoadedOnceWhateverTheAppearance) {
    page = show(std::make_shared<PrombleVC>());
    settle();
    kit::WebView* first = page->webView();
    ASSERT_TRUE(first);
    // Covering the page and popping back makes it disappear and reappear. The web view must still
    // be the same object, and the server must have seen a single request.
    nav->pushViewController(std::make_shared<kit::ViewController>(), false);
    nav->popViewController(true);
    advance(1);
    settle();
    EXPECT_EQ(page->webView(), first);
    EXPECT_EQ(server.requestsFor("/comm_problem.html").size(), 1u);
}

TEST_F(PrombleVCTest, ShareSavesASnapshotOrOpensThePageInTheBrowser) {
    openPage();
    settle();
    kit::Button none;
    // The sender is a button that is in no view; only the alert that the press raises is used.
    page->PressShare(none);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("分享到朋友圈"));
    runPending();
    // The snapshot lands in the home's Documents folder. Decoding it as PNG and finding a width of
    // 320 shows it is an image of the page.
    const std::filesystem::path snapshot = home.path() / "Documents" / PrombleVC::kSnapshotFile;
    const auto bytes = kit::readWholeFile(snapshot);
    ASSERT_TRUE(bytes);
    std::string error;
    const auto pixels = kit::PngCodec::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->width, 320);
    // Choosing an option closes the alert.
    EXPECT_EQ(platform::AlertPresenter::shared().topmost(), nullptr);
    // Nothing but the snapshot is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(snapshot.parent_path()), {}), 1);

    page->PressShare(none);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("在浏览器中打开"));
    // The other option hands the page's URL over to be opened outside the app.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{server.root() + "/comm_problem.html"}));
}

} // namespace
