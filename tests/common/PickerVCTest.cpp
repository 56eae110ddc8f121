/*
 * Tests PickerVC through a subclass that exposes its protected parts. That subclass builds a
 * toolbar with a list wheel and a date picker, and it makes itself the delegate that receives
 * Done. Each screen sits in a window of its own, in a fixed time zone, so wheels can be turned and
 * dates checked. The tests cover layout against the visible screen, long lists that repeat and
 * re-centre, a second column that rewrites the first, and how the wheel opens at a value. They
 * also cover keyboard and scroll interplay, Cancel and Done, and time and date text. Last, they
 * check the watch chooser, which reads watches from user defaults and refreshes when the current
 * watch changes.
 */
#include "common/PickerVC.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/ScrollView.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"
#include "support/ScopedTimeZone.h"
#include "support/WheelFinger.h"

#include <functional>
#include <gtest/gtest.h>

using kit::DatePickerMode;
using kit::Rect;
using namespace std::chrono;

namespace {

// A screen built on PickerVC, as the screens that use it are: it builds its pickers, takes Done
// itself, and lets the test see its parts.
class PickerScreen : public PickerVC {
public:
    using PickerVC::_myPickView;
    using PickerVC::CompArray01_;
    using PickerVC::delegate;
    using PickerVC::keepInSight;
    using PickerVC::myToolBar;
    using PickerVC::OldCompArray01Count_;
    using PickerVC::TimeSelectDP;

    // The wheel and toolbar are built before the date picker. The screen then becomes its own
    // delegate, which requires it to be owned by a shared_ptr for shared_from_this.
    void build(DatePickerMode mode = DatePickerMode::CountDownTimer) {
        InstancePickerViewToRect();
        InstanceDatePicker(mode);
        delegate = std::static_pointer_cast<PickerVC>(shared_from_this());
    }
    // Finds the toolbar item by its title and sends its action, as a tap would.
    void press(const std::string& title) { myToolBar->itemWithTitle(title)->sendAction(); }
};

// A screen with a Done of its own.
class DoneCountingScreen : public PickerScreen {
public:
    // Counts Done presses instead of doing the base class's Done.
    void PressDone() override { ++presses; }
    int presses = 0;
};

// Returns texts such as "n0", "n1" and so on up to count minus one.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back(prefix + std::to_string(i));
    return items;
}

class PickerVCTest : public support::ManualRuntimeTest {
protected:
    // In a window of its own, so that a finger can turn its wheels.
    template <class Screen = PickerScreen>
    std::shared_ptr<Screen> makeScreen(DatePickerMode mode = DatePickerMode::CountDownTimer) {
        auto screen = std::make_shared<Screen>();
        // Every window is kept in windows for the whole test, so its screen stays on display.
        auto window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        windows.push_back(window);
        screen->build(mode);
        return screen;
    }

    // Sets the lists and shows them, as every caller does.
    static void showLists(PickerScreen& screen, int columns, const std::vector<std::string>& list1,
                          const std::vector<std::string>& list2 = {},
                          const std::vector<std::string>& list3 = {}) {
        screen.SetPickerViewParam(columns, list1, list2, list3);
        screen.ReloadPickerView();
        screen.ShowPickerView();
    }

    // The text the wheel shows on the column's selected row.
    static std::string shownItem(PickerScreen& screen, int column) {
        // Returns "(none)" when the selected row is not among the visible rows, or when it has no
        // view or label.
        kit::PickerView& wheel = *screen._myPickView;
        for (const auto& row : wheel.visibleRows(column))
            if (row.row == wheel.selectedRow(column) && row.view)
                if (auto label = std::dynamic_pointer_cast<kit::Label>(row.view->subviews().at(0)))
                    return label->text();
        return "(none)";
    }

    // The POSIX zone "CST-8" is eight hours ahead of UTC, and the date checks below rely on that.
    support::ScopedTimeZone zone{"CST-8"};
    std::vector<std::shared_ptr<kit::Window>> windows;
};

// The wheel ends at the bottom of what the screen's view shows: a view under the navigation bar is 64
// points shorter than the screen, and one reaching below the screen shows only its upper part.
TEST_F(PickerVCTest, PickersEndAtTheBottomOfTheVisibleScreen) {
    struct Case {
        const char* where;
        double screenHeight;
        Rect viewFrame;
        double toolbarY; // in the view
    };
    // The toolbar's y is the visible height minus the 216-point wheel and the 44-point toolbar.
    // For example, under the bar: 504 - 216 - 44 = 244. A 568-point view at y 64 shows only 568 -
    // 64 = 504 points, so it gives 244 as well.
    for (const Case& c : {Case{"full 4-inch screen", 568, {0, 0, 320, 568}, 308},
                          Case{"full 3.5-inch screen", 480, {0, 0, 320, 480}, 220},
                          Case{"under the bar", 568, {0, 64, 320, 504}, 244},
                          Case{"under the bar, 3.5-inch", 480, {0, 64, 320, 416}, 156},
                          Case{"reaching below the screen", 568, {0, 64, 320, 568}, 244}}) {
        // The main screen's size decides how much of the view counts as visible.
        kit::Application::shared().setMainScreenSize({320, c.screenHeight});
        auto window = std::make_shared<kit::View>(Rect{0, 0, 320, c.screenHeight});
        auto screen = std::make_shared<PickerScreen>();
        screen->view()->setFrame(c.viewFrame);
        window->addSubview(screen->view());
        screen->build();
        // The wheel and the date picker share one frame just below the toolbar.
        EXPECT_EQ(screen->myToolBar->frame(), (Rect{0, c.toolbarY, 320, 44})) << c.where;
        EXPECT_EQ(screen->_myPickView->frame(), (Rect{0, c.toolbarY + 44, 320, 216})) << c.where;
        EXPECT_EQ(screen->TimeSelectDP->frame(), (Rect{0, c.toolbarY + 44, 320, 216})) << c.where;
        // All three parts start hidden and sit directly in the screen's view.
        for (const kit::View* part : {static_cast<kit::View*>(screen->myToolBar.get()),
                                      static_cast<kit::View*>(screen->_myPickView.get()),
                                      static_cast<kit::View*>(screen->TimeSelectDP.get())}) {
            EXPECT_TRUE(part->isHidden()) << part->describe();
            EXPECT_EQ(part->superview(), screen->view().get()) << part->describe();
        }
    }
}

// Pickers built before the screen had its place follow it when shown, and views added after them (a
// table filled by a late reply) never cover Cancel and Done.
TEST_F(PickerVCTest, ShownPickersFollowTheViewAndTheToolbarComesToTheFront) {
    auto screen = makeScreen();
    // The view gets its place only after build, so showing the picker must recompute the layout:
    // 504 - 216 = 288.
    screen->view()->setFrame({0, 64, 320, 504});
    // A view added after build would cover the pickers unless showing brings them to the front.
    screen->view()->addSubview(std::make_shared<kit::View>(Rect{0, 0, 320, 504}));
    screen->ShowDatePicker_Normal("07:30");
    EXPECT_EQ(screen->TimeSelectDP->frame(), (Rect{0, 288, 320, 216}));
    EXPECT_EQ(screen->myToolBar->frame(), (Rect{0, 244, 320, 44}));
    const auto& subviews = screen->view()->subviews();
    EXPECT_EQ(subviews.back(), screen->myToolBar);
    EXPECT_EQ(subviews[subviews.size() - 2], screen->TimeSelectDP);
    // This point lies inside the toolbar (y from 244 to 288) at its right end, where Done sits.
    const kit::View* done = screen->view()->hitTest({300, 266});
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done == screen->myToolBar.get() || done->isDescendantOf(screen->myToolBar.get()))
        << done->describe();
}

TEST_F(PickerVCTest, BuildingTwiceKeepsTheFirstPickers) {
    auto screen = makeScreen();
    const auto wheel = screen->_myPickView;
    const auto toolbar = screen->myToolBar;
    showLists(*screen, 1, numbered("a", 3));
    // A second build reuses the existing wheel and toolbar and leaves the loaded lists in place.
    screen->InstancePickerViewToRect();
    EXPECT_EQ(screen->_myPickView, wheel);
    EXPECT_EQ(screen->myToolBar, toolbar);
    EXPECT_EQ(screen->CompArray01_.size(), 3u) << "the lists stay";
    EXPECT_EQ(toolbar->describe(),
              "Toolbar (0,308,320,44) [Item Cancel \"取消\" | Item flexible | Item Done \"完成\"]");
    // The toolbar, the wheel and the date picker, with no second copies.
    EXPECT_EQ(screen->view()->subviews().size(), 3u);
}

TEST_F(PickerVCTest, ListsOfMoreThanTwentyItemsRepeatAndReCentreOnTheSameItem) {
    struct Case {
        const char* name;
        int column;
        int items;
        int picked;
        int rows;
        int rowAfter;
    };
    // A list of more than 20 items fills the long-list row count, and turning re-centres the wheel
    // to item + items × floor(8174 / items), which is near the middle. For example, 21 items at
    // row 30 gives item 9, and 9 + 21 × 389 = 8178.
    const Case cases[] = {
        {"21 items, row 30", 0, 21, 30, 16348, 30 % 21 + 21 * 389},
        {"20 items stay as they are", 0, 20, 19, 20, 19},
        {"one item", 0, 1, 0, 1, 0},
        {"column 2, not three items", 1, 25, 5, 16348, 5 + 25 * 326},
        {"column 3 near the end", 2, 100, 16347, 16348, 47 + 100 * 81},
        {"column 3, short list", 2, 4, 3, 4, 3},
    };
    for (const Case& c : cases) {
        auto screen = makeScreen();
        // The other columns get two items each, so only the column under test has a long list.
        std::vector<std::vector<std::string>> lists(3, numbered("x", 2));
        lists[static_cast<std::size_t>(c.column)] = numbered("item", c.items);
        showLists(*screen, 3, lists[0], lists[1], lists[2]);
        kit::PickerView& wheel = *screen->_myPickView;
        EXPECT_EQ(wheel.numberOfRows(c.column), c.rows) << c.name;

        // The program puts the wheel a few rows before the item; a finger turns it the rest of the way.
        wheel.selectRow(std::max(0, c.picked - 3), c.column, false);
        support::turnToRow(wheel, c.picked, c.column);
        EXPECT_EQ(wheel.selectedRow(c.column), c.rowAfter) << c.name;
        // On a repeating list, row r shows item r modulo the list length.
        const std::string item = "item" + std::to_string(c.picked % c.items);
        EXPECT_EQ(shownItem(*screen, c.column), item) << c.name;
        // Re-centring keeps the row count as it was.
        EXPECT_EQ(wheel.numberOfRows(c.column), c.rows) << c.name;
    }
}

TEST_F(PickerVCTest, RowsAreCentredLabelsInsetFromTheLeft) {
    auto screen = makeScreen();
    showLists(*screen, 1, numbered("item", 21));
    kit::PickerView& wheel = *screen->_myPickView;
    support::turnToRow(wheel, 30, 0);
    const auto& rows = wheel.visibleRows(0);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_TRUE(row.view) << "row " << row.row;
        auto label = std::dynamic_pointer_cast<kit::Label>(row.view->subviews().at(0));
        ASSERT_TRUE(label) << "row " << row.row;
        EXPECT_EQ(label->text(), "item" + std::to_string(row.row % 21));
        EXPECT_EQ(label->textAlignment(), kit::TextAlignment::Center);
        const kit::Size size = wheel.rowSize(0);
        // Each label starts 12 points in from the left and fills the rest of the row.
        EXPECT_EQ(label->frame(), (Rect{12, 0, size.width - 12, size.height}));
    }
}

TEST_F(PickerVCTest, AThreeItemSecondColumnDecidesHowFarTheFirstCounts) {
    auto screen = makeScreen();
    showLists(*screen, 2, numbered("n", 5), {"a", "b", "c"});
    kit::PickerView& wheel = *screen->_myPickView;
    ASSERT_EQ(wheel.numberOfRows(0), 5);

    struct Step {
        int picked;
        int lastNumber;
    };
    // With a three-item second column, row 1 gives the first column the numbers "1" to "60", and
    // rows 0 and 2 are expected as listed here. The first column is rebuilt on every turn.
    for (const Step& step : {Step{1, 60}, Step{2, 99}, Step{0, 60}, Step{2, 99}}) {
        support::turnToRow(wheel, step.picked, 1);
        ASSERT_EQ(screen->CompArray01_.size(), static_cast<std::size_t>(step.lastNumber)) << step.picked;
        EXPECT_EQ(screen->CompArray01_.front(), "1");
        EXPECT_EQ(screen->CompArray01_.back(), std::to_string(step.lastNumber));
        EXPECT_EQ(screen->OldCompArray01Count_, static_cast<std::size_t>(step.lastNumber));
        EXPECT_EQ(wheel.numberOfRows(0), 16348) << "the first column was reloaded";
        wheel.selectRow(0, 0, false);
        // Row 98 shows 98 % N + 1, because the rebuilt list counts from "1". For example, 98 % 60
        // + 1 = 39.
        support::turnToRow(wheel, 98, 0);
        EXPECT_EQ(shownItem(*screen, 0), std::to_string(98 % step.lastNumber + 1)) << step.picked;
    }
}

TEST_F(PickerVCTest, OtherSecondColumnsLeaveTheFirstAlone) {
    // Second columns of two or four items leave the first column as it was.
    for (int items : {2, 4}) {
        auto screen = makeScreen();
        showLists(*screen, 2, numbered("n", 5), numbered("s", items));
        support::turnToRow(*screen->_myPickView, items - 1, 1);
        EXPECT_EQ(screen->CompArray01_, numbered("n", 5)) << items;
    }
    auto screen = makeScreen();
    // A three-item third column does not trigger the rule.
    showLists(*screen, 3, numbered("n", 5), numbered("s", 4), {"a", "b", "c"});
    support::turnToRow(*screen->_myPickView, 2, 2);
    EXPECT_EQ(screen->CompArray01_, numbered("n", 5)) << "only the second column has the rule";
}

TEST_F(PickerVCTest, TheInfoJoinsTheSelectedItemsOfTheColumnsShown) {
    auto screen = makeScreen();
    showLists(*screen, 3, {"周一", "周二"}, numbered("h", 24), {"a", "b", "c"});
    support::turnToRow(*screen->_myPickView, 1, 0);
    // The 24-item column repeats, so row 30 shows item 30 % 24 = 6, which is "h6".
    support::turnToRow(*screen->_myPickView, 30, 1);
    support::turnToRow(*screen->_myPickView, 2, 2);
    // The selected texts are joined with single spaces, one for each column shown.
    EXPECT_EQ(screen->GetPickerViewInfo(), "周二 h6 c");

    showLists(*screen, 2, {"x", "y"}, {});
    // An empty list adds an empty text after the separator.
    EXPECT_EQ(screen->GetPickerViewInfo(), "x ") << "an empty list gives an empty item";
    showLists(*screen, 0, {});
    EXPECT_EQ(screen->GetPickerViewInfo(), "");
}

TEST_F(PickerVCTest, ShowingTheWheelStartsAtTheFirstRowInFront) {
    auto screen = makeScreen();
    showLists(*screen, 1, numbered("item", 30));
    support::turnToRow(*screen->_myPickView, 40, 0);
    // Showing the date picker and then the wheel must leave the wheel on top and reset it from row
    // 40 to row 0.
    screen->ShowDatePickerNomarl();
    screen->ShowPickerView();
    EXPECT_EQ(screen->_myPickView->selectedRow(0), 0);
    EXPECT_FALSE(screen->_myPickView->isHidden());
    EXPECT_FALSE(screen->myToolBar->isHidden());
    const auto& subviews = screen->view()->subviews();
    EXPECT_EQ(subviews[subviews.size() - 2], screen->_myPickView) << "in front, under its toolbar";

    // HidePickerView hides only the wheel.
    screen->HidePickerView();
    EXPECT_TRUE(screen->_myPickView->isHidden());
    EXPECT_FALSE(screen->myToolBar->isHidden()) << "hiding the wheel leaves the toolbar";
}

// A wheel opens at the value it edits, whether the value is written as the wheel gives it or as a
// screen shows it; what it does not name opens at the first row.
TEST_F(PickerVCTest, TheWheelOpensAtTheValueItEdits) {
    std::vector<std::string> heights;
    for (int n = 60; n <= 200; ++n)
        heights.push_back(std::to_string(n));
    std::vector<std::string> weights;
    for (int n = 1; n <= 100; ++n)
        weights.push_back(std::to_string(n));
    const std::vector<std::string> relations{"爸爸", "妈妈", "爷爷", "奶奶"};
    const std::vector<std::string> nicknames{"小明", "小明明", "小红"};
    struct Case {
        const char* value;
        const std::vector<std::string>& first;
        std::vector<std::string> second;
        const char* info;
    };
    const Case cases[] = {
        {"128厘米", heights, {"厘米"}, "128 厘米"},
        {"128 厘米", heights, {"厘米"}, "128 厘米"},
        {"35公斤", weights, {"公斤"}, "35 公斤"},
        {"3公斤", weights, {"公斤"}, "3 公斤"},
        {"奶奶", relations, {}, "奶奶"},
        {"小明明", nicknames, {}, "小明明"},
        {"小明", nicknames, {}, "小明"},
        {"未选择", relations, {}, "爸爸"},
        {"", heights, {"厘米"}, "60 厘米"},
        {"300厘米", heights, {"厘米"}, "60 厘米"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto screen = makeScreen();
        screen->SetPickerViewParam(c.second.empty() ? 1 : 2, c.first, c.second);
        screen->ReloadPickerView();
        // The wheel is moved off its first row, so that opening at the first row is a real reset.
        screen->_myPickView->selectRow(2, 0, false);
        screen->ShowPickerView(c.value);
        EXPECT_EQ(screen->GetPickerViewInfo(), c.info);
        const int rows = screen->_myPickView->numberOfRows(0);
        // A value counts as named when the wheel did not fall back to the first item of the list.
        const bool named = !std::string(c.info).starts_with(c.first.front());
        // The 141 heights and 100 weights are long lists. There the named row must lie within one
        // list length of the middle.
        if (named && rows == PickerVC::kLongListRows) {
            EXPECT_NEAR(screen->_myPickView->selectedRow(0), rows / 2, static_cast<int>(c.first.size()))
                << "a long list opens near its middle, so it turns both ways";
        }
    }
}

// The wheel and the date picker take the keyboard's place: a field being edited gives it up.
TEST_F(PickerVCTest, ShowingAPickerEndsTheEditingOfAField) {
    // Here the screen sits inside a navigation controller, the way such screens are usually shown.
    auto nav = std::make_shared<kit::NavigationController>(std::make_shared<PickerScreen>());
    auto window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto& screen = static_cast<PickerScreen&>(*nav->topViewController());
    screen.build();
    auto field = std::make_shared<kit::TextField>(Rect{10, 10, 200, 30});
    screen.view()->addSubview(field);
    const std::pair<const char*, std::function<void()>> pickers[] = {
        {"wheel",
         [&] {
             showLists(screen, 1, {"a", "b"});
         }},
        {"time", [&] { screen.ShowDatePicker_Normal("07:30"); }},
        {"day", [&] { screen.ShowDatePicker(); }},
    };
    for (const auto& [name, show] : pickers) {
        SCOPED_TRACE(name);
        // Each picker is checked with a field that is being edited and has the keyboard up.
        ASSERT_TRUE(field->becomeFirstResponder());
        ASSERT_TRUE(kit::Keyboard::shared().isVisible());
        show();
        // Showing any of the three pickers ends the editing and puts the keyboard away.
        EXPECT_FALSE(field->isEditing());
        EXPECT_FALSE(kit::Keyboard::shared().isVisible());
        screen.action();
    }
}

// The wheel lifts the row it edits above its toolbar, with room added below the list; once the wheel
// goes, the list has only its own room again and rests within its content.
TEST_F(PickerVCTest, HidingTheWheelGivesTheListItsRoomBack) {
    auto screen = makeScreen();
    // With this frame the toolbar starts at y 308, so the row at y 500 to 544 would be hidden
    // behind it.
    screen->view()->setFrame({0, 0, 320, 568});
    auto list = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 568});
    list->setContentSize({320, 568});
    // The list's own bottom inset of 7 is what must be restored later.
    list->setContentInset({0, 0, 7, 0});
    auto row = std::make_shared<kit::View>(Rect{0, 500, 320, 44});
    list->addSubview(row);
    screen->view()->addSubview(list);
    showLists(*screen, 1, {"a", "b"});
    // keepInSight adds bottom room to the list and scrolls the row up above the toolbar.
    screen->keepInSight(*row);
    ASSERT_GT(list->contentInset().bottom, 7);
    ASSERT_GT(list->contentOffset().y, 7);
    screen->press("取消");
    // Cancel restores the list's own inset. The offset then settles at the largest allowed value:
    // content 568 + inset 7 - frame 568 = 7.
    EXPECT_EQ(list->contentInset().bottom, 7);
    EXPECT_EQ(list->contentOffset().y, 7);
}

TEST_F(PickerVCTest, CancelHidesEverythingAndDoneGoesToTheDelegate) {
    auto screen = makeScreen<DoneCountingScreen>();
    showLists(*screen, 1, {"a"});
    // The date picker is shown as well, so Cancel must hide all three parts.
    screen->ShowDatePicker();
    screen->press("取消");
    EXPECT_TRUE(screen->myToolBar->isHidden());
    EXPECT_TRUE(screen->_myPickView->isHidden());
    EXPECT_TRUE(screen->TimeSelectDP->isHidden());
    EXPECT_EQ(screen->presses, 0);

    screen->press("完成");
    EXPECT_EQ(screen->presses, 1);

    auto other = std::make_shared<DoneCountingScreen>();
    other->build();
    // Done goes to whatever delegate is set, and not to the screen that owns the toolbar.
    screen->delegate = other;
    screen->press("完成");
    EXPECT_EQ(other->presses, 1) << "Done goes to the delegate, whoever it is";
    // The delegate is held only weakly, so releasing it leaves Done with no one to call.
    other.reset();
    screen->press("完成");
    EXPECT_EQ(screen->presses, 1) << "a delegate that is gone hears nothing";
}

TEST_F(PickerVCTest, ToolbarItemsDoNotKeepTheScreenAlive) {
    auto screen = std::make_shared<DoneCountingScreen>();
    screen->build();
    // A weak pointer shows whether anything else still owns the screen.
    const std::weak_ptr<PickerVC> watcher = screen;
    auto toolbar = screen->myToolBar;
    screen.reset();
    EXPECT_TRUE(watcher.expired());
    // The toolbar's actions must still be sendable after their screen is gone.
    toolbar->itemWithTitle("完成")->sendAction();
    toolbar->itemWithTitle("取消")->sendAction();
}

TEST_F(PickerVCTest, TimesAndDaysRoundTripInWesternDigits) {
    auto screen = makeScreen();
    screen->ShowDatePicker_Normal("07:05");
    EXPECT_EQ(screen->GetDateInfo(), "07:05");
    // The text is read as hours and minutes of the count-down wheels.
    EXPECT_EQ(screen->TimeSelectDP->countDownDuration(), hours(7) + minutes(5)) << "the count-down wheels";
    EXPECT_FALSE(screen->TimeSelectDP->isHidden());
    EXPECT_FALSE(screen->myToolBar->isHidden());
    const auto& subviews = screen->view()->subviews();
    EXPECT_EQ(subviews[subviews.size() - 2], screen->TimeSelectDP) << "in front, under its toolbar";

    // Moving 16 hours and 4 minutes from 07:05 gives 23:09.
    support::turnToDate(*screen->TimeSelectDP, screen->TimeSelectDP->date() + hours(16) + minutes(4));
    EXPECT_EQ(screen->GetDateInfo(), "23:09");

    auto birthday = std::make_shared<PickerScreen>();
    birthday->build(DatePickerMode::Date);
    birthday->ShowDatePicker_NormalTwo("2012-02-29");
    EXPECT_EQ(birthday->GetDateInfoTwo(), "2012-02-29");
    // Midnight of 2012-02-29 in a zone eight hours ahead of UTC is 16:00 UTC on the previous day.
    EXPECT_EQ(birthday->TimeSelectDP->date(), sys_days(2012y / February / 29) - hours(8)) << "local midnight";
}

TEST_F(PickerVCTest, ATextOfAnotherFormLeavesThePickersDate) {
    auto screen = makeScreen();
    screen->ShowDatePicker_Normal("18:30");
    // An empty text, a text without a colon, an hour out of range, or a time with seconds all
    // leave 18:30 in place. The picker is still shown each time.
    for (const char* text : {"", "8点", "25:00", "18:30:00"}) {
        screen->ShowDatePicker_Normal(text);
        EXPECT_EQ(screen->GetDateInfo(), "18:30") << text;
        EXPECT_FALSE(screen->TimeSelectDP->isHidden()) << text;
    }
    // An impossible date leaves the date picker at the time that was last set.
    screen->ShowDatePicker_NormalTwo("2015-02-30");
    EXPECT_EQ(screen->GetDateInfo(), "18:30");
}

TEST_F(PickerVCTest, TheDatePickerStartsNowAndMayForbidFutureDates) {
    auto screen = makeScreen(DatePickerMode::Date);
    // The manual clock moves one hour, so "now" is not the clock's starting value.
    advance(3600);
    const kit::TimePoint now = runtime.clock().now();
    screen->ShowDatePicker();
    EXPECT_EQ(screen->TimeSelectDP->date(), now);
    EXPECT_EQ(screen->TimeSelectDP->maximumDate(), now);
    // Turning 48 hours ahead is clamped back to the maximum date, which is now.
    support::turnToDate(*screen->TimeSelectDP, now + hours(48));
    EXPECT_EQ(screen->TimeSelectDP->date(), now) << "no future dates";

    auto open = makeScreen(DatePickerMode::Date);
    // This show call sets no maximum, so future dates are allowed.
    open->ShowDatePickerNomarl();
    support::turnToDate(*open->TimeSelectDP, now + hours(48));
    EXPECT_EQ(open->TimeSelectDP->date(), now + hours(48));
    EXPECT_FALSE(open->TimeSelectDP->maximumDate());
}

TEST_F(PickerVCTest, WithoutPickersTheOperationsDoNothing) {
    // The screen is never built, so it has no wheel, toolbar or date picker; every call must cope
    // with that.
    auto screen = std::make_shared<PickerScreen>();
    screen->SetPickerViewParam(1, {"a"});
    screen->ReloadPickerView();
    screen->ShowPickerView();
    screen->ShowDatePicker_Normal("08:00");
    screen->action();
    // With no wheel there is no text to join, and with no date picker there is no date text.
    EXPECT_EQ(screen->GetPickerViewInfo(), "");
    EXPECT_EQ(screen->GetDateInfo(), "");
    EXPECT_EQ(screen->GetDateInfoTwo(), "");
}

// The watch chooser of the tab screens: a screen at the root of a navigation controller whose bar the
// bar builder filled as the home screen does, with the chooser as the title's action.
class WatchChooserTest : public PickerVCTest {
protected:
    struct Watch {
        const char* watchid;
        const char* nickname;
    };

    // The window is already created by its initializer when the constructor body runs, and the
    // screen is built after it is on display.
    WatchChooserTest() {
        screen = std::make_shared<PickerScreen>();
        nav = std::make_shared<kit::NavigationController>(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        screen->build();
    }

    // Stores each watch under its index, stores a copy of the current one, and stores the count
    // separately, so the count can be smaller than the number of records. It then fills the bar
    // with a title made of the nickname and "▼", whose tap calls PressChoosen.
    void storeWatches(const std::vector<Watch>& watches, std::size_t current, int count) {
        for (std::size_t i = 0; i < watches.size(); ++i)
            FuncPublic::SaveDictionary(record(watches[i]), StoreKey::copyUserWatchs(static_cast<int>(i)));
        FuncPublic::SaveDictionary(record(watches[current]), StoreKey::kCurrentWatch);
        FuncPublic::SaveDefaultInfo(std::to_string(count), StoreKey::kWatchCount);
        UINavigationBarCategory::setBackgroundImage(*nav->navigationBar(), screen, nullptr,
                                                    &PickerScreen::PressChoosen, nullptr, nullptr,
                                                    std::string(watches[current].nickname) + "▼", 31);
    }

    // One stored watch record with its serial, id, nickname and user type.
    static kit::Json record(const Watch& watch) {
        return {{"sn", std::string("SN") + watch.watchid},
                {"watchid", watch.watchid},
                {"badynick", watch.nickname},
                {"usertype", "1"}};
    }

    std::shared_ptr<kit::View> barContainer() {
        return nav->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag);
    }
    std::string title() {
        return std::dynamic_pointer_cast<kit::Label>(
                   barContainer()->viewWithTag(UINavigationBarCategory::kTitleTag))
            ->text();
    }
    // A finger on the bar's title, which lies over the title label.
    void tapTitle() {
        // The title button is the button at x 40 in the bar container.
        for (const auto& view : barContainer()->subviews())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->frame().x == 40)
                return button->tap();
        FAIL() << "no title button in the bar";
    }

    void choose(int row) {
        tapTitle();
        ASSERT_FALSE(screen->_myPickView->isHidden());
        support::turnToRow(*screen->_myPickView, row, 0);
        screen->press("完成");
    }

    // The current watch as another process would read it from disk.
    kit::Json currentOnDisk() {
        // A fresh UserDefaults on the same file sees only what was actually written to disk.
        return kit::UserDefaults(runtime.userDefaults().path()).value("userWatchs0");
    }

    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<PickerScreen> screen;
    std::shared_ptr<kit::NavigationController> nav;
    int refreshes = 0;
    // Counts each "refreshUIAndData" notification posted during the test.
    kit::ObserverToken token = runtime.notificationCenter().addObserver(
        "refreshUIAndData", [this](const kit::Notification&) { ++refreshes; });
};

TEST_F(WatchChooserTest, OneWatchLeavesNothingToChoose) {
    // With a count of 1, nothing is offered to choose even though two watches are stored.
    storeWatches({{"11", "小明"}, {"12", "小红"}}, 0, 1);
    kit::Control sender;
    // PressChoosen is called directly with a bare control, since the sender does not matter here.
    screen->PressChoosen(sender);
    EXPECT_TRUE(screen->_myPickView->isHidden());
    EXPECT_TRUE(screen->myToolBar->isHidden());
    EXPECT_TRUE(screen->CompArray01_.empty());
}

TEST_F(WatchChooserTest, ListsEveryCountedWatchInStoredOrderWhateverWatchIsCurrent) {
    // The count is 2, so the third stored record is left out of the list.
    storeWatches({{"11", "小明"}, {"12", "小红"}, {"13", "stale"}}, 1, 2);
    tapTitle();
    EXPECT_EQ(screen->CompArray01_, (std::vector<std::string>{"小明", "小红"}));
    EXPECT_EQ(screen->_myPickView->numberOfRows(0), 2);
    EXPECT_EQ(screen->_myPickView->selectedRow(0), 1) << "it opens at the current watch";
    EXPECT_FALSE(screen->_myPickView->isHidden());
    EXPECT_FALSE(screen->myToolBar->isHidden());
}

TEST_F(WatchChooserTest, ChoosingTheCurrentWatchChangesNothing) {
    storeWatches({{"11", "小明"}, {"12", "小红"}}, 1, 2);
    // The file's last write time shows whether anything was saved.
    const auto before = std::filesystem::last_write_time(runtime.userDefaults().path());
    choose(1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(title(), "小红▼");
    EXPECT_EQ(currentOnDisk()["watchid"], "12");
    // Choosing the current watch writes nothing.
    EXPECT_EQ(std::filesystem::last_write_time(runtime.userDefaults().path()), before);
    EXPECT_TRUE(screen->_myPickView->isHidden());
    EXPECT_TRUE(screen->myToolBar->isHidden());
}

TEST_F(WatchChooserTest, ChoosingAnotherWatchMakesItCurrentAndRefreshes) {
    storeWatches({{"11", "小明"}, {"12", "小红"}, {"13", "小刚"}}, 0, 3);
    choose(2);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(title(), "小刚▼");
    // The whole record of the chosen watch becomes current, on disk as well.
    EXPECT_EQ(currentOnDisk(), record({"13", "小刚"}));
    EXPECT_TRUE(screen->_myPickView->isHidden());
    EXPECT_TRUE(screen->myToolBar->isHidden());
}

TEST_F(WatchChooserTest, OfTwoWatchesWithOneNicknameTheFirstBecomesCurrent) {
    // Two watches share one nickname, so the choice can only be matched back by nickname.
    storeWatches({{"11", "小明"}, {"12", "宝贝"}, {"13", "宝贝"}}, 0, 3);
    for (int row : {2, 1}) {
        // The current watch is reset to 11 on each pass, so every choice is a change and posts a
        // refresh.
        FuncPublic::SaveDictionary(record({"11", "小明"}), StoreKey::kCurrentWatch);
        choose(row);
        // Row 2 maps to watch 12 as well, the first record with that nickname.
        EXPECT_EQ(currentOnDisk()["watchid"], "12") << "row " << row;
    }
    EXPECT_EQ(refreshes, 2);
}

TEST_F(WatchChooserTest, AWatchGoneFromTheStoreMeanwhileChangesNothing) {
    storeWatches({{"11", "小明"}, {"12", "小红"}}, 0, 2);
    tapTitle();
    support::turnToRow(*screen->_myPickView, 1, 0);
    // Index 1 is overwritten with a different nickname after the wheel was turned. The chosen name
    // then matches no stored watch, so nothing changes and no refresh is posted.
    FuncPublic::SaveDictionary(record({"12", "小兰"}), StoreKey::copyUserWatchs(1));
    screen->press("完成");
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(title(), "小明▼");
    EXPECT_EQ(currentOnDisk()["watchid"], "11");
}

} // namespace
