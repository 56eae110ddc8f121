/*
 * Tests KFCenterVC, a screen whose two-segment control switches between a table of contact rows
 * and a web view showing an FAQ page. The fixture signs a user in and fills AppSettings with an
 * FAQ server pointing at the test server, an account name, account QR text and a service
 * telephone. The rows and the page request depend on these settings, so a test changes them before
 * openCentre. rowTitles reads each cell's text label, grouped by section.
 */
#include "growth/KFCenterVC.h"

#include "growth/ServerVC.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/SegmentedControl.h"
#include "kit/TableView.h"
#include "kit/WebView.h"
#include "platform/PopupPresenter.h"
#include "platform/QrCodeReader.h"
#include "support/ScreenServerTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class KFCenterVCTest : public support::ScreenServerTest {
protected:
    KFCenterVCTest() {
        storeSignedIn({{{"sn", "SN-1"}, {"watchid", "W-77"}, {"watchphonenumber", "13900000000"}}});
        // No scheme in the address, only host, port and a trailing slash; the page is then
        // requested as /comm_problem.html.
        settings().faqServerUrl = "127.0.0.1:" + std::to_string(server.port()) + "/";
        settings().officialAccountName = "宝贝守护";
        settings().officialAccountQrText = "https://weixin.example/q/service";
        settings().serviceTelephone = "400-800 1234";
    }

    // The settings are a runtime singleton, so a screen opened later reads whatever a test wrote
    // here.
    static AppSettings& settings() { return kit::Runtime::current().singleton<AppSettings>(); }

    std::shared_ptr<KFCenterVC> openCentre() {
        centre = show(std::make_shared<KFCenterVC>());
        return centre;
    }

    // One inner list per section, e.g. two sections, holding one row and then two rows, when
    // everything is set.
    std::vector<std::vector<std::string>> rowTitles() {
        std::vector<std::vector<std::string>> titles;
        auto& table = centre->kfTableView();
        for (int section = 0; section < table.numberOfSections(); ++section) {
            titles.emplace_back();
            for (int row = 0; row < table.numberOfRows(section); ++row)
                titles.back().push_back(table.cellForRow({section, row})->textLabel().text());
        }
        return titles;
    }

    std::shared_ptr<KFCenterVC> centre;
};

TEST_F(KFCenterVCTest, RowsFollowTheSettingsThatAreThere) {
    const struct {
        const char* name;
        std::string accountName;
        std::string qrText;
        std::string telephone;
        std::vector<std::vector<std::string>> titles;
    } cases[] = {
        {"all set", "宝贝守护", "q", "10086", {{"微信公众号宝贝守护"}, {"在线客服", "客服电话"}}},
        // The account's row needs both its name and its code.
        {"no account name", "", "q", "10086", {{"在线客服", "客服电话"}}},
        {"no account code", "宝贝守护", "", "10086", {{"在线客服", "客服电话"}}},
        {"nothing set", "", "", "", {{"在线客服"}}},
        {"no number to dial", "", "", "客服热线", {{"在线客服"}}},
    };
    // A missing account name or account code drops the whole first section. A telephone holding no
    // digits drops the phone row, as the last case shows. Each case pops back and runs pending
    // work before the next open.
    for (const auto& c : cases) {
        settings().officialAccountName = c.accountName;
        settings().officialAccountQrText = c.qrText;
        settings().serviceTelephone = c.telephone;
        openCentre();
        EXPECT_EQ(rowTitles(), c.titles) << c.name;
        nav->popToRootViewController(false);
        runPending();
    }
}

TEST_F(KFCenterVCTest, TheOfficialAccountRowShowsTheAccountsOwnCodeNeverTheWatchs) {
    openCentre();
    centre->kfTableView().selectRow({0, 0});
    runPending();
    // Selecting row 0 of section 0 presents a popup card over the navigation view.
    const kit::ViewPtr popup = platform::PopupPresenter::shared().presented(*nav->view());
    ASSERT_TRUE(popup);
    std::shared_ptr<kit::ImageView> code;
    std::shared_ptr<kit::Button> cancel;
    for (const auto& view : popup->subviews()) {
        if (auto image = std::dynamic_pointer_cast<kit::ImageView>(view))
            code = image;
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->title() == "取 消")
            cancel = button;
    }
    ASSERT_TRUE(code && code->image());
    // The code image is decoded and must hold exactly the configured QR text.
    EXPECT_EQ(platform::QrCodeReader::read(*code->image()),
              (std::vector<std::string>{"https://weixin.example/q/service"}));

    // "取 消" closes the card with a fade.
    ASSERT_TRUE(cancel);
    cancel->sendActions(kit::ControlEvent::TouchUpInside);
    // Advancing by the popup's animation duration lets the fade finish, after which nothing is
    // presented.
    advance(platform::PopupPresenter::kAnimationDuration.count());
    EXPECT_FALSE(platform::PopupPresenter::shared().presented(*nav->view()));
}

// As the FAQ page does: a page that failed says so when its segment is shown, or comes on it.
TEST_F(KFCenterVCTest, TheFaqSegmentSaysWhenThePageFailed) {
    support::ScriptedReply missing;
    missing.status = 404;
    missing.body = "not here";
    // The page answers 404 with a body, which counts as a failed load.
    server.reply("/comm_problem.html", missing);
    openCentre();
    ASSERT_TRUE(waitForReplies(1));
    // Runs pending work on each check until the web view stops loading.
    ASSERT_TRUE(waitUntil([&] {
        runPending();
        return !centre->webView().isLoading();
    }));
    EXPECT_TRUE(noticeTexts(*centre->view()).empty()) << "the rows show: nothing to say yet";
    centre->segmentTitle().tapSegment(1);
    EXPECT_EQ(noticeTexts(*centre->view()), std::vector<std::string>{"页面加载失败，请稍后再试"});

    // No FAQ server at all fails the same way.
    nav->popToRootViewController(false);
    // With no FAQ server the failure notice appears at once when the segment is tapped, without
    // waiting for a load.
    settings().faqServerUrl.clear();
    openCentre();
    centre->segmentTitle().tapSegment(1);
    EXPECT_EQ(noticeTexts(*centre->view()), std::vector<std::string>{"页面加载失败，请稍后再试"});
}

TEST_F(KFCenterVCTest, TheTelephoneRowDialsTheNumberWithoutBlanksOrDashes) {
    openCentre();
    // Blanks and dashes are stripped: "400-800 1234" dials tel:4008001234.
    centre->kfTableView().selectRow({1, 1});
    runPending();
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"tel:4008001234"}));
}

TEST_F(KFCenterVCTest, TheChatRowPushesTheServiceChat) {
    openCentre();
    centre->kfTableView().selectRow({1, 0});
    // Advancing the clock lets the push complete before the top controller is checked.
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ServerVC>(nav->topViewController()));
}

TEST_F(KFCenterVCTest, TheSecondSegmentShowsTheFaqPageLoadedFromItsServer) {
    openCentre();
    ASSERT_TRUE(waitForReplies(1));
    // The page is requested as soon as the screen opens, while the web view stays hidden behind
    // segment 0.
    EXPECT_EQ(server.lastRequest().path, "/comm_problem.html");
    EXPECT_EQ(centre->webView().url(), server.root() + "/comm_problem.html");
    EXPECT_TRUE(centre->webView().isHidden());

    // Each segment shows its own view and hides the other; going back to segment 0 restores the
    // table with its two sections.
    centre->segmentTitle().tapSegment(1);
    EXPECT_FALSE(centre->webView().isHidden());
    EXPECT_TRUE(centre->kfTableView().isHidden());
    centre->segmentTitle().tapSegment(0);
    EXPECT_TRUE(centre->webView().isHidden());
    EXPECT_FALSE(centre->kfTableView().isHidden());
    EXPECT_EQ(rowTitles().size(), 2u);
}

} // namespace
