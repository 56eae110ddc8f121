/*
 * Checks how FuncPublic::SharedToInfo builds a share sheet and when it runs the screen's success
 * action. It uses a manual runtime whose posted work only runs on runPending. Each test shares
 * through the share helper, then drives the platform ShareService as a user would, by finishing,
 * failing or cancelling the sheet it recorded. The fixture installs AppSettings with a redirect
 * address before any share, because an empty link falls back to that address.
 */
#include "common/AppSettings.h"
#include "common/FuncPublic.h"
#include "kit/ViewController.h"
#include "platform/ShareService.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

// The text the sheet falls back to when the content passed in is empty.
constexpr const char* kDefaultText = "我为我家宝贝配备了朗禾伴智能儿童手表，全方位呵护他/她的安全！";

class FuncPublicShareTest : public support::ManualRuntimeTest {
protected:
    FuncPublicShareTest() {
        AppSettings settings;
        settings.weiboRedirectUrl = "http://download.example/app";
        runtime.install(std::make_shared<AppSettings>(settings));
    }

    void share(const std::string& content, const std::string& link) {
        // Title and image path are fixed, so tests vary only content and link. Each success the
        // helper reports increments successes.
        FuncPublic::SharedToInfo(*screen, "朗禾伴宝典", content, "/docs/savedImage.png", link,
                                 [this] { ++successes; });
    }
    platform::ShareService& service() { return runtime.singleton<platform::ShareService>(); }

    // Held as a shared pointer so a test can release the screen before the posted work runs.
    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    int successes = 0;
};

TEST_F(FuncPublicShareTest, SheetCarriesTheContentTheServiceUnitsAndTheOptionsInOrder) {
    share("宝宝的第一步", "http://tips.example/7");
    ASSERT_TRUE(service().isSheetShowing());
    ASSERT_EQ(service().shownSheets().size(), 1u);
    const platform::ShareSheet& sheet = service().shownSheets().back();
    EXPECT_EQ(sheet.content.content, "宝宝的第一步");
    EXPECT_EQ(sheet.content.defaultContent, kDefaultText);
    EXPECT_EQ(sheet.content.imagePath, "/docs/savedImage.png");
    EXPECT_EQ(sheet.content.title, "朗禾伴宝典");
    EXPECT_EQ(sheet.content.url, "http://tips.example/7");
    EXPECT_EQ(sheet.content.description, "朗禾伴苹果客户端分享内容");
    EXPECT_EQ(sheet.content.mediaType, 2);

    // Four per-service units are expected in this order, each repeating the title and url. Only
    // the timeline unit sets a media type, 3; the rest leave it unset.
    ASSERT_EQ(sheet.units.size(), 4u);
    const std::vector<std::string> unitServices{sheet.units[0].service, sheet.units[1].service,
                                                sheet.units[2].service, sheet.units[3].service};
    EXPECT_EQ(unitServices, (std::vector<std::string>{"QZone", "WeChatSession", "WeChatTimeline", "QQ"}));
    for (const auto& unit : sheet.units) {
        EXPECT_EQ(unit.title, "朗禾伴宝典") << unit.service;
        EXPECT_EQ(unit.url, "http://tips.example/7") << unit.service;
        EXPECT_EQ(unit.mediaType, unit.service == "WeChatTimeline" ? std::optional<int>(3) : std::nullopt);
    }
    EXPECT_TRUE(sheet.authorization.autoAuthorize);
    EXPECT_EQ(sheet.authorization.viewStyle, 2);
    EXPECT_EQ(sheet.authorization.followOfficialAccountOn,
              (std::vector<std::string>{"SinaWeibo", "TencentWeibo"}));
    EXPECT_EQ(sheet.title, "内容分享");
    // The list of services offered on the sheet is separate from the units and has its own order.
    EXPECT_EQ(sheet.services, (std::vector<std::string>{"SinaWeibo", "TencentWeibo", "QZone", "QQ",
                                                        "WeChatTimeline", "WeChatSession"}));
    EXPECT_TRUE(sheet.statusBarTips);
}

TEST_F(FuncPublicShareTest, EmptyContentAndLinkTakeTheDefaultTextAndTheDownloadPage) {
    // Empty content and an empty link both fall back. The text becomes kDefaultText, and the link,
    // in the content and in each unit, becomes the installed redirect address.
    share("", "");
    const platform::ShareSheet& sheet = service().shownSheets().back();
    EXPECT_EQ(sheet.content.content, kDefaultText);
    EXPECT_EQ(sheet.content.url, "http://download.example/app");
    EXPECT_EQ(sheet.units[0].url, "http://download.example/app");
}

TEST_F(FuncPublicShareTest, SuccessRunsTheScreensActionOnTheNextTurnOfTheLoop) {
    share("", "");
    // finishShare closes the sheet, but the action is posted rather than run inside the service
    // callback. So successes stays 0 until runPending, and a second runPending does not repeat it.
    ASSERT_TRUE(service().finishShare());
    EXPECT_FALSE(service().isSheetShowing());
    EXPECT_EQ(successes, 0) << "not from inside the share service's callback";
    runPending();
    EXPECT_EQ(successes, 1);
    runPending();
    EXPECT_EQ(successes, 1);
}

TEST_F(FuncPublicShareTest, FailureAndCancelRunNothing) {
    share("", "");
    // A failed share and a cancelled share both close their sheet without posting the action, so
    // finishShare afterwards has nothing to finish.
    ASSERT_TRUE(service().failShare(-22003, "尚未授权"));
    share("", "");
    ASSERT_TRUE(service().cancelShare());
    runPending();
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(service().finishShare()) << "no sheet is showing";
}

TEST_F(FuncPublicShareTest, ActionIsDroppedWhenTheScreenIsGoneBeforeItRuns) {
    share("", "");
    service().finishShare();
    // Releasing the only owner of the screen between the success and the next loop turn means the
    // posted action adds nothing.
    screen.reset();
    runPending();
    EXPECT_EQ(successes, 0);
}

TEST_F(FuncPublicShareTest, ANewSheetCancelsTheOneOnScreen) {
    share("first", "");
    // Showing a second sheet cancels the first, so both are recorded but only one finish, and so
    // one success, remains possible.
    share("second", "");
    EXPECT_EQ(service().shownSheets().size(), 2u);
    ASSERT_TRUE(service().finishShare());
    runPending();
    EXPECT_EQ(successes, 1) << "only the second share ended with success";
    EXPECT_FALSE(service().isSheetShowing());
}

} // namespace
