/*
 * Tests the screen that lists a watch's family members. openFamily scripts the member list and
 * waits for its reply, and the user's own row, the administrator badge and the add-person button
 * follow from the user's role in that list. Tests read rows through the table's cells and tap rows
 * to raise the action sheet. They then press sheet and alert buttons through AlertPresenter and
 * check the removal, hand-over and sign-in requests, the notices, dialed tel: URLs and stored
 * records. When a list shows the user in a role other than the stored watch's usertype, the screen
 * signs in again and rewrites the stored records.
 */
#include "account/familyVC.h"

#include "BindingScreenTest.h"
#include "account/AddNewPartner.h"
#include "common/UINavigationBarCategory.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/TableViewCell.h"
#include "support/FileWriteCounter.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using account_test::watchRecord;
using support::ScriptedReply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The signed-in user ("u1") is the administrator; "u2" and "u3" are members, "u3" sent with a number id.
constexpr const char* kMembers = R"([
    {"userid":"u1","usertype":1,"mobilenumber":"13800000000","relationship":"爸爸"},
    {"userid":"u2","usertype":"2","mobilenumber":"13900000002","relationship":"妈妈"},
    {"userid":3,"usertype":2,"mobilenumber":"139-0000-0003","relationship":"奶奶"}])";

// The fixture signs in with watch "7", where the user is type "1", and watch "8", where the user
// is type "2". The list is asked for watch "7" unless a test stores another watch as userWatchs0.
class FamilyVCTest : public account_test::BindingScreenTest {
protected:
    FamilyVCTest() { storeSignedIn({watchRecord("7", "小明"), watchRecord("8", "小红", "2")}); }

    // The screen, once the list it asks for has arrived.
    std::shared_ptr<familyVC> openFamily(const std::string& members = kMembers) {
        // Scripts the reply before showing, because the screen asks for the list as it appears.
        // Counting first makes the wait cover exactly that one new reply.
        server.reply("UserAction_getFamilyMembers.action", ScriptedReply::json(members));
        const std::size_t before = server.requestCount();
        family = show(std::make_shared<familyVC>());
        EXPECT_TRUE(waitForReplies(before + 1));
        return family;
    }

    // The texts of a row's labels, in order.
    std::vector<std::string> rowTexts(int row) {
        // Lays out first so cellForRow returns a cell. An empty result means the row has no cell.
        family->memberTable()->layoutIfNeeded();
        std::vector<std::string> texts;
        const auto cell = family->memberTable()->cellForRow({0, row});
        if (!cell)
            return texts;
        // Collects only labels, in subview order: name, phone and, on the administrator's own row,
        // the badge.
        for (const auto& subview : cell->contentView().subviews())
            if (const auto label = std::dynamic_pointer_cast<kit::Label>(subview))
                texts.push_back(label->text());
        return texts;
    }

    void tapRow(int row) { family->memberTable()->selectRow({0, row}); }

    // The bar's add-person button, when it shows one.
    std::shared_ptr<kit::Button> addButton() const {
        // The add button has no title, so it is found inside the bar's tagged container by its
        // image name.
        const auto container = nav->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag);
        if (!container)
            return nullptr;
        for (const auto& view : container->subviews())
            if (auto found = std::dynamic_pointer_cast<kit::Button>(view);
                found && found->image() && found->image()->name() == "icon_add_person")
                return found;
        return nullptr;
    }

    std::shared_ptr<familyVC> family;
};

TEST_F(FamilyVCTest, TheListShowsEveryMemberTheOwnRowAndTheAdministrator) {
    // Row 0 is the user's own row, prefixed "我" and badged "管理员". u3's number userid still yields
    // a row.
    openFamily();
    EXPECT_EQ(server.lastRequest().action, "UserAction_getFamilyMembers.action");
    EXPECT_EQ(server.lastRequest().formInOrder(), (Pairs{{"watchid", "7"}}));
    EXPECT_EQ(family->memberTable()->numberOfRows(0), 3);
    EXPECT_EQ(rowTexts(0), (std::vector<std::string>{"我(小明的爸爸)", "13800000000", "管理员"}));
    EXPECT_EQ(rowTexts(1), (std::vector<std::string>{"小明的妈妈", "13900000002"}));
    EXPECT_EQ(rowTexts(2), (std::vector<std::string>{"小明的奶奶", "139-0000-0003"}));
    EXPECT_TRUE(addButton());
    // A long name ends, on one line, before the badge and the arrow.
    for (int row = 0; row < 2; ++row) {
        // Subview [1] is the name label. Its right edge must stop at 230 on the badged row and at
        // 290 elsewhere.
        const auto name = std::dynamic_pointer_cast<kit::Label>(
            family->memberTable()->cellForRow({0, row})->contentView().subviews()[1]);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->numberOfLines(), 1);
        EXPECT_LE(name->frame().x + name->frame().width, row == 0 ? 230 : 290);
    }
}

// A child's long name gives way in every row, so that the relationships that tell the rows apart stay whole
// (each character 15 points wide: 10 of them before the badge, 14 before the arrow).
TEST_F(FamilyVCTest, ALongChildsNameGivesWayToTheRelationship) {
    // Every character measures 15 points. In the own row, "我(欧阳小…的爸爸)" is exactly 10 characters;
    // in the other rows, the 10-character shortened name plus "…的妈妈" makes 14.
    runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
    // A single watch replaces the fixture's two, so the long name is the current child's.
    storeSignedIn({watchRecord("7", "欧阳小明明宝贝儿子天天开心")});
    openFamily();
    EXPECT_EQ(rowTexts(0).front(), "我(欧阳小…的爸爸)");
    EXPECT_EQ(rowTexts(1).front(), "欧阳小明明宝贝儿子天…的妈妈");
    EXPECT_EQ(rowTexts(2).front(), "欧阳小明明宝贝儿子天…的奶奶");
}

TEST_F(FamilyVCTest, TheTableAlwaysShowsTheLatestList) {
    openFamily();
    server.reply(
        "UserAction_getFamilyMembers.action",
        ScriptedReply::json(R"([{"userid":"u9","usertype":2,"mobilenumber":"1","relationship":"外公"}])"));
    // Each appearance asks again, and a non-empty list replaces the table even when it lacks the
    // user's own row.
    family->viewWillAppear(false);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(family->memberTable()->numberOfRows(0), 1) << "a list without the user's own record";
    EXPECT_EQ(rowTexts(0), (std::vector<std::string>{"小明的外公", "1"}));

    // An empty array, a refusal and a success with an empty "obj" all leave the previous list in
    // place. Only the refusal shows a notice.
    for (const auto& [reply, notice] : {std::pair<const char*, std::string>{"[]", ""},
                                        {R"({"success":false,"msg":"无权查看"})", "无权查看"},
                                        {R"({"success":true,"obj":[]})", ""}}) {
        SCOPED_TRACE(reply);
        server.reply("UserAction_getFamilyMembers.action", ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        family->viewWillAppear(false);
        ASSERT_TRUE(waitForReplies(before + 1));
        EXPECT_EQ(family->members().size(), 1u) << "changes nothing";
        EXPECT_EQ(family->memberTable()->numberOfRows(0), 1);
        if (!notice.empty()) {
            EXPECT_EQ(noticeTexts(*family->view()).back(), notice);
        }
    }
}

TEST_F(FamilyVCTest, TheAdministratorRemovesTheMemberTapped) {
    openFamily();
    // Row 2 is the member sent with the number id 3.
    tapRow(2);
    // A new list arrives while the sheet shows: the sheet still acts on the member tapped.
    server.reply("UserAction_getFamilyMembers.action", ScriptedReply::json(R"([
        {"userid":"u1","usertype":1,"mobilenumber":"13800000000","relationship":"爸爸"},
        {"userid":"u4","usertype":2,"mobilenumber":"13900000004","relationship":"外婆"},
        {"userid":"u2","usertype":2,"mobilenumber":"13900000002","relationship":"妈妈"}])"));
    // The list changes while the sheet is open. The removal must still carry the tapped member's
    // id, sent as the text "3".
    family->viewWillAppear(false);
    ASSERT_TRUE(waitForReplies(2));
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("解除关系"));
    EXPECT_EQ(alertMessage(), "是否解除关系?");
    server.reply("UserAction_removeCommUser.action", ScriptedReply::json(R"({"success":1,"msg":"已解除"})"));
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    // Four requests: the first list, the refreshed list, the removal and the list asked for again
    // after it.
    ASSERT_TRUE(waitForReplies(4));
    const auto requests = server.requests();
    EXPECT_EQ(requests[2].action, "UserAction_removeCommUser.action");
    EXPECT_EQ(requests[2].formInOrder(), (Pairs{{"userid", "3"}, {"watchid", "7"}}));
    EXPECT_EQ(requests[3].action, "UserAction_getFamilyMembers.action") << "asked again after the removal";
    EXPECT_EQ(noticeTexts(*family->view()), std::vector<std::string>{"已解除"});
}

TEST_F(FamilyVCTest, ARefusedRemovalOrHandOverShowsTheMessageOnly) {
    openFamily();
    server.reply("UserAction_removeCommUser.action",
                 ScriptedReply::json(R"({"success":0,"msg":"不能解除"})"));
    server.reply("UserAction_appointAdmin.action", ScriptedReply::json(R"({"success":0,"msg":"不能转让"})"));
    tapRow(1);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("解除关系"));
    // Cancelling the confirmation alert sends nothing.
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("取消"));
    runPending();
    EXPECT_EQ(server.requestCount(), 1u) << "the alert's cancel sends nothing";
    tapRow(1);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("解除关系"));
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    ASSERT_TRUE(waitForReplies(2));
    tapRow(1);
    // The hand-over is sent straight from the sheet, with no confirmation alert. Its three fields
    // come in this order.
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("转让管理员"));
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(server.lastRequest().formInOrder(),
              (Pairs{{"adminUserid", "u1"}, {"userid", "u2"}, {"watchid", "7"}}));
    EXPECT_EQ(noticeTexts(*family->view()), (std::vector<std::string>{"不能解除", "不能转让"}));
    // Refusals only add notices and never trigger a new list request.
    EXPECT_EQ(server.requestCount(), 3u) << "the list is not asked for again";
}

TEST_F(FamilyVCTest, MembersAreCalledOnlyWhenTheirNumberIsANumber) {
    openFamily();
    tapRow(2);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("打电话"));
    runPending();
    // Dashes are removed from "139-0000-0003" before dialing.
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"tel:13900000003"});

    tapRow(0);
    // Tapping the user's own row raises no sheet.
    EXPECT_TRUE(platform::AlertPresenter::shared().visible().empty()) << "the own row does nothing";

    server.reply("UserAction_getFamilyMembers.action", ScriptedReply::json(R"json([
        {"userid":"u1","usertype":1},{"userid":"u2","usertype":2,"mobilenumber":"javascript:alert(1)"},
        {"userid":"u3","usertype":2,"mobilenumber":-1}])json"));
    family->viewWillAppear(false);
    ASSERT_TRUE(waitForReplies(2));
    // Neither a text that is no number nor a number that is no text ("tel:1").
    for (const int row : {1, 2}) {
        tapRow(row);
        ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("打电话")) << row;
        runPending();
    }
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"tel:13900000003"});
}

TEST_F(FamilyVCTest, AMemberTappingAnotherMemberCallsThem) {
    FuncPublic::SaveDictionary(watchRecord("8", "小红", "2"), "userWatchs0");
    // Watch "8" is current, and there the user is a member, so no add button is shown.
    openFamily(R"([
        {"userid":"u5","usertype":1,"mobilenumber":"13900000005","relationship":"爸爸"},
        {"userid":"u1","usertype":2,"mobilenumber":"13800000000","relationship":"妈妈"}])");
    EXPECT_FALSE(addButton());
    tapRow(1);
    // A member tapping their own row gets nothing. Tapping another row dials at once, with no
    // sheet.
    tapRow(0);
    runPending();
    EXPECT_TRUE(platform::AlertPresenter::shared().visible().empty());
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"tel:13900000005"});
}

TEST_F(FamilyVCTest, TenMembersAreTheMost) {
    // Ten members block the invitation with a notice, while nine open AddNewPartner.
    for (const auto& [count, opensInvitation] : {std::pair{10, false}, std::pair{9, true}}) {
        SCOPED_TRACE(count);
        kit::Json members = kit::Json::parse(kMembers);
        // Pads kMembers' three entries with members "m3", "m4", and so on, up to the count.
        while (members.size() < static_cast<std::size_t>(count))
            members.push_back({{"userid", "m" + std::to_string(members.size())}, {"usertype", 2}});
        openFamily(members.dump());
        ASSERT_TRUE(addButton());
        addButton()->tap();
        advance(1);
        EXPECT_EQ(std::dynamic_pointer_cast<AddNewPartner>(nav->topViewController()) != nullptr,
                  opensInvitation);
        if (!opensInvitation) {
            EXPECT_EQ(noticeTexts(*family->view()), std::vector<std::string>{"最多绑定10位家庭成员!"});
        }
        nav->popToRootViewController(false);
    }
}

TEST_F(FamilyVCTest, AChangedRoleSignsTheUserInAgain) {
    openFamily();
    // Role 1 comes from the list showing u1 with usertype 1.
    ASSERT_EQ(family->role(), 1);
    server.reply("UserAction_appointAdmin.action", ScriptedReply::json(R"({"success":1,"msg":"已转让"})"));
    server.reply("UserAction_getFamilyMembers.action", ScriptedReply::json(R"([
        {"userid":"u1","usertype":2,"mobilenumber":"13800000000","relationship":"爸爸"},
        {"userid":"u2","usertype":1,"mobilenumber":"13900000002","relationship":"妈妈"}])"));
    server.reply(
        "UserAction_userLogin.action",
        ScriptedReply::json(R"({"success":1,"obj":{"user":{"userid":"u1","mobilenumber":"13800000000"},
                 "userWatchs":[{"sn":"SN-7","watchid":"7","badynick":"小明","usertype":2}]}})"));
    tapRow(1);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("转让管理员"));
    // Four requests: the list, the hand-over, the list asked for again and a sign-in. The sign-in
    // happens because the new list shows the user as type 2.
    ASSERT_TRUE(waitForReplies(4));
    const auto requests = server.requests();
    EXPECT_EQ(requests[3].action, "UserAction_userLogin.action");
    // The sign-in reuses the stored mobile number and password.
    EXPECT_EQ(requests[3].formInOrder(), (Pairs{{"mobilenumber", "13800000000"}, {"password", "secret"}}));
    // The service is cancelled before the new records are stored, then set up again.
    EXPECT_EQ(posted, (std::vector<std::string>{"CancelService", "SetService"}));
    EXPECT_EQ(family->role(), 2);
    EXPECT_FALSE(addButton());
    EXPECT_EQ(FuncPublic::GetDefaultInfo("watchCount"), "1");
    EXPECT_EQ(stored("userWatchs0", "usertype"), "2");
    // The sign-in reply's watches replace the old records, so the second copy is gone and
    // watchCount becomes "1".
    EXPECT_TRUE(FuncPublic::GetDefaultInfo("copy_userWatchs1").is_null()) << "the old records were removed";
    EXPECT_EQ(FuncPublic::GetDefaultInfo("password"), "secret");
    EXPECT_EQ(rowTexts(0), (std::vector<std::string>{"我(小明的爸爸)", "13800000000"}));
}

TEST_F(FamilyVCTest, ARefusedSignInLeavesTheRecordsRemoved) {
    // Watch "8", where the user is type "2", is made current. The list showing u1 as type 1
    // therefore triggers a sign-in on the first load.
    FuncPublic::SaveDictionary(watchRecord("8", "小红", "2"), "userWatchs0");
    server.reply("UserAction_userLogin.action", ScriptedReply::json(R"({"success":0,"msg":"密码错误"})"));
    support::FileWriteCounter preferences(kit::Runtime::current().userDefaults().path());
    openFamily(); // the list shows the user ("u1") as administrator although the watch said member
    ASSERT_TRUE(waitForReplies(2));
    // Removing the five keys must take a single write of the preferences file.
    EXPECT_EQ(preferences.writes(), 1) << "the records are removed in one write";
    EXPECT_EQ(family->role(), 1);
    EXPECT_TRUE(addButton());
    // With the sign-in refused, no SetService follows. The role and add button follow the list,
    // and the password stays stored.
    EXPECT_EQ(posted, std::vector<std::string>{"CancelService"});
    for (const char* key : {"user", "userWatchs0", "watchCount", "copy_userWatchs0", "copy_userWatchs1"})
        EXPECT_TRUE(FuncPublic::GetDefaultInfo(key).is_null()) << key;
    EXPECT_EQ(FuncPublic::GetDefaultInfo("password"), "secret");
    EXPECT_EQ(noticeTexts(*family->view()), std::vector<std::string>{"密码错误"});
}

} // namespace
