/*
 * Exercises the baby-profile screen against a scripted server: loading details into rows, editing
 * them with popups and wheels, saving, changing the head image, showing the QR card and unbinding
 * a watch. The fixture records each post of four notification names in order. openProfile scripts
 * the details reply, shows a new screen and waits for that reply, then keeps the screen in profile
 * for the row, footer, wheel and popup helpers. Stored records are checked through the
 * "userWatchs0" current-watch entry and indexed "copy_userWatchs" entries, so a save or upload
 * must touch only the copy whose watchid matches.
 */
#include "account/PersonVC.h"

#include "account/QR_ImageVC.h"
#include "account/fixnameVC.h"
#include "common/AppDelegate.h"
#include "common/FuncPublic.h"
#include "common/MBBase64.h"
#include "common/RecordStore.h"
#include "kit/Button.h"
#include "kit/PickerView.h"
#include "kit/Runtime.h"
#include "platform/AlertPresenter.h"
#include "platform/PopupPresenter.h"
#include "platform/PushClient.h"
#include "support/DrawnGlyphs.h"
#include "support/FileWriteCounter.h"
#include "support/ScreenServerTest.h"
#include "support/WheelFinger.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;
using Form = std::multimap<std::string, std::string>;

constexpr const char* kDetails =
    R"({"badynick":"小明","badybirthday":"2015-01-02","badysex":"男","badyheight":120,"badyweight":"25"})";

kit::Json watch(const std::string& watchid, const std::string& nick, const std::string& usertype = "1") {
    return {{"sn", "SN-" + watchid}, {"watchid", watchid}, {"badynick", nick}, {"usertype", usertype}};
}

class PersonVCTest : public support::ScreenServerTest {
protected:
    PersonVCTest() {
        // Names are recorded rather than counted so tests can check both which notifications were
        // posted and their order; the tokens are kept for the fixture's whole life.
        for (const char* name : {"SetService", "CancelService", "GotoRoot", "refreshHeadImage"})
            tokens.push_back(runtime.notificationCenter().addObserver(
                name, [this, name](const auto&) { posted.push_back(name); }));
    }

    // The profile of the current watch, its details arrived.
    std::shared_ptr<PersonVC> openProfile(const char* details = kDetails) {
        server.reply("UserAction_getBadyInfoByWatchid.action", ScriptedReply::json(details));
        // Counting from the current total lets openProfile be called again inside a loop after
        // earlier screens have already made requests.
        const std::size_t before = server.requestCount();
        profile = show(std::make_shared<PersonVC>());
        EXPECT_TRUE(waitForReplies(before + 1));
        return profile;
    }

    void tapRow(int section, int row) {
        ASSERT_TRUE(profile->detailsTable());
        // A failed ASSERT here returns only from this helper, and the calling test carries on.
        profile->detailsTable()->selectRow({section, row});
    }

    std::shared_ptr<kit::Button> footerButton(const std::string& title) {
        // Only the footer's direct subviews are searched; a null result is how tests see that a
        // button is absent.
        for (const auto& subview : profile->detailsTable()->tableFooterView()->subviews()) {
            auto button = std::dynamic_pointer_cast<kit::Button>(subview);
            if (button && button->title() == title)
                return button;
        }
        return nullptr;
    }

    kit::PickerView* wheel() {
        // Returns the first picker among the profile view's direct subviews, or null when none has
        // been added.
        for (const auto& subview : profile->view()->subviews())
            if (auto* picker = dynamic_cast<kit::PickerView*>(subview.get()))
                return picker;
        return nullptr;
    }

    // Null when nothing is presented over the navigation view.
    kit::ViewPtr popup() { return platform::PopupPresenter::shared().presented(*nav->view()); }

    std::shared_ptr<PersonVC> profile;
    std::vector<std::string> posted;
    std::vector<kit::ObserverToken> tokens;
};

TEST_F(PersonVCTest, DetailsOfTheCurrentWatchFillTheRows) {
    storeSignedIn({watch("7", "宝贝")});
    struct Case {
        const char* reply;
        std::vector<std::string> rows; // nickname, birthday, sex, height, weight
    };
    const Case cases[] = {
        {kDetails, {"小明", "2015-01-02", "男", "120厘米", "25公斤"}},
        {R"({"badynick":null,"badysex":1,"badyheight":null})", {"", "", "1", "", ""}},
    };
    for (const auto& [reply, rows] : cases) {
        SCOPED_TRACE(reply);
        openProfile(reply);
        // The details request names only the current watch.
        EXPECT_EQ(server.lastRequest().form(), (Form{{"watchid", "7"}}));
        EXPECT_EQ((std::vector<std::string>{
                      profile->rowValue(PersonVC::kNicknameTag), profile->rowValue(PersonVC::kBirthdayTag),
                      profile->rowValue(PersonVC::kSexTag), profile->rowValue(PersonVC::kHeightTag),
                      profile->rowValue(PersonVC::kWeightTag)}),
                  rows);
        // Each case opens a new screen from the root.
        nav->popToRootViewController(false);
    }
}

// A nickname longer than its row is cut on one line after the row's title, its emoji on that line too.
TEST_F(PersonVCTest, ALongNicknameIsCutOnOneLineAfterItsTitle) {
    storeSignedIn({watch("7", "宝贝")});
    openProfile(R"({"badynick":"长长的宝贝名字一二三四五六七🐯🌟"})");
    profile->detailsTable()->layoutIfNeeded();
    // Row 1 of section 0 holds the nickname; the layout pass above makes the cell exist.
    const auto cell = profile->detailsTable()->cellForRow({0, 1});
    ASSERT_TRUE(cell);
    auto* nickname = dynamic_cast<kit::Label*>(cell->viewWithTag(PersonVC::kNicknameTag).get());
    kit::Label* title = nullptr;
    for (const auto& view : cell->contentView().subviews())
        if (auto* label = dynamic_cast<kit::Label*>(view.get()); label && label->text() == "宝贝昵称")
            title = label;
    ASSERT_TRUE(nickname && title);
    EXPECT_FALSE(support::glyphsMeet(*title, *nickname));
    // A drawn height under 1.5 point sizes means the glyphs fit on a single line.
    EXPECT_LT(support::drawnGlyphs(*nickname).height, 1.5 * nickname->font().pointSize());
}

TEST_F(PersonVCTest, ARefusalIsNoDetailsAndNoSaveCanSendIt) {
    storeSignedIn({watch("7", "宝贝")});
    // A refused object and a bare JSON array are both read as no details.
    for (const char* reply : {R"({"success":false,"msg":"无权查看"})", "[1,2]"}) {
        SCOPED_TRACE(reply);
        openProfile(reply);
        EXPECT_FALSE(profile->detailsTable());
        nav->popToRootViewController(false);
    }
    // The array reply, opened last, carries no message to show.
    EXPECT_EQ(noticeTexts(*profile->view()), std::vector<std::string>{}) << "the last had no message";
    openProfile(R"({"success":false,"msg":"无权查看"})");
    EXPECT_EQ(noticeTexts(*profile->view()), std::vector<std::string>{"无权查看"});
    // Coming on screen again asks again, until details build the table.
    server.reply("UserAction_getBadyInfoByWatchid.action", ScriptedReply::json(kDetails));
    const std::size_t before = server.requestCount();
    // Calling viewWillAppear directly repeats what coming back on screen does, so a new details
    // request is expected.
    profile->viewWillAppear(false);
    ASSERT_TRUE(waitForReplies(before + 1));
    EXPECT_TRUE(profile->detailsTable());
}

TEST_F(PersonVCTest, SaveSendsTheRowsAsEditedAndStoresTheNickname) {
    // Two watches with one nickname: the save must touch only the current one's copy.
    storeSignedIn({watch("8", "宝贝"), watch("7", "宝贝")});
    // Watch 7 is stored as the current watch although it is second in the list, so index 1 holds
    // its copy.
    FuncPublic::SaveDictionary(watch("7", "宝贝"), "userWatchs0");
    openProfile();
    tapRow(1, 2);
    kit::PickerView* picker = wheel();
    ASSERT_TRUE(picker);
    // Row 60 of the first component, counted from a wheel that starts at 60 centimetres.
    support::turnToRow(*picker, 60, 0); // 60 + 60 = 120
    profile->done();
    // An edited height is shown with a space before the unit, unlike the loaded "120厘米".
    EXPECT_EQ(profile->rowValue(PersonVC::kHeightTag), "120 厘米");
    tapRow(1, 1);
    // The same picker is turned for the sex row, so the screen reuses one wheel; row 1 gives the
    // "女" sent below.
    support::turnToRow(*picker, 1, 0);
    profile->done();
    tapRow(0, 1);
    auto nameField =
        std::dynamic_pointer_cast<kit::TextField>(popup()->viewWithTag(fixnameVC::kNameFieldTag));
    ASSERT_TRUE(nameField);
    EXPECT_EQ(nameField->text(), "小明");
    // The ampersand and equals sign check that the form keeps them inside one value.
    nameField->setText("小&明=2");
    for (const auto& subview : popup()->subviews())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(subview);
            button && button->title() == "确 定")
            button->tap();
    EXPECT_EQ(profile->rowValue(PersonVC::kNicknameTag), "小&明=2");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0")["badynick"], "宝贝")
        << "nothing stored before saving";
    // Only the details request so far: edits stay on screen until they are saved.
    EXPECT_EQ(server.requestCount(), 1u);

    server.reply("UserAction_updateBadyInfo.action",
                 ScriptedReply::json(R"({"success":1,"msg":"保存成功"})"));
    footerButton("保存修改")->tap();
    // Two replies: the details and the save.
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(server.lastRequest().action, "UserAction_updateBadyInfo.action");
    EXPECT_EQ(server.lastRequest().form(), (Form{{"badynick", "小&明=2"},
                                                 {"badybirthday", "2015-01-02"},
                                                 {"badysex", "女"},
                                                 {"badyheight", "120"},
                                                 {"badyweight", "25"},
                                                 {"watchid", "7"}}));
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0")["badynick"], "小&明=2");
    // copy_userWatchs1 is watch 7's copy; watch 8's copy at index 0 keeps its nickname although
    // both shared "宝贝", so the match is by watchid.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs1")["badynick"], "小&明=2");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs0")["badynick"], "宝贝");
    EXPECT_EQ(noticeTexts(*profile->view()), std::vector<std::string>{"保存成功"});
}

TEST_F(PersonVCTest, MissingMeasuresAreSentEmpty) {
    storeSignedIn({watch("7", "宝贝")});
    openProfile(R"({"badynick":"小明","badybirthday":"2015-01-02","badysex":"男"})");
    footerButton("保存修改")->tap();
    ASSERT_TRUE(waitForReplies(2));
    const auto form = server.lastRequest().form();
    // Measures missing from the details are sent as empty strings, not left out.
    EXPECT_EQ(form.find("badyheight")->second, "");
    EXPECT_EQ(form.find("badyweight")->second, "");
}

TEST_F(PersonVCTest, AMemberOnlySeesTheQrCard) {
    // The member pass runs first, and each pass stores its own signed-in state before opening.
    for (const std::string usertype : {"2", "1"}) {
        SCOPED_TRACE("usertype " + usertype);
        storeSignedIn({watch("7", "宝贝", usertype)});
        openProfile();
        const bool administrator = usertype == "1";
        // Only an administrator (usertype "1") gets the save button; both kinds of user see the
        // unbind button.
        EXPECT_EQ(footerButton("保存修改") != nullptr, administrator);
        EXPECT_TRUE(footerButton("解除绑定"));
        if (!administrator) {
            // For a member, each of these rows must open no popup, no visible wheel and no alert.
            for (const auto& [section, row] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}) {
                tapRow(section, row);
                EXPECT_FALSE(popup());
                EXPECT_FALSE(wheel() && wheel()->isVisible());
                EXPECT_TRUE(platform::AlertPresenter::shared().visible().empty());
            }
        }
        // Row 2 of section 0 opens the QR card for everyone, sized by QR_ImageVC's constants.
        tapRow(0, 2);
        ASSERT_TRUE(popup());
        EXPECT_EQ(popup()->frame().size(), (kit::Size{QR_ImageVC::kWidth, QR_ImageVC::kHeight}));
        for (const auto& subview : popup()->subviews())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(subview);
                button && button->title() == "取 消")
                button->tap();
        // The popup is checked after a second has passed, which gives the dismissal time to run.
        advance(1);
        EXPECT_FALSE(popup()) << "the profile dismissed the card";
        nav->popToRootViewController(false);
    }
}

TEST_F(PersonVCTest, NewHeadImageIsUploadedAsJpegAndStoredForTheCurrentWatch) {
    storeSignedIn({watch("8", "宝贝"), watch("7", "宝贝")});
    FuncPublic::SaveDictionary(watch("7", "宝贝"), "userWatchs0");
    openProfile();
    // A 40 by 40 solid image, so the decoded width shows it was not rescaled.
    const auto picked = kit::Image::filled(kit::Color::rgb(200, 40, 40), {40, 40});
    server.reply("UserAction_updateBadyIcon.action",
                 ScriptedReply::json(R"({"success":1,"msg":"ok","obj":"/new.jpg"})"));
    profile->GetImage(picked);
    ASSERT_TRUE(waitForReplies(2));
    const auto form = server.lastRequest().form();
    EXPECT_EQ(form.find("watchid")->second, "7");
    // The icon travels base64-encoded in the badyicon field.
    const auto jpeg = MBBase64::dataWithBase64EncodedString(form.find("badyicon")->second);
    ASSERT_TRUE(jpeg);
    ASSERT_GE(jpeg->size(), 2u);
    EXPECT_EQ(jpeg->substr(0, 2), "\xFF\xD8") << "a JPEG";
    const auto decoded =
        kit::Image::decode(std::span(reinterpret_cast<const std::uint8_t*>(jpeg->data()), jpeg->size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 40);
    // The server's obj path is stored for the current watch and for its index-1 copy, never for
    // watch 8.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0")["badyicon"], "/new.jpg");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs1")["badyicon"], "/new.jpg");
    EXPECT_FALSE(FuncPublic::GetDefaultInfo("copy_userWatchs0").contains("badyicon"));
    // Only refreshHeadImage is posted, and only once.
    EXPECT_EQ(posted, std::vector<std::string>{"refreshHeadImage"});
}

TEST_F(PersonVCTest, RefusedHeadImagePutsThePreviousOneBack) {
    storeSignedIn({watch("7", "宝贝")});
    openProfile();
    profile->detailsTable()->layoutIfNeeded();
    auto header = profile->detailsTable()->cellForRow({0, 0});
    ASSERT_TRUE(header);
    // The header's image view is the last subview of cell (0, 0).
    auto headerView = std::dynamic_pointer_cast<kit::ImageView>(header->contentView().subviews().back());
    ASSERT_TRUE(headerView);
    const auto before = headerView->image();
    server.reply("UserAction_updateBadyIcon.action",
                 ScriptedReply::json(R"({"success":0,"msg":"图片太大"})"));
    profile->GetImage(kit::Image::filled(kit::Color::black(), {10, 10}));
    ASSERT_TRUE(waitForReplies(2));
    // The image shown before the pick is put back after the refusal.
    EXPECT_EQ(headerView->image(), before);
    EXPECT_FALSE(FuncPublic::GetDefaultInfo("userWatchs0").contains("badyicon"));
    EXPECT_EQ(noticeTexts(*profile->view()), std::vector<std::string>{"图片太大"});
    EXPECT_TRUE(posted.empty());
}

TEST_F(PersonVCTest, LeavingAWatchRewritesTheStoredList) {
    struct Case {
        const char* name;
        std::vector<kit::Json> watches; // the first is current
        const char* reply;
        std::vector<std::string> remainingSns;
        std::string current; // its sn, "" for none
        std::string count;
        std::vector<std::string> posted;
        int writes; // of the preferences file
    };
    // When one watch remains it becomes current and SetService is posted; when none remains
    // CancelService is posted; a refusal changes nothing and writes no preferences; the
    // same-nickname case shows that removal goes by watchid.
    const Case cases[] = {
        {"two watches",
         {watch("7", "甲"), watch("8", "乙")},
         R"({"success":1})",
         {"SN-8"},
         "SN-8",
         "1",
         {"SetService", "GotoRoot"},
         1},
        {"one watch", {watch("7", "甲")}, R"({"success":1})", {}, "", "0", {"CancelService", "GotoRoot"}, 1},
        {"refused",
         {watch("7", "甲"), watch("8", "乙")},
         R"({"success":0,"msg":"不能解绑"})",
         {"SN-7", "SN-8"},
         "SN-7",
         "2",
         {},
         0},
        {"same nickname",
         {watch("7", "宝贝"), watch("8", "宝贝")},
         R"({"success":1})",
         {"SN-8"},
         "SN-8",
         "1",
         {"SetService", "GotoRoot"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // posted collects across cases, so it is cleared each time.
        posted.clear();
        storeSignedIn(c.watches);
        openProfile();
        server.reply("UserAction_removeCommUser.action", ScriptedReply::json(c.reply));
        const std::size_t before = server.requestCount();
        // Counts writes of the preferences file from this point on, so the details load is
        // excluded and a success must write exactly once.
        support::FileWriteCounter preferences(kit::Runtime::current().userDefaults().path());
        footerButton("解除绑定")->tap();
        ASSERT_TRUE(waitForReplies(before + 1));
        // The signed-in user and the first, current watch.
        EXPECT_EQ(server.lastRequest().form(), (Form{{"userid", "u1"}, {"watchid", "7"}}));
        EXPECT_EQ(preferences.writes(), c.writes);
        std::vector<std::string> sns;
        for (const auto& record : RecordStore::storedWatches())
            sns.push_back(FuncPublic::IsNull(record, "sn"));
        EXPECT_EQ(sns, c.remainingSns);
        // With no watch left, the current entry's sn reads as "".
        EXPECT_EQ(FuncPublic::IsNull(FuncPublic::GetDefaultInfo("userWatchs0"), "sn"), c.current);
        // The watch count is stored as a string.
        EXPECT_EQ(FuncPublic::GetDefaultInfo("watchCount"), c.count);
        EXPECT_EQ(posted, c.posted);
        if (std::string(c.name) == "refused") {
            EXPECT_EQ(noticeTexts(*profile->view()), std::vector<std::string>{"不能解绑"});
        }
        nav->popToRootViewController(false);
    }
}

TEST_F(PersonVCTest, AfterLeavingTheLastWatchTheNextLaunchRegistersNoTagOfIt) {
    storeSignedIn({watch("7", "甲")}, "");
    openProfile();
    server.reply("UserAction_removeCommUser.action", ScriptedReply::json(R"({"success":1})"));
    footerButton("解除绑定")->tap();
    ASSERT_TRUE(waitForReplies(2));
    // A fresh AppDelegate launch reads whatever the unbind left in storage.
    kit::Application::shared().setDelegate(std::make_shared<AppDelegate>());
    ASSERT_TRUE(kit::Application::shared().launch());
    runPending();
    const auto& calls = platform::PushClient::shared().tagsAliasCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().tags, std::set<std::string>{}) << "the user stays signed in, with no watch";
    // The alias still carries the signed-in number.
    EXPECT_EQ(calls.front().alias, "13800000000");
}

} // namespace
