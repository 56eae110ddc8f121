/*
 * Checks that bar button items report the right titles, fonts and one-line descriptions, and that
 * toolbars and navigation bars lay items out in slots. Each layout test sets a bar's items and
 * then checks three views of the same layout against each other: the `itemSlots` list,
 * `frameOfItem` for one item and `itemAt` for a point. The flexible space, custom views and items
 * of a navigation item that is not on top get no slot. The fixture adds nothing to the manual
 * runtime test base.
 */
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/Toolbar.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

using Item = kit::BarButtonItem;
using kit::Rect;

std::shared_ptr<Item> systemItem(Item::SystemItem kind) {
    return Item::withSystemItem(kind);
}

class ItemBarTest : public support::ManualRuntimeTest {};

// System items show the titles a phone shows in the application's language, and `show` lists them.
TEST_F(ItemBarTest, SystemItemsShowTheirSystemTitle) {
    struct Case {
        const char* name;
        std::shared_ptr<Item> item;
        std::string title;
        std::string line;
    };
    // A Done item given its own title keeps its kind in `describe`, but shows and describes the
    // new title.
    auto renamed = systemItem(Item::SystemItem::Done);
    renamed->setTitle("保存");
    auto disabled = systemItem(Item::SystemItem::Cancel);
    disabled->setEnabled(false);
    // Each case gives the title expected and the `describe` line. That line has the kind, the
    // title in quotes if there is one, then the style or the disabled flag. A flexible space has
    // an empty title and no quotes.
    const Case cases[] = {
        {"done", systemItem(Item::SystemItem::Done), "完成", "Item Done \"完成\""},
        {"cancel", systemItem(Item::SystemItem::Cancel), "取消", "Item Cancel \"取消\""},
        {"flexible space", systemItem(Item::SystemItem::FlexibleSpace), "", "Item flexible"},
        {"a title of its own", renamed, "保存", "Item Done \"保存\""},
        {"disabled", disabled, "取消", "Item Cancel \"取消\" disabled"},
        {"titled", Item::withTitle("取消全部", Item::Style::Bordered), "取消全部",
         "Item \"取消全部\" bordered"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case name, so one failing case does not hide which it was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item->title(), c.title);
        EXPECT_EQ(c.item->describe(), c.line);
    }
    // Done and Cancel share the 17-point size, but only Done is bold.
    EXPECT_EQ(systemItem(Item::SystemItem::Done)->titleFont(), kit::Font::boldSystemFont(17));
    EXPECT_EQ(systemItem(Item::SystemItem::Cancel)->titleFont(), kit::Font::systemFont(17));
}

// Cancel at the left edge, Done at the right, the flexible space between them belongs to no item; a
// custom view takes its room but is no slot of the bar.
TEST_F(ItemBarTest, ToolbarItemsLieWhereTheyAreDrawn) {
    auto cancel = systemItem(Item::SystemItem::Cancel);
    auto done = systemItem(Item::SystemItem::Done);
    // The bar is 320 wide and 44 tall. Slot frames are in the bar's own coordinates, so their y is
    // 0 even though the bar sits at y 308.
    kit::Toolbar bar(Rect{0, 308, 320, 44});
    bar.setItems({cancel, systemItem(Item::SystemItem::FlexibleSpace), done});
    const auto slots = bar.itemSlots();
    // Three items give two slots because the flexible space gets none.
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].item, cancel);
    EXPECT_EQ(slots[0].frame, (Rect{0, 0, cancel->width(), 44}));
    EXPECT_EQ(slots[1].item, done);
    // Done is flush right: its x is 320 minus its width.
    EXPECT_EQ(slots[1].frame, (Rect{320 - done->width(), 0, done->width(), 44}));
    EXPECT_GT(cancel->width(), 20) << "the title's width and padding";
    EXPECT_EQ(bar.itemAt({5, 22}), cancel);
    EXPECT_EQ(bar.itemAt({315, 22}), done);
    // x 160 falls in the flexible space between the two slots, so no item is found there.
    EXPECT_EQ(bar.itemAt({160, 22}), nullptr);
    EXPECT_EQ(bar.frameOfItem(*done), slots[1].frame);

    // A custom view 100 wide takes x 0 to 100 without a slot. With no flexible space, Done follows
    // it at x 100 rather than at the right edge.
    auto custom = Item::withCustomView(std::make_shared<kit::View>(Rect{0, 0, 100, 30}));
    bar.setItems({custom, done});
    ASSERT_EQ(bar.itemSlots().size(), 1u);
    EXPECT_EQ(bar.frameOfItem(*done), (Rect{100, 0, done->width(), 44}));
    EXPECT_EQ(bar.frameOfItem(*custom), std::nullopt);
    EXPECT_EQ(bar.itemAt({50, 22}), nullptr) << "a custom view is reached as a view";
}

// A navigation bar draws the top item's left and right items that have no custom view at its edges.
TEST_F(ItemBarTest, NavigationBarItemsBuiltFromSystemItemsLieAtItsEdges) {
    auto bar = std::make_shared<kit::NavigationBar>();
    bar->setFrame({0, 20, 320, 44});
    auto item = std::make_shared<kit::NavigationItem>();
    auto cancel = systemItem(Item::SystemItem::Cancel);
    item->setLeftBarButtonItem(cancel);
    // A right item built from a custom button gets no slot, so only Cancel is counted.
    item->setRightBarButtonItem(Item::withCustomView(std::make_shared<kit::Button>(Rect{0, 0, 44, 44})));
    bar->setItems({item});
    ASSERT_EQ(bar->itemSlots().size(), 1u);
    // The navigation bar insets its left item 8 points from the left edge.
    EXPECT_EQ(bar->frameOfItem(*cancel), (Rect{8, 0, cancel->width(), 44}));

    auto done = systemItem(Item::SystemItem::Done);
    item->setRightBarButtonItem(done);
    // The right item is inset 8 points from the right edge: its x is 312 (320 minus 8) minus its
    // width.
    EXPECT_EQ(bar->frameOfItem(*done), (Rect{312 - done->width(), 0, done->width(), 44}));
    EXPECT_EQ(bar->itemAt({310, 22}), done);
    EXPECT_EQ(bar->itemAt({160, 22}), nullptr);
    EXPECT_EQ(bar->describe(),
              "NavigationBar (0,20,320,44) left: Item Cancel \"取消\" right: Item Done \"完成\"");

    // Only the top item's items are on the bar.
    bar->setItems({item, std::make_shared<kit::NavigationItem>()});
    // The second navigation item is now on top and has no bar items, so no slots remain.
    EXPECT_TRUE(bar->itemSlots().empty());
}

} // namespace
