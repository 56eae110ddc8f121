/*
 * Tests the location-mode screen against the scripted API server. Each test scripts the server's
 * reply to the mode read, opens the screen and checks three things: which radio rows are lit, the
 * text under row one, and the form the screen sends. openWithMode scripts the read before pushing
 * the screen. It then waits for exactly one new request and for a lit row, so every check that
 * follows sees the reply already applied. Changes through a row tap or the interval pop-up are
 * scripted before the action.
 */
#include "location/LocationModelVC.h"

#include "LocationScene.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Slider.h"
#include "location/LocationMode.h"
#include "location/SetTimeVC.h"
#include "platform/PopupPresenter.h"

#include <gtest/gtest.h>

using support::ScriptedReply;

namespace {

class LocationModelVCTest : public support::LocationSceneTest {
protected:
    // Opens the screen with the server holding `obj` as the mode, and waits for the reading.
    std::shared_ptr<LocationModelVC> openWithMode(const kit::Json& obj) {
        // Scripted before show(), so the reply is already in place when the screen sends its read
        // on appearing.
        server.reply(LocationModelVC::kReadAction,
                     ScriptedReply::json(kit::Json{{"success", 1}, {"obj", obj}, {"msg", ""}}.dump()));
        // Counting first lets the wait demand exactly one new request, the read: with 3 requests
        // before, it waits for 4.
        const std::size_t before = server.requestCount();
        auto screen = show(std::make_shared<LocationModelVC>());
        // A lit row is also required, because every case here lights one; "none" means the reply
        // has not reached the table yet.
        EXPECT_TRUE(waitUntil([&] { return server.requestCount() == before + 1 && lit(*screen) != "none"; }));
        return screen;
    }

    // The rows whose radio is on, as the table shows them ("0", "1", "01"; "none").
    static std::string lit(LocationModelVC& screen) {
        // Lays the table out first so the cells and their tagged radio buttons exist for
        // viewWithTag.
        screen.table()->layoutIfNeeded();
        std::string rows;
        // Radio tags are kRadioTag plus the row index; lit rows join in order, so rows 0 and 1
        // both on give "01".
        for (int row = 0; row < LocationModelVC::kListedRows; ++row)
            if (auto radio = std::dynamic_pointer_cast<kit::Button>(
                    screen.table()->viewWithTag(LocationModelVC::kRadioTag + row)))
                if (radio->isSelected())
                    rows += std::to_string(row);
        return rows.empty() ? "none" : rows;
    }

    static std::string rowOneDescription(LocationModelVC& screen) {
        screen.table()->layoutIfNeeded();
        // Assumes the view tagged kDescriptionTag + 1 is a Label; the cast is not checked.
        return std::static_pointer_cast<kit::Label>(
                   screen.table()->viewWithTag(LocationModelVC::kDescriptionTag + 1))
            ->text();
    }
};

TEST_F(LocationModelVCTest, ReadsTheModeAndLightsItsRow) {
    const std::string standard = "该模式下手表会连续上传位置，非常耗电，建议在紧急情况下使用。";
    // Each case holds the server's mode text, the expected lit rows and row one's expected text.
    // "m2,1800" lights row 1 and describes 1800 / 60 = 30 minutes, and "m2,3599" gives 59, so the
    // seconds are divided down, not rounded.
    const struct {
        kit::Json obj;
        std::string lit;
        std::string description;
    } cases[] = {
        {"m3,0_日常模式", "0", standard},
        {"m1,299_追踪模式", "1", standard},
        {nullptr, "0", standard},
        {"m2,1800_日常模式", "1", LocationMode::intervalDescription(30)},
        {"m2,3599_日常模式", "1", LocationMode::intervalDescription(59)},
        // Texts not of the expected form read as the daily mode.
        {"m2", "0", standard},
        {"m2,_日常模式", "0", standard},
        {"m", "0", standard},
        {"", "0", standard},
        {"x9", "0", standard},
    };
    for (const auto& example : cases) {
        auto screen = openWithMode(example.obj);
        EXPECT_EQ(lit(*screen), example.lit) << example.obj.dump();
        EXPECT_EQ(rowOneDescription(*screen), example.description) << example.obj.dump();
        // Every read carries only the fixture's current watch, "W1", as equipmentId.
        const auto request = server.lastRequest();
        EXPECT_EQ(request.action, "SettingAction_getDwmsMode.action");
        EXPECT_EQ(request.form(), (std::multimap<std::string, std::string>{{"equipmentId", "W1"}}));
        // Popping and running pending work clears the screen so the next case opens a fresh one.
        nav->popViewController(false);
        runPending();
    }
}

TEST_F(LocationModelVCTest, ATappedRowSendsItsModeAndLightsOnlyWhenTheServerAgrees) {
    auto screen = openWithMode("m3,0_日常模式");
    // A failing reply is scripted first; the tap must then leave row 0 lit.
    server.reply(LocationModelVC::kChangeAction, ScriptedReply::json(R"({"success":0,"msg":"手表不在线"})"));
    screen->table()->selectRow({0, 1});
    // Two requests: the read on opening and the change sent by the tap.
    ASSERT_TRUE(server.waitForRequests(2));
    const auto change = server.lastRequest();
    EXPECT_EQ(change.action, "OrderAction_positionMode.action");
    EXPECT_EQ(change.form(),
              (std::multimap<std::string, std::string>{{"equipmentId", "W1"}, {"para", "m1,299_追踪模式"}}));
    // The screen puts a view tagged 80001 up after the failing answer; waiting for it ensures the
    // reply was handled before the lit rows are checked.
    ASSERT_TRUE(waitUntil([&] { return screen->view()->viewWithTag(80001) != nullptr; }));
    EXPECT_EQ(lit(*screen), "0");

    server.reply(LocationModelVC::kChangeAction, ScriptedReply::json(R"({"success":1})"));
    screen->table()->selectRow({0, 1});
    ASSERT_TRUE(waitUntil([&] { return lit(*screen) == "1"; }));
    screen->table()->selectRow({0, 0});
    ASSERT_TRUE(waitUntil([&] { return lit(*screen) == "0"; }));
    // Tapping row 0 sends the same text the server first reported for it.
    EXPECT_EQ(server.lastRequest().form().find("para")->second, "m3,0_日常模式");
}

TEST_F(LocationModelVCTest, TheIntervalPopUpSendsTheChosenMinutesAsSeconds) {
    auto screen = openWithMode("m3,0_日常模式");
    screen->chooseRow(LocationModelVC::kIntervalRow);
    auto popup = std::dynamic_pointer_cast<kit::Slider>(
        platform::PopupPresenter::shared().presented(*nav->view())->viewWithTag(SetTimeVC::kSliderTag));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->minimumValue(), 30);
    EXPECT_EQ(popup->maximumValue(), 60);
    // Sliding to 47.8 shows 47 minutes, so the pop-up drops the fraction.
    popup->slide(47.8);
    auto card = platform::PopupPresenter::shared().presented(*nav->view());
    bool shows47 = false;
    for (const auto& view : card->subviews())
        if (auto label = std::dynamic_pointer_cast<kit::Label>(view))
            shows47 = shows47 || label->text() == "区间为30分钟~1小时，当前为47分钟";
    EXPECT_TRUE(shows47);

    screen->PressConfirm(47);
    // Checked without waiting: the row lights on confirming, before the change request is awaited
    // below.
    EXPECT_EQ(lit(*screen), "1");
    EXPECT_EQ(rowOneDescription(*screen), LocationMode::intervalDescription(47));
    ASSERT_TRUE(server.waitForRequests(2));
    // 47 minutes are sent as 47 * 60 = 2820 seconds.
    EXPECT_EQ(server.lastRequest().form().find("para")->second, "m2,2820_日常模式");
}

} // namespace
