/*
 * Checks a drop-down list tied to a button and a drop-down menu of action rows, both driven by
 * hand under a manual runtime. The list opens just under its button and shows its strings as table
 * rows. A pick copies the row's string into the button's title, closes the list and calls onPicked
 * with the row index. openIn places the list in an ancestor so that a clipping view in between
 * cannot cut it. The menu opens at a given y with one row per item, and a row closes the menu
 * before its action runs.
 */
#include "platform/DropDownList.h"
#include "platform/DropDownMenu.h"
#include "support/ManualRuntime.h"

#include <string>
#include <vector>

namespace {

using DropDownTest = support::ManualRuntimeTest;

TEST_F(DropDownTest, AListOpensUnderItsButtonAndAPickBecomesTheTitle) {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, 270, 184});
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 40, 270, 42});
    button->setTitle("爸爸");
    card->addSubview(button);
    auto list =
        std::make_shared<platform::DropDownList>(button, 200, std::vector<std::string>{"妈妈", "家人"});
    std::vector<int> picked;
    list->onPicked = [&](platform::DropDownList&, int index) { picked.push_back(index); };
    list->open();
    EXPECT_TRUE(list->isOpen());
    // The button ends at 40 + 42 = 82, so the list starts at y 82 with the button's width and the
    // 200 given.
    EXPECT_EQ(list->frame(), (kit::Rect{0, 82, 270, 200}));
    ASSERT_EQ(list->table().numberOfRows(0), 2);
    // Row 1 of section 0 is "家人", which becomes the title.
    list->table().selectRow({0, 1});
    EXPECT_EQ(button->title(), "家人");
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(picked, (std::vector<int>{1}));
}

TEST_F(DropDownTest, AListOpenedInAnAncestorIsNotCutByTheCardBetween) {
    auto host = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 568});
    auto card = std::make_shared<kit::View>(kit::Rect{25, 192, 270, 184});
    card->setClipsToBounds(true);
    auto panel = std::make_shared<kit::View>(kit::Rect{0, 0, 270, 184});
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 40, 270, 42});
    host->addSubview(card);
    card->addSubview(panel);
    panel->addSubview(button);
    auto list = std::make_shared<platform::DropDownList>(button, 200, std::vector<std::string>{"家人"});
    auto elsewhere = std::make_shared<kit::View>(kit::Rect{0, 0, 10, 10});
    // elsewhere is not an ancestor of the button, so the list stays closed.
    list->openIn(*elsewhere);
    EXPECT_FALSE(list->isOpen()) << "only in an ancestor";
    list->openIn(*host);
    EXPECT_EQ(list->superview(), host.get());
    // The button sits at 0,40 in a panel at 0,0 in a card at 25,192: its bottom in host space is
    // 192 + 40 + 42 = 274, and x is 25.
    EXPECT_EQ(list->frame(), (kit::Rect{25, 274, 270, 200}));
    // y 460 is below the card's bottom at 376 but inside the list's 274 to 474, so the unclipped
    // table answers.
    EXPECT_EQ(host->hitTest({100, 460}), &list->table()) << "below the card, the list takes the touch";
}

TEST_F(DropDownTest, AMenuRowClosesTheMenuThenRunsItsAction) {
    std::vector<int> added;
    auto menu = std::make_shared<platform::DropDownMenu>(std::vector<platform::DropDownMenu::Item>{
        {"联系人", "添加联系人", nullptr, [&] { added.push_back(1); }},
        {"好友", "添加手表好友", nullptr, [&] { added.push_back(2); }},
    });
    auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 568});
    menu->openIn(*screen, 64);
    EXPECT_TRUE(menu->isOpen());
    // The menu spans the screen's full width, starting at the y passed to openIn, two rows high.
    EXPECT_EQ(menu->frame(), (kit::Rect{0, 64, 320, 2 * platform::DropDownMenu::kRowHeight}));
    EXPECT_NE(screen->outline().find("\"添加手表好友\""), std::string::npos);
    // The last subview is the second item's row, whose action records 2.
    auto row = std::dynamic_pointer_cast<kit::Button>(menu->subviews().back());
    ASSERT_NE(row, nullptr);
    row->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(added, (std::vector<int>{2}));
    // Reopening and then calling close() shows that the menu also closes without a pick.
    menu->openIn(*screen, 64);
    menu->close();
    EXPECT_FALSE(menu->isOpen());
}

} // namespace
