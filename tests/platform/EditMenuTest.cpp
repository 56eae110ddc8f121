/*
 * Tests a pop-up edit menu of titled items shown over a target rectangle in a host view. The
 * fixture builds menus whose actions record their title, tagged when a menu is still among the
 * host's subviews at that moment, so the order of dismissal and action shows. showIn adds the menu
 * and a clear full-size layer beneath it. Tapping an item or the layer removes both, and showing a
 * second menu replaces the first.
 */
#include "platform/EditMenu.h"

#include "kit/Button.h"
#include "kit/TapGestureRecognizer.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

class EditMenuTest : public support::ManualRuntimeTest {
protected:
    // Each action captures its title by value, so the string outlives the loop variable.
    std::shared_ptr<platform::EditMenu> menu(std::vector<std::string> titles) {
        std::vector<platform::EditMenu::Item> items;
        for (const auto& title : titles)
            items.push_back(
                {title, [this, title] { chosen.push_back(title + (shown() ? " (menu showing)" : "")); }});
        return std::make_shared<platform::EditMenu>(std::move(items));
    }
    // Looks only at the host's direct subviews for an EditMenu; the clear layer does not count.
    bool shown() const {
        for (const auto& view : host->subviews())
            if (std::dynamic_pointer_cast<platform::EditMenu>(view))
                return true;
        return false;
    }
    // Returns the item button with this current title, or null when no button has it.
    static std::shared_ptr<kit::Button> item(platform::EditMenu& menu, const std::string& title) {
        for (const auto& view : menu.subviews())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(view);
                button && button->currentTitle() == title)
                return button;
        return nullptr;
    }

    std::shared_ptr<kit::View> host = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    std::vector<std::string> chosen;
};

TEST_F(EditMenuTest, ShowsAboveTheTargetOrBelowItWhenThereIsNoRoom) {
    auto edit = menu({"删除", "打电话"});
    edit->showIn(*host, {0, 120, 320, 60});
    // A target top of 120 puts the menu's bottom at 116, 4 points above, centred on x 160 within
    // half a point.
    EXPECT_EQ(edit->frame().y + edit->frame().height, 116);
    EXPECT_NEAR(edit->frame().x + edit->frame().width / 2, 160, 0.5);
    edit->showIn(*host, {0, 10, 320, 60});
    // A target top of 10 leaves no room above, so the menu goes 4 points under the target's bottom
    // of 70.
    EXPECT_EQ(edit->frame().y, 74);
    // Items are laid out left to right in the order given.
    EXPECT_GT(item(*edit, "打电话")->frame().x, item(*edit, "删除")->frame().x);
}

TEST_F(EditMenuTest, AnItemRunsAfterTheMenuWentAndATapElsewhereOnlyDismisses) {
    auto edit = menu({"删除", "打电话"});
    edit->showIn(*host, {0, 120, 320, 60});
    ASSERT_TRUE(shown());
    item(*edit, "打电话")->tap();
    // The title has no tag, so the menu had gone before the action ran.
    EXPECT_EQ(chosen, std::vector<std::string>{"打电话"});
    EXPECT_FALSE(shown());

    edit->showIn(*host, {0, 120, 320, 60});
    // The clear layer under the menu takes the tap.
    auto outside = host->subviews().front();
    ASSERT_EQ(outside->frame(), host->bounds());
    std::dynamic_pointer_cast<kit::TapGestureRecognizer>(outside->gestureRecognizers().at(0))->tap();
    // The layer's tap removes the layer and the menu and runs no item, so one choice stays
    // recorded.
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(EditMenuTest, ANewMenuReplacesTheOneShowing) {
    auto first = menu({"删除"});
    auto second = menu({"打电话"});
    first->showIn(*host, {0, 120, 320, 60});
    second->showIn(*host, {0, 180, 320, 60});
    EXPECT_FALSE(first->isShowing());
    EXPECT_TRUE(second->isShowing());
    // The first menu and its layer went; only the second menu and its own layer remain.
    EXPECT_EQ(host->subviews().size(), 2u) << "one menu and its layer";
}

} // namespace
