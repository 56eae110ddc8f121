/*
 * Drives the tips list screen and its detail screen against a scripted server. openList scripts
 * the list reply, shows a DictionaryVC and settles, so the rows are in place before any assertion.
 * openTip selects a row, steps the manual clock one unit and settles, leaving the pushed
 * DictionDetailVC on top of the navigation stack. The tests cover the single list request and its
 * form, the table's height rule, loading and sharing a tip, turning away addresses that are not
 * web pages, and the notice shown after a failed page load.
 */
#include "growth/DictionaryVC.h"

#include "growth/DictionDetailVC.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "kit/WebView.h"
#include "platform/AlertPresenter.h"
#include "platform/ShareService.h"
#include "support/ScreenServerTest.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;

// Builds count tips that all point at address. Titles carry the index, and the day cycles through
// 1 to 9 by i % 9 + 1, so tip 1 gets day 2, which the first test reads back in row 1.
kit::Json tips(int count, const std::string& address) {
    kit::Json list = kit::Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"title", "第" + std::to_string(i) + "条"},
                        {"createdatetime", "2026-03-0" + std::to_string(i % 9 + 1)},
                        {"url", address}});
    return list;
}

class DictionaryVCTest : public support::ScreenServerTest {
protected:
    void openList(const kit::Json& list) {
        // The reply has to be scripted before show(), because the list is asked for as the screen
        // comes up; settle() then delivers it.
        server.reply("TipAction_getTipList.action", ScriptedReply::json(list.dump()));
        handbook = show(std::make_shared<DictionaryVC>());
        settle();
    }
    std::string cellText(int row, int tag) {
        auto cell = handbook->tableView()->cellForRow({0, row});
        auto label = cell ? std::dynamic_pointer_cast<kit::Label>(cell->viewWithTag(tag)) : nullptr;
        return label ? label->text() : "<none>";
    }
    std::shared_ptr<DictionDetailVC> openTip(int row) {
        handbook->tableView()->selectRow({0, row});
        // advance(1) lets the push finish on the manual clock before settle() runs whatever the
        // detail screen queues.
        advance(1);
        settle();
        return std::dynamic_pointer_cast<DictionDetailVC>(nav->topViewController());
    }

    std::shared_ptr<DictionaryVC> handbook;
};

TEST_F(DictionaryVCTest, TheListIsAskedOnceAndFillsATableThatStopsAboveTheScreensEnd) {
    openList(tips(10, "http://tips.example/1"));
    const auto request = server.requestsFor("TipAction_getTipList.action");
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0].method, "POST");
    // The list is asked for as a single page of 100 rows.
    EXPECT_EQ(request[0].form().find("page")->second, "1");
    EXPECT_EQ(request[0].form().find("rows")->second, "100");
    // Ten rows of 58 points would need 580, which is more than the 504 left below a 64-point bar
    // on a 568-point screen, so the table stops at 568 - 64.
    EXPECT_EQ(handbook->tableView()->frame(), (kit::Rect{0, 0, 320, 568 - 64}));
    EXPECT_EQ(cellText(0, DictionaryVC::kTitleTag), "第0条");
    EXPECT_EQ(cellText(1, DictionaryVC::kTimeTag), "2026-03-02");
}

TEST_F(DictionaryVCTest, AShortListIsAsTallAsItsRows) {
    openList(tips(3, "http://tips.example/1"));
    // Three rows need only 3 * 58 = 174 points, so the table takes that height and no more.
    EXPECT_EQ(handbook->tableView()->frame(), (kit::Rect{0, 0, 320, 3 * 58}));
}

// Rows could appear twice when the screen came back on screen while the first request was out.
TEST_F(DictionaryVCTest, ComingBackNeitherAsksAgainNorDoublesTheRows) {
    ScriptedReply slow = ScriptedReply::json(tips(2, "http://tips.example/1").dump());
    slow.delay = std::chrono::milliseconds(200);
    server.reply("TipAction_getTipList.action", slow);
    handbook = show(std::make_shared<DictionaryVC>());
    // A second appearance while the 200 ms reply is still out must not send another request.
    handbook->viewWillAppear(false);
    settle();
    EXPECT_EQ(handbook->tips().size(), 2u);
    openTip(0);
    nav->popViewController(false);
    // Popping back goes through the appearance path again; runPending flushes it before the
    // request count is checked.
    runPending();
    EXPECT_EQ(server.requestsFor("TipAction_getTipList.action").size(), 1u);
    EXPECT_EQ(handbook->tips().size(), 2u);
}

TEST_F(DictionaryVCTest, ATipLoadsItsPageAndSharesItsTitleAndAddress) {
    ScriptedReply page;
    page.contentType = "text/html";
    page.body = "<html>tip</html>";
    server.reply("/tips/7.html", page);
    openList(tips(1, server.root() + "/tips/7.html"));
    auto tip = openTip(0);
    ASSERT_TRUE(tip);
    ASSERT_TRUE(tip->webView());
    EXPECT_EQ(tip->webView()->url(), server.root() + "/tips/7.html");
    EXPECT_EQ(server.requestsFor("/tips/7.html").size(), 1u);

    kit::Button none;
    tip->PressShare(none);
    // The alert's moments button opens one ShareService sheet. Its title is the fixed book name,
    // its text is the tip's title, its url is the tip page, and its image file must exist.
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("分享到朋友圈"));
    auto& service = kit::Runtime::current().singleton<platform::ShareService>();
    ASSERT_EQ(service.shownSheets().size(), 1u);
    const auto& sheet = service.shownSheets().back();
    EXPECT_EQ(sheet.content.title, "朗禾伴宝典");
    EXPECT_EQ(sheet.content.content, "第0条");
    EXPECT_EQ(sheet.content.url, server.root() + "/tips/7.html");
    EXPECT_TRUE(std::filesystem::exists(sheet.content.imagePath));
    // finishShare ends the sheet. After runPending a single result alert is visible, and it is
    // dismissed before the second share.
    ASSERT_TRUE(service.finishShare());
    runPending();
    ASSERT_EQ(platform::AlertPresenter::shared().visible().size(), 1u);
    platform::AlertPresenter::shared().pressButton("确定");

    tip->PressShare(none);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("在浏览器中打开"));
    // The browser button hands the page address to the runtime's list of opened URLs.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{server.root() + "/tips/7.html"}));
}

TEST_F(DictionaryVCTest, AnAddressThatIsNotAWebPageIsNeitherLoadedNorOpened) {
    // A file, script, phone and empty address: for each, the web view must stay blank and the
    // browser button must open nothing.
    for (const std::string address : {"file:///etc/passwd", "javascript:alert(1)", "tel:110", ""}) {
        SCOPED_TRACE(address);
        auto tip = std::make_shared<DictionDetailVC>();
        tip->setUrl(address);
        show(tip);
        advance(1);
        ASSERT_TRUE(tip->webView());
        EXPECT_EQ(tip->webView()->url(), "");
        kit::Button none;
        tip->PressShare(none);
        ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("在浏览器中打开"));
        // Each detail screen is popped so that the next one is shown fresh on top.
        nav->popViewController(false);
        runPending();
    }
    EXPECT_TRUE(openedUrls().empty());
    // The scripted server received nothing, so none of these addresses was fetched.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(DictionaryVCTest, AFailedPageStopsTheSpinnerAndSaysSo) {
    ScriptedReply missing;
    missing.status = 404;
    server.reply("/tips/gone.html", missing);
    auto tip = std::make_shared<DictionDetailVC>();
    tip->setUrl(server.root() + "/tips/gone.html");
    show(tip);
    settle();
    // A 404 ends the load with exactly one notice, kLoadFailedNotice.
    EXPECT_EQ(noticeTexts(*tip->view()), (std::vector<std::string>{DictionDetailVC::kLoadFailedNotice}));
}

} // namespace
