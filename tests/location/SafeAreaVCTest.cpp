/*
 * Drives the safe-area list screen against a scripted server. Each test queues replies for the
 * list or delete action, shows the screen and waits on the run loop until requests and layout have
 * happened. The fixture helpers read the screen back through its table cells, its datasource and
 * the navigation bar, so assertions see what a user would. Replies mix numbers and numeric strings
 * for ids, radii and coordinates, and the screen must treat both alike.
 */
#include "location/SafeAreaVC.h"

#include "LocationScene.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/TableViewCell.h"
#include "location/EditSafeArea2VC.h"
#include "support/DrawnGlyphs.h"

#include <gtest/gtest.h>

using support::ScriptedReply;

namespace {

// Ids, radii and coordinates come as numbers in one row and as strings in another, so both forms
// are exercised.
const char* kThreeAreas = R"([
    {"saferegionid":11,"saferegionname":"家","saferegionaddress":"人民大道200号","latitude":31.2304,"longitude":121.4737,"radius":300},
    {"saferegionid":"12","saferegionname":"学校","saferegionaddress":"南京东路1号","latitude":31.235,"longitude":121.48,"radius":"500"},
    {"saferegionid":13,"saferegionname":"奶奶家","saferegionaddress":"外滩","latitude":"31.24","longitude":"121.49","radius":1000}])";

class SafeAreaVCTest : public support::LocationSceneTest {
protected:
    // Waits for both the list request and a laid-out, non-empty table, so callers can read rows
    // straight away; a reply that empties the table would make this wait fail.
    std::shared_ptr<SafeAreaVC> openWithAreas(const std::string& reply) {
        server.reply(SafeAreaVC::kListAction, ScriptedReply::json(reply));
        auto screen = show(std::make_shared<SafeAreaVC>());
        EXPECT_TRUE(
            waitUntil([&] { return server.requestCount() >= 1 && !screen->table()->frame().isEmpty(); }));
        return screen;
    }

    // The texts of a listed area's row.
    static std::vector<std::string> rowTexts(SafeAreaVC& screen, int section) {
        // Layout runs first so the row's cell and its labels are current.
        screen.table()->layoutIfNeeded();
        std::vector<std::string> texts;
        // Labels come in subview order, which for an area row is radius, name, address.
        for (const auto& view : screen.table()->cellForRow({section, 0})->contentView().subviews())
            if (auto label = std::dynamic_pointer_cast<kit::Label>(view))
                texts.push_back(label->text());
        return texts;
    }

    static std::vector<std::string> names(const SafeAreaVC& screen) {
        std::vector<std::string> result;
        for (const auto& area : screen.datasource())
            result.push_back(area["saferegionname"]);
        return result;
    }

    // The image button at the right of the bar.
    kit::ViewPtr addButton() {
        kit::ViewPtr bar = nav->navigationBar();
        // Only a button with an image lying past x 200 counts, so image buttons on the left of the
        // bar are not taken for it.
        for (const auto& view : bar->viewWithTag(UINavigationBarCategory::kContainerTag)->subviews())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(view))
                if (button->currentImage() && button->frame().x > 200)
                    return button;
        return nullptr;
    }
};

// A name too long for one line is cut rather than run into the address below it.
TEST_F(SafeAreaVCTest, ALongNameStaysClearOfTheAddress) {
    auto screen = openWithAreas(
        R"([{"saferegionid":1,"saferegionname":"外婆家旁边的社区幼儿园大门口",)"
        R"("saferegionaddress":"上海市黄浦区人民大道二百号人民广场地铁站一号口","radius":300}])");
    screen->table()->layoutIfNeeded();
    std::vector<kit::Label*> labels;
    for (const auto& view : screen->table()->cellForRow({0, 0})->contentView().subviews())
        if (auto* label = dynamic_cast<kit::Label*>(view.get()))
            labels.push_back(label);
    ASSERT_EQ(labels.size(), 3u); // radius, name, address
    // The name's drawn glyphs must not touch the address's, which holds only if the long name is
    // cut to its line.
    EXPECT_FALSE(support::glyphsMeet(*labels[1], *labels[2]));
}

TEST_F(SafeAreaVCTest, ListsTheAreasWithRadiusNameAndAddress) {
    auto screen = openWithAreas(kThreeAreas);
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.action, "SaferegionAction_getSafeRegion.action");
    // The list is asked for by the current watch's id, W1, and nothing else.
    EXPECT_EQ(request.form(), (std::multimap<std::string, std::string>{{"equipmentId", "W1"}}));
    EXPECT_EQ(screen->table()->numberOfSections(), 3);
    // The table fills the 568-point window below a 64-point top band.
    EXPECT_EQ(screen->table()->frame().height, 568 - 64);
    EXPECT_EQ(rowTexts(*screen, 0), (std::vector<std::string>{"方圆300米", "家", "人民大道200号"}));
    // The string radius "500" is shown the same way as the number 300.
    EXPECT_EQ(rowTexts(*screen, 1), (std::vector<std::string>{"方圆500米", "学校", "南京东路1号"}));

    // The administrator adds and opens areas.
    ASSERT_TRUE(addButton());
    // Selecting the second area opens the editor with its name, its string radius read as 500, and
    // its coordinates.
    screen->table()->selectRow({1, 0});
    advance(1);
    auto editor = std::dynamic_pointer_cast<EditSafeArea2VC>(nav->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->isEdit());
    EXPECT_EQ(editor->safeName(), "学校");
    EXPECT_EQ(editor->radius(), 500u);
    EXPECT_EQ(editor->coordinateone(), (platform::LocationCoordinate{31.235, 121.48}));
}

TEST_F(SafeAreaVCTest, AMemberSeesNoAddButtonAndCannotOpenAnArea) {
    // With "2" stored as the watch's third value the user is a plain member: there is no add
    // button and selection opens nothing, yet swipe-to-delete is still offered.
    storeCurrentWatch("W1", "小明", "2");
    auto screen = openWithAreas(kThreeAreas);
    EXPECT_FALSE(addButton());
    screen->table()->selectRow({0, 0});
    advance(1);
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(screen->table()->swipeToDelete({0, 0}));
}

TEST_F(SafeAreaVCTest, ARefusedReadKeepsTheListAndAnEmptyOneHidesTheTable) {
    // Replies are used in order: one for the first load, then one for each later viewWillAppear.
    server.reply(SafeAreaVC::kListAction, ScriptedReply::json(kThreeAreas));
    server.reply(SafeAreaVC::kListAction, ScriptedReply::json(R"({"success":false,"msg":"服务器忙"})"));
    server.reply(SafeAreaVC::kListAction, ScriptedReply::json("[]"));
    auto screen = show(std::make_shared<SafeAreaVC>());
    ASSERT_TRUE(waitUntil([&] { return screen->datasource().size() == 3; }));

    screen->viewWillAppear(false);
    // The view tagged 80001 appearing marks that the refused reply was handled; the three areas
    // must survive it.
    ASSERT_TRUE(waitUntil([&] { return screen->view()->viewWithTag(80001) != nullptr; }));
    EXPECT_EQ(screen->datasource().size(), 3u);
    EXPECT_EQ(screen->table()->numberOfSections(), 3);

    screen->viewWillAppear(false);
    ASSERT_TRUE(waitUntil([&] { return screen->datasource().empty(); }));
    // An empty list leaves no areas and a table of zero height.
    EXPECT_EQ(screen->table()->frame().height, 0);
}

TEST_F(SafeAreaVCTest, SwipedAreasAreDeletedByIdWithTwoDeletesInFlight) {
    auto screen = openWithAreas(kThreeAreas);
    ScriptedReply slow = ScriptedReply::json(R"({"success":1})");
    // The first delete is held for 300 ms, so the second swipe is sent while it is still pending.
    slow.delay = std::chrono::milliseconds(300);
    server.reply(SafeAreaVC::kDeleteAction, slow);
    server.reply(SafeAreaVC::kDeleteAction, ScriptedReply::json(R"({"success":1})"));

    screen->table()->layoutIfNeeded();
    ASSERT_TRUE(screen->table()->swipeToDelete({2, 0}));
    ASSERT_TRUE(screen->table()->tapDeleteConfirmation());
    // Request 0 is the list read, so the deletes are requests 1 and 2.
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(screen->table()->swipeToDelete({0, 0}));
    ASSERT_TRUE(screen->table()->tapDeleteConfirmation());
    ASSERT_TRUE(server.waitForRequests(3));
    EXPECT_EQ(server.requests().at(1).form(), (std::multimap<std::string, std::string>{{"id", "13"}}));
    // Deletes name the area by id: 13 from section 2 and 11 from section 0. Both removals land
    // even though the first answer arrives last, which leaves only the middle area.
    EXPECT_EQ(server.requests().at(2).form(), (std::multimap<std::string, std::string>{{"id", "11"}}));

    ASSERT_TRUE(waitUntil([&] { return screen->datasource().size() == 1; }));
    EXPECT_EQ(names(*screen), (std::vector<std::string>{"学校"}));
    EXPECT_EQ(screen->table()->numberOfSections(), 1);

    // A refused delete keeps the area.
    server.reply(SafeAreaVC::kDeleteAction, ScriptedReply::json(R"({"success":0,"msg":"无权删除"})"));
    screen->table()->layoutIfNeeded();
    ASSERT_TRUE(screen->table()->swipeToDelete({0, 0}));
    ASSERT_TRUE(screen->table()->tapDeleteConfirmation());
    // A refused delete is reported through the same tagged view, and the area stays.
    ASSERT_TRUE(waitUntil([&] { return screen->view()->viewWithTag(80001) != nullptr; }));
    EXPECT_EQ(names(*screen), (std::vector<std::string>{"学校"}));
}

} // namespace
