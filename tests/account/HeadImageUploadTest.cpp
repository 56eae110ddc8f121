#include "BindingScreenTest.h"
#include "account/PersonVC.h"
#include "account/fixaccountVC.h"
#include "common/SGGatewayApi.h"
#include "kit/ImageView.h"
#include "kit/TableViewCell.h"
#include "support/PixelProbe.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;

const kit::Color kStoredColour = kit::Color::rgb(200, 0, 0);
const kit::Color kPickedColour = kit::Color::rgb(10, 120, 200);
const kit::Color kPickedAgainColour = kit::Color::rgb(20, 180, 60);

// One of the screens that send a picked head image: the record that keeps the stored one, and its table.
struct HeadImageScreen {
    const char* name;
    const char* action;
    const char* recordKey;
    const char* recordEntry;
    std::function<kit::ViewControllerPtr()> make;
    std::function<std::shared_ptr<kit::TableView>(kit::ViewController&)> table;
    std::function<void(kit::ViewController&, const kit::ImagePtr&)> pick;
};

const std::vector<HeadImageScreen>& headImageScreens() {
    static const std::vector<HeadImageScreen> screens{
        {"child's profile", "UserAction_updateBadyIcon.action", "userWatchs0", "badyicon",
         [] { return std::make_shared<PersonVC>(); },
         [](kit::ViewController& screen) { return dynamic_cast<PersonVC&>(screen).detailsTable(); },
         [](kit::ViewController& screen, const kit::ImagePtr& image) {
             dynamic_cast<PersonVC&>(screen).GetImage(image);
         }},
        {"own account", "UserAction_updateUserIcon.action", "user", "iconurl",
         [] { return std::make_shared<fixaccountVC>(); },
         [](kit::ViewController& screen) { return dynamic_cast<fixaccountVC&>(screen).accountTable(); },
         [](kit::ViewController& screen, const kit::ImagePtr& image) {
             dynamic_cast<fixaccountVC&>(screen).GetImage(image);
         }},
    };
    return screens;
}

class HeadImageUploadTest : public account_test::BindingScreenTest {
protected:
    HeadImageUploadTest() {
        storeSignedIn({account_test::watchRecord("7", "宝贝")});
        FuncPublic::ChangeLoaclDic("userWatchs0", "badyicon", "u/old.png");
        FuncPublic::ChangeLoaclDic("user", "iconurl", "u/old.png");
        server.reply("old.png", picture(kStoredColour));
        server.reply("UserAction_getBadyInfoByWatchid.action",
                     ScriptedReply::json(R"({"badynick":"宝贝","badysex":"男"})"));
    }

    static ScriptedReply picture(kit::Color colour) {
        ScriptedReply reply;
        const auto png = kit::Image::filled(colour, {8, 8})->encodePng();
        reply.body.assign(png.begin(), png.end());
        reply.contentType = "image/png";
        return reply;
    }

    // The head image of the first row.
    static std::shared_ptr<kit::ImageView> headImage(kit::TableView& table) {
        table.layoutIfNeeded();
        const auto cell = table.cellForRow({0, 0});
        if (!cell)
            return nullptr;
        for (const auto& subview : cell->contentView().subviews())
            if (auto image = std::dynamic_pointer_cast<kit::ImageView>(subview);
                image && image->frame() == kit::Rect{246, 7, 46, 46})
                return image;
        return nullptr;
    }

    static bool shows(const kit::ImageView& view, kit::Color colour) {
        return view.image() && support::near(support::colorAt(*view.image(), {1, 1}), colour);
    }
};

// Whatever ends an upload short of the server taking the picture, the row shows the stored picture again
// and the record keeps it. The failures that call no reply method end at once, or 20 s later on the clock
// for a broken connection and for silence. A picture picked again before that ending stays until its own
// upload ends.
TEST_F(HeadImageUploadTest, EveryEndingButAcceptancePutsTheStoredPictureBack) {
    const std::string accepting = R"({"success":1,"msg":"ok","obj":"u/new.jpg"})";
    struct Ending {
        const char* why;
        ScriptedReply reply;
        double seconds;
    };
    ScriptedReply notJson;
    notJson.body = "<html>busy</html>";
    notJson.contentType = "text/html";
    ScriptedReply serverError = ScriptedReply::json(accepting);
    serverError.status = 500;
    ScriptedReply dropped = ScriptedReply::json(accepting);
    dropped.cutAfter = 4;
    const std::vector<Ending> endings{
        {"refused", ScriptedReply::json(R"({"success":0,"msg":"图片太大"})"), 0},
        {"not JSON", notJson, 0},
        {"HTTP 500", serverError, 0},
        {"dropped connection", dropped, SGGatewayApi::kTimeoutSeconds},
        {"time-out", ScriptedReply::silence(), SGGatewayApi::kTimeoutSeconds},
    };
    for (const auto& screenKind : headImageScreens()) {
        for (const auto& [why, reply, seconds] : endings)
            for (const bool pickedAgain : {false, true}) {
                SCOPED_TRACE(std::string(screenKind.name) + ", " + why +
                             (pickedAgain ? ", picked again" : ""));
                server.reply(screenKind.action, reply);
                // The second picture's upload ends on its own time-out, 20 s after it was sent.
                if (pickedAgain)
                    server.reply(screenKind.action, dropped);
                const auto screen = show(screenKind.make());
                // The child's profile builds its table once the details are in.
                ASSERT_TRUE(waitUntil([&] { return screenKind.table(*screen) != nullptr; }));
                const auto table = screenKind.table(*screen);
                const auto header = headImage(*table);
                ASSERT_TRUE(header);
                ASSERT_TRUE(waitUntil([&] { return shows(*header, kStoredColour); }));
                settle();
                const std::size_t uploads = server.requestsFor(screenKind.action).size();
                const std::size_t requests = server.requestCount();

                screenKind.pick(*screen, kit::Image::filled(kPickedColour, {24, 24}));
                EXPECT_TRUE(shows(*header, kPickedColour)) << "shown at once";
                if (pickedAgain) {
                    // Picked again before the first upload has ended, even an ending that comes at once: the
                    // loop has not run since.
                    ASSERT_TRUE(server.waitForRequests(requests + 1));
                    if (seconds > 0)
                        advance(seconds / 2);
                    screenKind.pick(*screen, kit::Image::filled(kPickedAgainColour, {24, 24}));
                    ASSERT_TRUE(server.waitForRequests(requests + 2));
                    if (!reply.silent)
                        settle();
                    advance(seconds / 2);
                    EXPECT_TRUE(shows(*header, kPickedAgainColour))
                        << "the first upload's ending put the stored picture over the second";
                    advance(SGGatewayApi::kTimeoutSeconds);
                } else {
                    ASSERT_TRUE(waitUntil(
                        [&] { return server.requestsFor(screenKind.action).size() == uploads + 1; }));
                    if (!reply.silent)
                        settle();
                    advance(seconds);
                }

                EXPECT_TRUE(waitUntil([&] { return shows(*header, kStoredColour); }));
                EXPECT_EQ(stored(screenKind.recordKey, screenKind.recordEntry), "u/old.png");
                nav->popToRootViewController(false);
                runPending();
            }
    }
}

// The first picture is accepted while a second is on its way, and the second fails: the row shows the first,
// which is the stored picture now, not the one stored before it.
TEST_F(HeadImageUploadTest, APictureThatFailsAfterAnEarlierOneWasAcceptedGivesWayToThatOne) {
    const kit::Color acceptedColour = kit::Color::rgb(240, 200, 0);
    server.reply("new.jpg", picture(acceptedColour));
    for (const auto& screenKind : headImageScreens()) {
        SCOPED_TRACE(screenKind.name);
        server.reply(screenKind.action, ScriptedReply::json(R"({"success":1,"msg":"ok","obj":"u/new.jpg"})"));
        // The refusal comes well after the acceptance.
        ScriptedReply refusal = ScriptedReply::json(R"({"success":0,"msg":"图片太大"})");
        refusal.delay = std::chrono::milliseconds(100);
        server.reply(screenKind.action, refusal);
        const auto screen = show(screenKind.make());
        ASSERT_TRUE(waitUntil([&] { return screenKind.table(*screen) != nullptr; }));
        const auto header = headImage(*screenKind.table(*screen));
        ASSERT_TRUE(header);
        ASSERT_TRUE(waitUntil([&] { return shows(*header, kStoredColour); }));
        settle();
        const std::size_t requests = server.requestCount();

        screenKind.pick(*screen, kit::Image::filled(kPickedColour, {24, 24}));
        ASSERT_TRUE(server.waitForRequests(requests + 1));
        screenKind.pick(*screen, kit::Image::filled(kPickedAgainColour, {24, 24}));
        ASSERT_TRUE(server.waitForRequests(requests + 2));
        settle();

        EXPECT_TRUE(waitUntil([&] { return shows(*header, acceptedColour); }));
        EXPECT_EQ(stored(screenKind.recordKey, screenKind.recordEntry), "u/new.jpg");
        nav->popToRootViewController(false);
        runPending();
        FuncPublic::ChangeLoaclDic("userWatchs0", "badyicon", "u/old.png");
        FuncPublic::ChangeLoaclDic("user", "iconurl", "u/old.png");
    }
}

} // namespace
