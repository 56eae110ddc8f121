/*
 * Checks a popup choice list: how showFromView sizes and places it in a host from its choices and
 * a point, how its table lays out, scrolls and marks a tapped row, and how hiding, showing again
 * and a handler that drops the list behave. Every test fills the fixture's one list through listOf
 * and shows it in a 320 by 568 host. markOf lays out the list and its table, then compares a row's
 * accessory image pixels with the two bundled oval images. Fades are stepped with advance, so
 * their timings are exact.
 */
#include "common/SGPopSelectView.h"

#include "kit/FixedWidthTextMeasurer.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

using kit::Rect;

namespace {

// Every character is 13 points wide in the list's 13-point font.
class SGPopSelectViewTest : public support::ManualRuntimeTest {
protected:
    SGPopSelectViewTest() {
        // Installed before any layout, so each width the list measures is its character count
        // times 13, which every expected frame below relies on.
        runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
        host = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
        list = std::make_shared<SGPopSelectView>();
    }

    std::shared_ptr<SGPopSelectView> listOf(std::vector<std::string> choices) {
        list->setSelections(std::move(choices));
        return list;
    }

    // The mark a row shows: "selected", "unselected" or what else it carries.
    std::string markOf(int row) {
        list->layoutIfNeeded();
        list->tableView().layoutIfNeeded();
        // Rows past the table's visible height have no cell, so this reports that instead of a
        // mark.
        auto cell = list->tableView().cellForRow({0, row});
        if (!cell)
            return "row not in view";
        auto mark = std::dynamic_pointer_cast<kit::ImageView>(cell->accessoryView());
        if (!mark || !mark->image())
            return "no mark";
        for (const char* name : {"selected", "unselected"})
            if (mark->image()->rgba() == kit::Image::named(std::string("oval_") + name)->rgba())
                return name;
        return "another image";
    }

    std::shared_ptr<kit::View> host;
    std::shared_ptr<SGPopSelectView> list;
};

// What a row takes besides its text: the cell's margins (15 each side), its gap before the mark (10) and
// the 20-point mark with the margin after it (15). Fewer would cut "小音量" to "小…".
constexpr double kChrome = 15 + 15 + 10 + 20 + 15;

TEST_F(SGPopSelectViewTest, TheFrameFitsTheChoicesAndStaysInsideTheHost) {
    const std::vector<std::string> three = {"低", "中", "高"};
    // The list's x starts at point.x and its y is centred on point.y; then both are pulled inside
    // the host.
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        kit::Point point;
        Rect frame;
    };
    // Three 30-point rows give height 90 and, centred on y 300, a top of 255; one-character
    // choices give width 13 + 75 = 88. The list keeps 20 points below the host's top and 10 from
    // its right and bottom: y 10 would give -35, so the top is 20, and 65 - 45 is exactly 20. Ten
    // rows would need 300 but stop at 200, top 300 - 100. Thirty w's would need 465, cut to 90 %
    // of 320, which is 288.
    const Case cases[] = {
        {"three choices, centred on the point", three, {100, 300}, {100, 255, 13 + kChrome, 90}},
        {"ten choices are at most 200 high",
         std::vector<std::string>(10, "音量"),
         {100, 300},
         {100, 200, 26 + kChrome, 200}},
        {"near the right edge", three, {300, 300}, {320 - 88 - 10, 255, 88, 90}},
        {"10 points below the top", three, {100, 10}, {100, 20, 88, 90}},
        {"just high enough", three, {100, 65}, {100, 20, 88, 90}},
        {"near the bottom", three, {100, 550}, {100, 568 - 90 - 10, 88, 90}},
        {"just low enough", three, {100, 513}, {100, 468, 88, 90}},
        {"at most 90 % of the host", {std::string(30, 'w')}, {0, 300}, {0, 285, 288, 30}},
        {"the first of the longest choices sets the width",
         {"a😀", "abc", "ab"},
         {10, 300},
         {10, 255, 26 + kChrome, 90}},
        {"no choices", {}, {100, 300}, {100, 300, kChrome, 0}},
    };
    // In the emoji case "a😀" measures 26 points, less than "abc", yet it sets the width, so the
    // list does not pick its choice by measuring each one.
    for (const Case& c : cases) {
        listOf(c.choices)->showFromView(*host, c.point, false);
        EXPECT_EQ(list->frame(), c.frame) << c.name;
    }
}

TEST_F(SGPopSelectViewTest, TheTableFillsTheListAndLongListsScroll) {
    listOf(std::vector<std::string>(10, "音量"))->showFromView(*host, {100, 300}, false);
    list->layoutIfNeeded();
    list->tableView().layoutIfNeeded();
    // The table takes the list's whole bounds, 101 by 200, while ten 30-point rows need 300, so it
    // scrolls; row 3 starts at 3 × 30 = 90.
    EXPECT_EQ(list->tableView().frame(), (Rect{0, 0, 26 + kChrome, 200}));
    EXPECT_EQ(list->tableView().contentSize().height, 300) << "ten rows of 30";
    EXPECT_EQ(list->tableView().rectForRow({0, 3}), (Rect{0, 90, 26 + kChrome, 30}));
    EXPECT_DOUBLE_EQ(list->shadow().opacity, 0.2);
    EXPECT_EQ(list->cornerRadius(), 8);
}

TEST_F(SGPopSelectViewTest, ATapMarksItsRowTellsTheHandlerAndKeepsTheListShown) {
    std::vector<SGPopSelectView::Index> taps;
    listOf({"低", "中", "高"})->setSelectedHandle([&taps](SGPopSelectView::Index row) {
        taps.push_back(row);
    });
    list->showFromView(*host, {100, 300}, true);
    EXPECT_EQ(markOf(1), "unselected");

    // selectRow acts as a tap: it records the index, calls the handler once and leaves the list
    // shown.
    list->tableView().selectRow({0, 1});
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(taps, (std::vector<SGPopSelectView::Index>{1}));
    EXPECT_EQ(markOf(1), "selected");
    EXPECT_EQ(markOf(0), "unselected");
    EXPECT_TRUE(list->visible());

    list->tableView().selectRow({0, 2});
    EXPECT_EQ(taps, (std::vector<SGPopSelectView::Index>{1, 2}));
    EXPECT_EQ(markOf(1), "unselected");
    EXPECT_EQ(markOf(2), "selected");

    auto cell = list->tableView().cellForRow({0, 2});
    EXPECT_EQ(cell->textLabel().text(), "高");
    EXPECT_EQ(cell->textLabel().font(), kit::Font::systemFont(13));
    EXPECT_EQ(cell->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
    EXPECT_EQ(cell->reuseIdentifier(), "SelectionCell");
}

TEST_F(SGPopSelectViewTest, NewChoicesClearTheMarkAndAGivenIndexShowsAtTheNextReload) {
    listOf({"低", "中", "高"})->showFromView(*host, {100, 300}, false);
    list->tableView().selectRow({0, 2});
    // Replacing the choices drops the former selection, so no row of the new list carries the
    // mark.
    list->setSelections({"静音", "低", "高"});
    EXPECT_EQ(list->selectedIndex(), SGPopSelectView::kNoSelection);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(markOf(row), "unselected") << row;

    // setSelectedIndex only stores the index; cells already laid out keep their mark until the
    // table reloads.
    list->setSelectedIndex(1);
    EXPECT_EQ(markOf(1), "unselected") << "not before a reload";
    list->tableView().reloadData();
    EXPECT_EQ(markOf(1), "selected");
}

TEST_F(SGPopSelectViewTest, TheHandlerMayLetGoOfTheList) {
    listOf({"低", "中"})->showFromView(*host, {100, 300}, false);
    int taps = 0;
    // Once hide(false) takes the list out of the host, list is its last lasting owner, so the
    // reset frees it when the tap returns.
    list->setSelectedHandle([this, &taps](SGPopSelectView::Index) {
        ++taps;
        list->hide(false);
        list.reset();
    });
    const std::weak_ptr<SGPopSelectView> watcher = list;
    // The pointer from lock() lives to the end of this statement, keeping the list alive while its
    // own handler runs.
    watcher.lock()->tableView().selectRow({0, 0});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(watcher.expired());
    EXPECT_TRUE(host->subviews().empty());
}

TEST_F(SGPopSelectViewTest, ShowingMovesTheListFromItsFormerHost) {
    auto other = std::make_shared<kit::View>(Rect{0, 0, 200, 300});
    listOf({"低", "中", "高"})->showFromView(*host, {100, 300}, false);
    // The list leaves the first host; at point (100,100) the 90-point list is centred to a top of
    // 55.
    list->showFromView(*other, {100, 100}, false);
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_EQ(list->superview(), other.get());
    EXPECT_EQ(list->frame(), (Rect{100, 55, 13 + kChrome, 90}));
}

TEST_F(SGPopSelectViewTest, HidingRemovesTheListAtOnceOrAfterTheFade) {
    listOf({"低", "中", "高"})->showFromView(*host, {100, 300}, false);
    list->hide(false);
    EXPECT_FALSE(list->visible());

    list->showFromView(*host, {100, 300}, true);
    // An animated hide keeps the list visible through the 0.2-second fade and removes it only when
    // the fade ends.
    list->hide(true);
    EXPECT_TRUE(list->visible());
    advance(0.19);
    EXPECT_TRUE(list->visible());
    advance(0.01);
    EXPECT_FALSE(list->visible());
    EXPECT_EQ(list->alpha(), 1) << "shown again it is opaque";
    EXPECT_EQ(list->selections().size(), 3u) << "the choices survive hiding";
}

TEST_F(SGPopSelectViewTest, AFadeOutDoesNotTakeAwayAListShownAgainMeanwhile) {
    listOf({"低", "中", "高"})->showFromView(*host, {100, 300}, false);
    list->hide(true);
    advance(0.1);
    // Showing again during the fade must cancel the pending removal and bring back full opacity.
    list->showFromView(*host, {100, 300}, true);
    advance(1);
    EXPECT_TRUE(list->visible());
    EXPECT_EQ(list->alpha(), 1);
}

} // namespace
