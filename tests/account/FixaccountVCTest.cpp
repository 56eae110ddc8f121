/*
 * Tests the account screen. The fixture signs in with no watches and stores the nickname "老王" in
 * the "user" record. openAccount shows the screen and lays out its table so row 1, the nickname
 * row, has a cell. The tests cover the nickname pop-up, which writes the separate "nickname" key
 * at once but changes the "user" record only when the server accepts. They also cover a picked
 * head image, which is shown at once, sent as Base64 JPEG, and kept or put back by the reply.
 */
#include "account/fixaccountVC.h"

#include "BindingScreenTest.h"
#include "account/fixnameVC.h"
#include "common/MBBase64.h"
#include "kit/Label.h"
#include "kit/TableViewCell.h"
#include "platform/PopupPresenter.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using support::ScriptedReply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class FixaccountVCTest : public account_test::BindingScreenTest {
protected:
    FixaccountVCTest() {
        storeSignedIn({});
        // Writes the entry into the stored "user" record, which is where stored("user",
        // "nickname") reads it.
        FuncPublic::ChangeLoaclDic("user", "nickname", "老王");
    }

    std::shared_ptr<fixaccountVC> openAccount() {
        account = show(std::make_shared<fixaccountVC>());
        account->accountTable()->layoutIfNeeded();
        return account;
    }

    // "(none)" marks a missing cell or label, so it cannot be mistaken for an empty name.
    std::string shownNickname() {
        account->accountTable()->layoutIfNeeded();
        const auto cell = account->accountTable()->cellForRow({0, 1});
        const auto label = cell ? std::dynamic_pointer_cast<kit::Label>(
                                      cell->contentView().viewWithTag(fixaccountVC::kNicknameTag))
                                : nullptr;
        return label ? label->text() : "(none)";
    }

    // Opens the nickname pop-up, types the name and confirms it.
    void rename(const std::string& name) {
        // Row 1 opens the pop-up over the navigation controller's view. Its confirm button's title
        // has one space.
        account->accountTable()->selectRow({0, 1});
        const auto popup = platform::PopupPresenter::shared().presented(*nav->view());
        ASSERT_TRUE(popup);
        auto field = std::dynamic_pointer_cast<kit::TextField>(popup->viewWithTag(fixnameVC::kNameFieldTag));
        ASSERT_TRUE(field);
        field->setText(name);
        button(*popup, "确 定")->tap();
    }

    std::shared_ptr<fixaccountVC> account;
};

TEST_F(FixaccountVCTest, TheRowsShowTheStoredUser) {
    openAccount();
    EXPECT_EQ(shownNickname(), "老王");
    // With no "iconurl" stored, the bundle's picture is shown.
    EXPECT_EQ(account->headImage()->image()->name(), "avatar_boy") << "no \"iconurl\": the bundle's picture";
    account->accountTable()->selectRow({0, 1});
    const auto popup = platform::PopupPresenter::shared().presented(*nav->view());
    ASSERT_TRUE(popup);
    EXPECT_EQ(std::dynamic_pointer_cast<kit::TextField>(popup->viewWithTag(fixnameVC::kNameFieldTag))->text(),
              "老王");
    // Cancel closes the pop-up after the animation and sends nothing.
    button(*popup, "取 消")->tap();
    advance(1);
    EXPECT_FALSE(platform::PopupPresenter::shared().presented(*nav->view()));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(FixaccountVCTest, TheNicknameSentIsStoredOnceAccepted) {
    openAccount();
    // Replies are used in order: the first rename is accepted, and the second never gets an
    // answer.
    server.reply("UserAction_updateUserNickname.action", ScriptedReply::json(R"({"success":1,"msg":"ok"})"));
    server.reply("UserAction_updateUserNickname.action", ScriptedReply::silence());
    rename("小&王");
    // The "nickname" key is written when the name is confirmed, before any reply.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("nickname"), "小&王") << "kept at once";
    ASSERT_TRUE(server.waitForRequests(1));
    advance(1);
    // A second name is confirmed before the first one's reply is in.
    rename("大王");
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requests()[0].formInOrder(), (Pairs{{"userid", "u1"}, {"nickname", "小&王"}}));
    ASSERT_TRUE(waitUntil([&] { return !noticeTexts(*account->view()).empty(); }));
    // The accepted reply stores the name its own request sent, not the newer "大王" typed since.
    EXPECT_EQ(stored("user", "nickname"), "小&王") << "the name that request sent";
    EXPECT_EQ(shownNickname(), "小&王");
    // The key still holds the last name confirmed. The record and the key diverge.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("nickname"), "大王");
    EXPECT_EQ(noticeTexts(*account->view()), std::vector<std::string>{"修改用户昵称成功！"});
}

TEST_F(FixaccountVCTest, ARefusedNicknameKeepsTheStoredOne) {
    openAccount();
    server.reply("UserAction_updateUserNickname.action",
                 ScriptedReply::json(R"({"success":0,"msg":"昵称已被使用"})"));
    rename("小王");
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(stored("user", "nickname"), "老王");
    EXPECT_EQ(shownNickname(), "老王");
    // A refusal leaves the record and the row as they were, but the key already holds the refused
    // name.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("nickname"), "小王");
    EXPECT_EQ(noticeTexts(*account->view()), std::vector<std::string>{"昵称已被使用"});
}

// An accepted picture stays shown, whether or not the reply names where the server keeps it; a refused
// one gives way to the picture shown before.
TEST_F(FixaccountVCTest, AHeadImageIsSentAndStoredOrPutBack) {
    struct Case {
        const char* reply;
        bool accepted;
        std::string notice;
        std::string storedPath;
    };
    // Four replies. A refusal puts back the previous picture, and an acceptance keeps the picked
    // one. Only a string "obj" is stored as "iconurl"; a missing or null "obj" leaves it empty.
    for (const auto& [reply, accepted, notice, storedPath] :
         {Case{R"({"success":0,"msg":"图片太大"})", false, "图片太大", ""},
          Case{R"({"success":1,"msg":"上传成功"})", true, "上传成功", ""},
          Case{R"({"success":true,"msg":"ok","obj":null})", true, "ok", ""},
          Case{R"({"success":1,"msg":"上传成功","obj":"/u/1.jpg"})", true, "上传成功", "/u/1.jpg"}}) {
        SCOPED_TRACE(reply);
        server.reply("UserAction_updateUserIcon.action", ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        // Each case shows a fresh screen, so "previous" is the picture that screen started with.
        openAccount();
        const auto previous = account->headImage()->image();
        const auto picked = kit::Image::filled(kit::Color::rgb(10, 120, 200), {24, 24});
        account->GetImage(picked);
        EXPECT_EQ(account->headImage()->image(), picked) << "shown at once";
        ASSERT_TRUE(waitForReplies(before + 1));
        const auto sent = server.lastRequest().formInOrder();
        // Two fields: userid, then the picture as Base64 text that must decode to JPEG bytes.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"userid", "u1"}));
        const auto jpeg = MBBase64::dataWithBase64EncodedString(sent[1].second);
        ASSERT_TRUE(jpeg);
        EXPECT_EQ(jpeg->substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(account->headImage()->image(), accepted ? picked : previous);
        EXPECT_EQ(stored("user", "iconurl"), storedPath);
        EXPECT_EQ(noticeTexts(*account->view()), std::vector<std::string>{notice});
        nav->popToRootViewController(false);
    }
}

// The stored head image, still on its way when a new one is picked, does not replace the picked one.
TEST_F(FixaccountVCTest, APickedHeadImageStaysWhenTheStoredOneArrivesLate) {
    // The stored picture path makes the screen download "old.png", which the server answers only
    // after 300 ms.
    FuncPublic::ChangeLoaclDic("user", "iconurl", "u/old.png");
    ScriptedReply old;
    const auto png = kit::Image::filled(kit::Color::rgb(200, 0, 0), {8, 8})->encodePng();
    old.body.assign(png.begin(), png.end());
    old.contentType = "image/png";
    old.delay = std::chrono::milliseconds(300);
    server.reply("old.png", old);
    server.reply("UserAction_updateUserIcon.action",
                 ScriptedReply::json(R"({"success":1,"msg":"上传成功","obj":"u/new.jpg"})"));
    openAccount();
    // The disk cache is asked on the picture worker first; the loop starts the download after it.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() >= 1; }));
    const auto picked = kit::Image::filled(kit::Color::rgb(10, 120, 200), {24, 24});
    account->GetImage(picked);
    // Two replies: the late old picture and the accepted upload. Neither may replace the picked
    // picture.
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(account->headImage()->image(), picked);
    EXPECT_EQ(stored("user", "iconurl"), "u/new.jpg");
}

} // namespace
