/*
 * Drives a two-component PickerView with a simulated finger in a window, and checks when the
 * delegate hears of a new row. Wheels supplies 16348 and 21 rows and records each didSelectRow.
 * The fixture puts the long wheel on row 8178 and the short one on row 10, with rows 32 high and
 * the middle row from y 424 to 456. The tests expect the following: a drag moves the rows with the
 * finger and settles on the nearest row; a flick coasts on and is reported only when it stops; a
 * new touch or a selectRow by the program ends the coast. A tap on a row that is showing turns the
 * wheel to that row and writes a line to TouchTrace. Time is moved on with advance().
 */
#include "kit/Application.h"
#include "kit/FingerSpeed.h"
#include "kit/PickerView.h"
#include "kit/TouchTrace.h"
#include "kit/ViewController.h"
#include "support/ManualRuntime.h"
#include "support/WheelFinger.h"

#include <gmock/gmock.h>

using kit::PickerView;
using kit::Point;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Rows titled "r<row>" in two components: a long wheel of 16348 rows and a short one of 21.
class Wheels : public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    // Each didSelectRow as "c<component>r<row>", in order; the tests empty it through
    // takeSelections().
    std::vector<std::string> selections;

    int numberOfComponents(PickerView&) override { return 2; }
    int numberOfRows(PickerView&, int component) override { return component == 0 ? 16348 : 21; }
    std::optional<std::string> titleForRow(PickerView&, int row, int) override {
        return "r" + std::to_string(row);
    }
    void didSelectRow(PickerView&, int row, int component) override {
        selections.push_back("c" + std::to_string(component) + "r" + std::to_string(row));
    }
};

// A picker at the bottom of a window, as the screens show it: 320 × 216 at y 332, each component 157.5
// wide, the middle row from y 424 to 456 of the window.
class PickerViewTouchTest : public support::ManualRuntimeTest {
protected:
    PickerViewTouchTest() {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        picker->setDataSource(&wheels);
        picker->setDelegate(&wheels);
        root->view()->addSubview(picker);
        picker->layoutIfNeeded();
        // Choosing rows in code reports nothing, so `selections` starts empty. Row 8178 leaves
        // room to turn the long wheel either way.
        picker->selectRow(8178, 0, false);
        picker->selectRow(10, 1, false);
    }

    // The middle of a component's column, in the window.
    static Point middleOf(int component) { return {component == 0 ? 80.0 : 240.0, 440}; }
    // Returns the recorded selections and empties the list, so each check sees only what came
    // since the previous one.
    std::vector<std::string> takeSelections() { return std::exchange(wheels.selections, {}); }

    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<kit::ViewController> root = std::make_shared<kit::ViewController>();
    std::shared_ptr<PickerView> picker = std::make_shared<PickerView>(kit::Rect{0, 332, 320, 216});
    Wheels wheels;
    support::WindowFinger finger{*window};
};

// A finger that rests before it lifts leaves the wheel on the row nearest the middle, within the rows the
// wheel has; the delegate hears of a new row once, when it rests.
TEST_F(PickerViewTouchTest, ADragTurnsTheWheelRowByRowUnderTheFinger) {
    struct Case {
        const char* what;
        int component;
        double dy;
        int expected;
    };
    // Rows are 32 high: -96 is three rows up and 32 is one down. -77 is 2.4 rows and settles on 2;
    // 13 is 0.4 rows and settles back on 0. 400 points is 12.5 rows, which from row 10 of 21 goes
    // past either end and stops at row 0 or row 20.
    for (const Case& c :
         {Case{"three rows up", 0, -96, 8181}, Case{"a row down", 0, 32, 8177},
          Case{"2.4 rows up, nearest row", 0, -77, 8180}, Case{"0.4 rows, back to where it was", 0, 13, 8178},
          Case{"past the first row", 1, 400, 0}, Case{"past the last row", 1, -400, 20}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from the fixture's row, so cases do not build on one another.
        picker->selectRow(c.component == 0 ? 8178 : 10, c.component, false);
        const int before = picker->selectedRow(c.component);
        finger.drag(middleOf(c.component), {0, c.dy});
        EXPECT_EQ(picker->selectedRow(c.component), c.expected);
        if (c.expected == before)
            EXPECT_THAT(takeSelections(), IsEmpty()) << "no new row, no didSelectRow";
        else
            EXPECT_THAT(takeSelections(),
                        ElementsAre("c" + std::to_string(c.component) + "r" + std::to_string(c.expected)));
        // Checks that no late didSelectRow arrives after the wheel has settled.
        advance(1);
        EXPECT_THAT(takeSelections(), IsEmpty()) << "nothing more comes";
    }
}

TEST_F(PickerViewTouchTest, RowsFollowTheFingerAndAreShownWhereTheyAre) {
    finger.down(middleOf(0));
    finger.moveTo({80, 400});
    // The finger rose 40 points, from y 440 to 400, so row 8179 moved from 124 to 84.
    EXPECT_EQ(picker->rectForRow(8179, 0).y, 124 - 40) << "the row below the middle rose with the finger";
    // The last row shown was 8181; moving 40 points up brings in rows down to 8183.
    EXPECT_EQ(picker->visibleRows(0).back().row, 8183) << "a row came in from below";
    EXPECT_EQ(picker->selectedRow(0), 8178) << "the wheel has not come to rest";
    EXPECT_THAT(takeSelections(), IsEmpty());
    finger.moveTo({80, 430});
    // Net movement is now 10 points up, so row 8178 sits at 82.
    EXPECT_EQ(picker->rectForRow(8178, 0).y, 92 - 10);
    finger.up(0.5);
    EXPECT_EQ(picker->selectedRow(0), 8178);
    // 10 points is less than half a 32-point row, so the lift settles back on 8178 and reports no
    // new row.
    EXPECT_EQ(picker->rectForRow(8178, 0).y, 92) << "the row rests in the middle";
    EXPECT_THAT(takeSelections(), IsEmpty());
}

// A flick moves 64 points in 0.05 s: 1280 points a second coast 320 points more (10 rows) as the wheel
// slows, so it rests 12 rows on, at once; the delegate hears when the coast ends.
TEST_F(PickerViewTouchTest, AFlickCoastsAndTheDelegateHearsWhenItRests) {
    finger.drag(middleOf(0), {0, -64}, 0.05);
    // 64 points dragged is 2 rows, plus 10 rows of coast: 8178 + 12 = 8190.
    EXPECT_EQ(picker->selectedRow(0), 8190);
    EXPECT_THAT(takeSelections(), IsEmpty()) << "still coasting";
    advance(kit::WheelTurn::kCoastDuration);
    EXPECT_THAT(takeSelections(), ElementsAre("c0r8190"));

    finger.drag(middleOf(0), {0, 64}, 0.05);
    EXPECT_EQ(picker->selectedRow(0), 8178) << "a flick down coasts back";
    // The tap is on the other component, but it still ends component 0's coast and reports that
    // wheel's row at once.
    finger.tap(middleOf(1));
    EXPECT_THAT(takeSelections(), ElementsAre("c0r8178")) << "a new touch stops the coast: it rests now";

    finger.down(middleOf(0));
    finger.moveTo({80, 376}, 0.05);
    // The same 64 points up, but the finger waits twice kRestingTime before lifting, so there is
    // no coast: 2 rows, to 8180.
    finger.up(kit::FingerSpeed::kRestingTime * 2);
    EXPECT_EQ(picker->selectedRow(0), 8180) << "a finger that rested before it lifted has no speed";
    EXPECT_THAT(takeSelections(), ElementsAre("c0r8180"));

    finger.drag(middleOf(1), {0, 64}, 0.05);
    // A flick down would coast 12 rows back from row 10, past the start of the 21 rows, so it
    // stops at row 0.
    EXPECT_EQ(picker->selectedRow(1), 0) << "a short wheel coasts to its first row";
    picker->selectRow(4, 1, false);
    advance(1);
    EXPECT_THAT(takeSelections(), IsEmpty()) << "the program's choice stopped the coast";
}

TEST_F(PickerViewTouchTest, ATapOnARowThatShowsTurnsTheWheelToIt) {
    kit::TouchTrace::shared().take();
    // The middle row ends at y 456, so rows below it span 456 to 488 and 488 to 520. y 500 lies in
    // the second of these: row 10 + 2 = 12.
    finger.tap({240, 500}); // the second row below the middle
    EXPECT_EQ(picker->selectedRow(1), 12);
    EXPECT_THAT(takeSelections(), ElementsAre("c1r12"));
    EXPECT_THAT(kit::TouchTrace::shared().take(),
                ElementsAre(HasSubstr("selected row 12 of component 1: PickerView")));

    finger.tap(middleOf(1));
    EXPECT_THAT(takeSelections(), IsEmpty()) << "the row in the middle is already selected";
    EXPECT_THAT(kit::TouchTrace::shared().take(), ElementsAre(HasSubstr("stays on row 12 of component 1")));

    finger.drag(middleOf(0), {0, -32});
    // A drag of one row up moves 8178 to 8179. The trace reports the selected row without the
    // tapped-row form.
    EXPECT_THAT(kit::TouchTrace::shared().take(), ElementsAre(HasSubstr("selected row 8179 of component 0")))
        << "a drag is no tap";
}

TEST_F(PickerViewTouchTest, KeepsADragUpOrDownThatStartsOnAWheel) {
    // The first point is where the drag starts and the second is its movement. A mostly vertical
    // movement is kept.
    EXPECT_TRUE(picker->keepsDrag({80, 100}, {2, -20}));
    EXPECT_FALSE(picker->keepsDrag({80, 100}, {-20, 2})) << "across is not the wheel's way";
    // x 159 lies in the 5-point gap between the components, from 157.5 to 162.5.
    EXPECT_FALSE(picker->keepsDrag({159, 100}, {0, 20})) << "between the components";
}

TEST_F(PickerViewTouchTest, AHelperFingerReachesAFarRowOnAnEndlessWheel) {
    support::turnToRow(*picker, 8178 + 23, 0);
    EXPECT_EQ(picker->selectedRow(0), 8201);
    // 23 rows in strokes of five rows or fewer take five strokes (5 + 5 + 5 + 5 + 3), and each
    // stroke ends with one didSelectRow.
    EXPECT_EQ(wheels.selections.size(), 5u) << "one rest per stroke of five rows or fewer";
}

} // namespace
