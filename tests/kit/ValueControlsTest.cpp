/*
 * Checks that the switch, slider and segmented control send ValueChanged only for a person's touch
 * and never for values set from code, and that each one clamps or checks what it is given. Each
 * test wraps a control in Watched, which counts its ValueChanged actions. It then drives the
 * control through its touch methods (tap, touchDown, moveThumb, touchUp, tapSegment) or its
 * setters, and compares the count and the value.
 */
#include "kit/SegmentedControl.h"
#include "kit/Slider.h"
#include "kit/Switch.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using kit::ControlEvent;

// Counts the value-changed actions of a control.
template <class ControlType> struct Watched {
    // Builds the control from any constructor arguments and registers the counting target straight
    // away, so no change sent after construction goes uncounted.
    template <class... Args>
    explicit Watched(Args&&... args) : control(std::make_shared<ControlType>(args...)) {
        // The lambda captures this, so a copy of a Watched would still raise the count of the
        // Watched it was copied from.
        control->addTarget(ControlEvent::ValueChanged, [this](kit::Control&) { ++changes; });
    }
    std::shared_ptr<ControlType> control;
    int changes = 0;
};

TEST(SwitchTest, OnlyAPersonsTapSendsValueChanged) {
    Watched<kit::Switch> toggle(kit::Rect{250, 11, 60, 28});
    // A requested frame of 60 by 28 comes back as 51 by 31: the origin is kept and the size is the
    // switch's own.
    EXPECT_EQ(toggle.control->frame(), (kit::Rect{250, 11, 51, 31})) << "a switch keeps its own size";
    // Setting the state from code sends nothing, whether or not it is animated.
    toggle.control->setOn(true, true);
    toggle.control->setOn(false);
    EXPECT_EQ(toggle.changes, 0);

    toggle.control->tap();
    EXPECT_TRUE(toggle.control->isOn());
    EXPECT_EQ(toggle.changes, 1);

    // A dragExit between touchDown and touchUp makes the lift count as outside the switch, so the
    // state stays on.
    toggle.control->touchDown();
    toggle.control->dragExit();
    toggle.control->touchUp();
    EXPECT_TRUE(toggle.control->isOn()) << "lifting outside does not flip";
    // Once disabled, the switch ignores taps, so the state and the count stay where they were.
    toggle.control->setEnabled(false);
    toggle.control->tap();
    EXPECT_TRUE(toggle.control->isOn());
    EXPECT_EQ(toggle.changes, 1);
}

// The handler of a refused save flips the switch back from data: that must not send again.
TEST(SwitchTest, FlippingBackFromTheHandlerSendsNothingMore) {
    auto toggle = std::make_shared<kit::Switch>();
    int changes = 0;
    toggle->addTarget(ControlEvent::ValueChanged, [&](kit::Control& sender) {
        ++changes;
        auto& flipped = static_cast<kit::Switch&>(sender);
        // The handler calls setOn while the tap's ValueChanged is still being sent. The tap turned
        // the switch on, this turns it back off, and the test expects still only one send.
        flipped.setOn(!flipped.isOn(), true);
    });
    toggle->tap();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(toggle->isOn());
}

TEST(SliderTest, ValueIsClampedAndSentOnlyWhenDragged) {
    Watched<kit::Slider> slider(kit::Rect{35, 70, 200, 20});
    slider.control->setMinimumValue(1);
    slider.control->setMaximumValue(5);
    // setValue(9) with a maximum of 5 stores 5 and sends nothing.
    slider.control->setValue(2);
    slider.control->setValue(9);
    EXPECT_EQ(slider.control->value(), 5);
    EXPECT_EQ(slider.changes, 0);

    std::vector<double> seen;
    slider.control->addTarget(ControlEvent::ValueChanged,
                              [&](kit::Control& s) { seen.push_back(static_cast<kit::Slider&>(s).value()); });
    slider.control->touchDown();
    // The second moveThumb to the same 4.7 sends nothing, and -3 is clamped to the minimum of 1,
    // so seen ends up holding 4.7 and then 1.
    slider.control->moveThumb(4.7);
    slider.control->moveThumb(4.7);
    slider.control->moveThumb(-3);
    slider.control->touchUp();
    EXPECT_EQ(seen, (std::vector<double>{4.7, 1}));
    // With no touchDown before it, moveThumb is ignored and the value stays 1.
    slider.control->moveThumb(3); // no finger on the thumb
    EXPECT_EQ(slider.control->value(), 1);
}

TEST(SliderTest, ANonContinuousSliderSendsOnceWhenTheFingerLifts) {
    Watched<kit::Slider> slider;
    // With continuous off, moves during the drag send nothing; one ValueChanged comes with
    // touchUp, alongside one TouchUpInside.
    slider.control->setContinuous(false);
    int ended = 0;
    slider.control->addTarget(ControlEvent::TouchUpInside, [&](kit::Control&) { ++ended; });
    slider.control->touchDown();
    slider.control->moveThumb(0.3);
    slider.control->moveThumb(0.6);
    EXPECT_EQ(slider.changes, 0);
    slider.control->touchUp();
    EXPECT_EQ(slider.changes, 1);
    EXPECT_EQ(ended, 1);
    // slide(0.6) ends at the value already held, so no further ValueChanged comes.
    slider.control->slide(0.6);
    EXPECT_EQ(slider.changes, 1) << "a drag back to where it started changes nothing";
}

TEST(SegmentedControlTest, TappingAnotherSegmentSendsValueChanged) {
    Watched<kit::SegmentedControl> segments(std::vector<std::string>{"联系客服", "常见问题"});
    segments.control->setSelectedSegmentIndex(0);
    EXPECT_EQ(segments.changes, 0);
    // Tapping the segment that is already selected sends nothing.
    segments.control->tapSegment(0);
    EXPECT_EQ(segments.changes, 0) << "the selected segment again";
    segments.control->tapSegment(1);
    EXPECT_EQ(segments.control->selectedSegmentIndex(), 1);
    EXPECT_EQ(segments.changes, 1);
    // Index 2 is past the two segments, and so is 5; both methods throw out_of_range for such an
    // index. kNoSegment is accepted and reads back as -1.
    EXPECT_THROW(segments.control->tapSegment(2), std::out_of_range);
    EXPECT_THROW(segments.control->setSelectedSegmentIndex(5), std::out_of_range);
    segments.control->setSelectedSegmentIndex(kit::SegmentedControl::kNoSegment);
    EXPECT_EQ(segments.control->selectedSegmentIndex(), -1);
}

} // namespace
