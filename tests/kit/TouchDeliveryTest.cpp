#include "kit/TouchDelivery.h"

#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/FingerSpeed.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/Sight.h"
#include "kit/Slider.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/TouchTrace.h"
#include "kit/ViewController.h"
#include "support/ManualRuntime.h"
#include "support/RecordingTableSource.h"
#include "support/WindowFinger.h"

#include <gmock/gmock.h>

namespace {

using kit::Point;
using kit::Rect;
using ::testing::ElementsAre;

// What the scroll view tells its delegate, in order.
class ScrollRecord : public kit::ScrollViewDelegate {
public:
    std::vector<std::string> calls;
    void scrollViewWillBeginDragging(kit::ScrollView&) override { calls.push_back("will drag"); }
    void scrollViewDidEndDragging(kit::ScrollView&, bool decelerate) override {
        calls.push_back(decelerate ? "end drag, decelerate" : "end drag");
    }
    void scrollViewDidEndDecelerating(kit::ScrollView&) override { calls.push_back("end decelerating"); }
};

// A window showing a list (a scroll view 320 × 400 of content 320 × 1000 at y 64) holding a button.
class TouchDeliveryTest : public support::ManualRuntimeTest {
protected:
    TouchDeliveryTest() {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        list->setContentSize({320, 1000});
        list->setDelegate(&scrolls);
        root->view()->addSubview(list);
        list->addSubview(button);
        for (auto event : {kit::ControlEvent::TouchDown, kit::ControlEvent::TouchUpInside,
                           kit::ControlEvent::TouchUpOutside, kit::ControlEvent::TouchCancel})
            button->addTarget(event, [this, event](kit::Control&) { controlEvents.push_back(name(event)); });
    }
    static std::string name(kit::ControlEvent event) {
        switch (event) {
        case kit::ControlEvent::TouchDown:
            return "down";
        case kit::ControlEvent::TouchUpInside:
            return "up inside";
        case kit::ControlEvent::TouchUpOutside:
            return "up outside";
        default:
            return "cancel";
        }
    }

    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<kit::ViewController> root = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::ScrollView> list = std::make_shared<kit::ScrollView>(Rect{0, 64, 320, 400});
    std::shared_ptr<kit::Button> button = std::make_shared<kit::Button>(Rect{20, 100, 280, 44});
    ScrollRecord scrolls;
    std::vector<std::string> controlEvents;
    support::WindowFinger finger{*window};
};

// Down on the button in the list: a finger that stays near, or moves across a list that does not scroll
// across, stays the button's; one that moves past the slop along the list at once pans it, even at the
// list's top, where the list bounces back or, not bouncing, stays, and the button never hears of the touch.
// A finger that rested on the button first gave it the touch, which the list then takes away. A list whose
// scrolling is off stays put and leaves the finger to the button.
TEST_F(TouchDeliveryTest, AListThatPansTakesTheTouchFromTheControlUnderTheFinger) {
    struct Case {
        Point move;
        std::vector<std::string> events;
        double offset;
        bool alwaysBounceVertical = false;
        bool bounces = true;
        bool restFirst = false;
        bool scrollEnabled = true;
    };
    const Case cases[] = {
        {{0, -8}, {"down", "up inside"}, 0},
        {{-100, 0}, {"down", "up inside"}, 0},
        {{0, 20}, {}, 0},
        {{0, 20}, {}, 0, false, false},
        {{0, -60}, {}, 60},
        // One that always bounces (pulled down to refresh) pans at its top and bounces back.
        {{0, 20}, {}, 0, true},
        {{0, -60}, {"down", "cancel"}, 60, false, true, true},
        {{0, -60}, {"down", "up inside"}, 0, false, true, false, false},
        {{0, -60}, {"down", "up inside"}, 0, false, true, true, false},
    };
    for (const Case& c : cases) {
        list->setContentOffset({0, 0});
        list->setAlwaysBounceVertical(c.alwaysBounceVertical);
        list->setBounces(c.bounces);
        list->setScrollEnabled(c.scrollEnabled);
        controlEvents.clear();
        finger.down({160, 186});
        if (c.restFirst)
            advance(kit::ScrollView::kContentTouchDelay);
        finger.moveTo({160 + c.move.x, 186 + c.move.y});
        finger.up();
        EXPECT_EQ(controlEvents, c.events) << "moved by " << kit::describe(c.move) << ", rested "
                                           << c.restFirst << ", scrolling " << c.scrollEnabled;
        EXPECT_EQ(list->contentOffset().y, c.offset) << "moved by " << kit::describe(c.move);
    }
    list->setScrollEnabled(false);
    list->setContentOffset({0, 30});
    EXPECT_EQ(list->contentOffset().y, 30) << "code still scrolls it";
}

// A list holds the touch back from its content for a moment: the content hears of it once the finger
// rested there that long, or when it lifts sooner (down and up at once), while the recognisers see it at
// once. A cancelled touch that the content never heard of stays unheard. A control outside any list, or
// in one that does not delay or does not scroll, hears of the touch at once.
TEST_F(TouchDeliveryTest, AListHoldsATouchBackFromItsContentForAMoment) {
    struct Phases : kit::GestureRecognizer {
        std::vector<kit::TouchEvent::Phase> seen;
        std::string kindName() const override { return "phases"; }
        void touch(const kit::TouchEvent& event) override { seen.push_back(event.phase); }
    };
    auto phases = std::make_shared<Phases>();
    list->addGestureRecognizer(phases);
    finger.down({160, 186});
    EXPECT_EQ(phases->seen.size(), 1u);
    advance(kit::ScrollView::kContentTouchDelay * 0.9);
    EXPECT_TRUE(controlEvents.empty());
    advance(kit::ScrollView::kContentTouchDelay * 0.1);
    EXPECT_THAT(controlEvents, ElementsAre("down"));
    finger.up();
    EXPECT_THAT(controlEvents, ElementsAre("down", "up inside"));

    controlEvents.clear();
    finger.tap({160, 186});
    EXPECT_THAT(controlEvents, ElementsAre("down", "up inside"));

    controlEvents.clear();
    finger.down({160, 186});
    window->sendEvent({kit::TouchEvent::Phase::Cancelled, {160, 186}, {160, 186}, 0});
    advance(kit::ScrollView::kContentTouchDelay);
    EXPECT_TRUE(controlEvents.empty());

    const auto heardAtOnce = [&] {
        controlEvents.clear();
        finger.down({160, 186});
        const bool heard = controlEvents == std::vector<std::string>{"down"};
        finger.up();
        return heard;
    };
    EXPECT_FALSE(heardAtOnce());
    list->setDelaysContentTouches(false);
    EXPECT_TRUE(heardAtOnce()) << "a list that does not delay";
    list->setDelaysContentTouches(true);
    list->setScrollEnabled(false);
    EXPECT_TRUE(heardAtOnce()) << "a list that does not scroll";
    list->setScrollEnabled(true);
    button->removeFromSuperview();
    root->view()->addSubview(button);
    button->setFrame({20, 164, 280, 44});
    EXPECT_TRUE(heardAtOnce()) << "a button in no list";
}

// A touch stays inside a control until it is well outside it: leaving and re-entering follow the tracking
// margin, and a lift just outside the control still presses it. The trace says "tapped" only for a tap.
TEST_F(TouchDeliveryTest, ATouchStaysInsideAControlUntilWellOutsideIt) {
    button->removeFromSuperview();
    root->view()->addSubview(button);
    button->setFrame({20, 164, 280, 44});
    const double margin = kit::Control::kTrackingMargin;
    struct Case {
        Point down;
        Point lift;
        std::vector<std::string> events;
        std::string trace;
    };
    const Case cases[] = {
        {{160, 186}, {160, 186}, {"down", "up inside"}, "tapped Button"},
        {{160, 168}, {160, 164 - 6}, {"down", "up inside"}, "tapped Button"},
        {{160, 186}, {160, 164 - 30}, {"down", "up inside"}, "touch up inside Button"},
        {{160, 186}, {300 + margin - 1, 186}, {"down", "up inside"}, "touch up inside Button"},
        {{160, 186}, {300 + margin + 1, 186}, {"down", "up outside"}, ""},
        {{160, 186}, {160, 208 + margin + 1}, {"down", "up outside"}, ""},
    };
    for (const Case& c : cases) {
        controlEvents.clear();
        finger.down(c.down);
        finger.moveTo(c.lift);
        finger.up();
        EXPECT_EQ(controlEvents, c.events) << "lifted at " << kit::describe(c.lift);
        const auto trace = kit::TouchTrace::shared().take();
        const std::string lifted = trace.empty() ? "" : trace.back();
        EXPECT_TRUE(lifted.starts_with(c.trace)) << "lifted at " << kit::describe(c.lift) << ": " << lifted;
    }
    std::vector<std::string> crossings;
    button->addTarget(kit::ControlEvent::TouchDragExit, [&](kit::Control&) { crossings.push_back("exit"); });
    button->addTarget(kit::ControlEvent::TouchDragEnter,
                      [&](kit::Control&) { crossings.push_back("enter"); });
    finger.down({160, 186});
    finger.moveTo({160, 164 - margin + 1});
    finger.moveTo({160, 164 - margin - 1});
    finger.moveTo({160, 164 - margin + 1});
    finger.up();
    EXPECT_THAT(crossings, ElementsAre("exit", "enter"));
}

// A switch follows its slide, not taken by the list or a swipe around it: a slide to the right ends on, to
// the left off, wherever the finger lifts; a slide the way it already is changes nothing, and a tap
// toggles. A slide mostly up or down scrolls the list and leaves the switch alone.
TEST_F(TouchDeliveryTest, ASwitchEndsWhereItsSlideLeavesIt) {
    auto toggle = std::make_shared<kit::Switch>(Rect{250, 100, 0, 0});
    list->addSubview(toggle);
    int changes = 0;
    toggle->addTarget(kit::ControlEvent::ValueChanged, [&](kit::Control&) { ++changes; });
    int swipes = 0;
    auto swipe = std::make_shared<kit::SwipeGestureRecognizer>(kit::SwipeDirection::Right);
    swipe->addTarget([&](kit::GestureRecognizer&) { ++swipes; });
    root->view()->addGestureRecognizer(swipe);
    struct Case {
        bool on;
        Point move;
        bool endsOn;
        double listOffset = 0;
    };
    const Case cases[] = {
        {false, {58, 0}, true},  {false, {-30, 0}, false}, {true, {30, 0}, true},
        {true, {-30, 2}, false}, {false, {200, 10}, true}, {true, {-200, 0}, false},
        {false, {0, 0}, true},   {true, {3, 2}, false},    {false, {4, -40}, false, 40},
    };
    for (const Case& c : cases) {
        list->setContentOffset({0, 0});
        toggle->setOn(c.on);
        changes = 0;
        swipes = 0;
        finger.down({270, 180});
        finger.moveTo({270 + c.move.x, 180 + c.move.y});
        finger.up();
        const std::string label = std::string(c.on ? "on" : "off") + ", moved by " + kit::describe(c.move);
        EXPECT_EQ(toggle->isOn(), c.endsOn) << label;
        EXPECT_EQ(changes, c.on != c.endsOn ? 1 : 0) << label;
        EXPECT_EQ(swipes, 0) << label;
        EXPECT_EQ(list->contentOffset().y, c.listOffset) << label;
    }
    list->setContentOffset({0, 0});
    toggle->setOn(false);
    finger.down({270, 180});
    finger.moveTo({330, 180});
    finger.up();
    EXPECT_THAT(kit::TouchTrace::shared().take(),
                ::testing::Contains(::testing::MatchesRegex("slid Switch .* off, ends on")));
}

// A slider keeps a drag along its track that starts on its thumb: the thumb follows the finger, and the
// paged container around it stays on its page. A drag across that starts off the thumb is the container's. A
// view holding the container is not asked: the container is the nearest scroll view.
TEST_F(TouchDeliveryTest, ASliderKeepsADragOfItsThumbAlongItsTrack) {
    struct Keeper : kit::View {
        using kit::View::View;
        bool keepsDrag(Point, Point) const override { return true; }
    };
    auto keeper = std::make_shared<Keeper>(Rect{0, 64, 320, 230});
    auto pages = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 230});
    pages->setContentSize({640, 230});
    pages->setPagingEnabled(true);
    auto slider = std::make_shared<kit::Slider>(Rect{35, 70, 200, 20});
    slider->setMaximumValue(100);
    keeper->addSubview(pages);
    pages->addSubview(slider);
    root->view()->addSubview(keeper);
    const Point thumb = slider->convertPoint(slider->thumbCenter(50), nullptr);
    struct Case {
        Point from;
        Point move;
        bool thumbFollows;
        bool containerMoved;
    };
    const Case cases[] = {
        {thumb, {-60, 0}, true, false},
        {{thumb.x + 20, thumb.y + 5}, {-60, -8}, true, false},
        {{thumb.x + 60, thumb.y}, {-60, 0}, false, true},
        // Mostly up, which the container does not scroll: the slider still has the finger.
        {thumb, {-5, -60}, true, false},
        {{160, 40 + 64}, {-60, 0}, false, true},
    };
    for (const Case& c : cases) {
        pages->setContentOffset({0, 0});
        slider->setValue(50);
        finger.down(c.from);
        finger.moveTo({c.from.x + c.move.x, c.from.y + c.move.y});
        const bool moved = pages->contentOffset().x != 0;
        finger.up();
        const std::string label = "from " + kit::describe(c.from) + " by " + kit::describe(c.move);
        EXPECT_EQ(slider->value() != 50, c.thumbFollows) << label << ": " << slider->describe();
        EXPECT_EQ(moved, c.containerMoved) << label;
        EXPECT_EQ(pages->contentOffset().x, 0) << label << ": back on its page";
    }
    finger.down(thumb);
    finger.moveTo({thumb.x - 60, thumb.y});
    finger.up();
    EXPECT_THAT(kit::TouchTrace::shared().take(), ElementsAre(::testing::StartsWith("slid Slider")));
}

// Only a control whose own action is a tap keeps a tap from the tap recognisers of the views holding it: a
// button and a switch do; a text field, a slider and a plain control let the recogniser have it.
TEST_F(TouchDeliveryTest, OnlyAControlThatTakesTapsKeepsATapFromTheRecognisersAroundIt) {
    int taps = 0;
    auto recognizer = std::make_shared<kit::TapGestureRecognizer>();
    recognizer->addTarget([&](kit::GestureRecognizer&) { ++taps; });
    root->view()->addGestureRecognizer(recognizer);
    button->removeFromSuperview();
    const std::pair<std::shared_ptr<kit::Control>, bool> cases[] = {
        {std::make_shared<kit::Button>(), false},   {std::make_shared<kit::Switch>(), false},
        {std::make_shared<kit::Control>(), true},   {std::make_shared<kit::Slider>(), true},
        {std::make_shared<kit::TextField>(), true},
    };
    for (const auto& [control, recognised] : cases) {
        control->setFrame({20, 100, 100, 30});
        root->view()->addSubview(control);
        taps = 0;
        finger.tap({40, 115});
        EXPECT_EQ(taps == 1, recognised) << control->describe();
        control->removeFromSuperview();
    }
}

// A drag that rests before the lift ends without deceleration; a fling and a drag past the end move on,
// and their deceleration ends after its time.
TEST_F(TouchDeliveryTest, EveryDragEndsAsAFingersDoes) {
    finger.drag({160, 300}, {0, -100});
    EXPECT_THAT(scrolls.calls, ElementsAre("will drag", "end drag"));
    EXPECT_EQ(list->contentOffset().y, 100);

    scrolls.calls.clear();
    finger.drag({160, 300}, {0, -50}, 0.1);
    EXPECT_THAT(scrolls.calls, ElementsAre("will drag", "end drag, decelerate"));
    // 500 points a second coast on for half the deceleration time.
    EXPECT_EQ(list->contentOffset().y, 150 + 500 * kit::ScrollView::kDecelerationDuration / 2);
    advance(kit::ScrollView::kDecelerationDuration);
    EXPECT_THAT(scrolls.calls, ElementsAre("will drag", "end drag, decelerate", "end decelerating"));

    scrolls.calls.clear();
    finger.drag({160, 300}, {0, -400});
    EXPECT_THAT(scrolls.calls, ElementsAre("will drag", "end drag, decelerate"));
    EXPECT_EQ(list->contentOffset().y, 600) << "back within the content";
    advance(kit::ScrollView::kDecelerationDuration);
    EXPECT_EQ(scrolls.calls.back(), "end decelerating");
    EXPECT_THAT(kit::TouchTrace::shared().take(), ElementsAre(::testing::StartsWith("dragged ScrollView")));

    // A fast move, then the finger rests before it lifts: the content stays where the finger left it.
    scrolls.calls.clear();
    list->setContentOffset({0, 100});
    finger.down({160, 300});
    finger.moveTo({160, 250}, 0.1);
    finger.up(kit::FingerSpeed::kRestingTime * 2);
    EXPECT_THAT(scrolls.calls, ElementsAre("will drag", "end drag"));
    EXPECT_EQ(list->contentOffset().y, 150);
}

// A recogniser on the way that takes the touch from a control cancels the control's touch, so that it
// does not stay pressed; one that lets touches through leaves the control its tap.
TEST_F(TouchDeliveryTest, ARecogniserThatTakesTheTouchCancelsItInTheControl) {
    auto swipe = std::make_shared<kit::SwipeGestureRecognizer>(kit::SwipeDirection::Left);
    root->view()->addGestureRecognizer(swipe);
    for (const bool cancels : {true, false}) {
        swipe->setCancelsTouchesInView(cancels);
        controlEvents.clear();
        finger.drag({160, 186}, {-100, 0});
        const std::vector<std::string> expected = cancels ? std::vector<std::string>{"down", "cancel"}
                                                          : std::vector<std::string>{"down", "up inside"};
        EXPECT_EQ(controlEvents, expected) << "cancels touches: " << cancels;
        EXPECT_FALSE(button->isHighlighted());
    }
}

// Rows are selected by a finger lifting on them; a tap recogniser on the way takes the tap first and the
// row only hears of it when the recogniser lets touches through.
TEST_F(TouchDeliveryTest, ATapOnARowSelectsItUnlessARecogniserOnTheWayWithholdsIt) {
    support::RecordingTableSource source({5});
    auto table = std::make_shared<kit::TableView>(Rect{0, 64, 320, 400});
    table->setDataSource(&source);
    table->setDelegate(&source);
    root->view()->addSubview(table);
    table->layoutIfNeeded();
    int taps = 0;
    auto recognizer = std::make_shared<kit::TapGestureRecognizer>();
    recognizer->addTarget([&](kit::GestureRecognizer&) { ++taps; });
    for (const bool cancels : {false, true}) {
        recognizer->setCancelsTouchesInView(cancels);
        table->cellForRow({0, 2})->addGestureRecognizer(recognizer);
        table->deselectRow({0, 2});
        finger.tap({100, 64 + 2 * 44 + 20});
        EXPECT_EQ(taps, cancels ? 2 : 1);
        EXPECT_EQ(table->indexPathForSelectedRow(),
                  cancels ? std::nullopt : std::optional<kit::IndexPath>({0, 2}))
            << "cancels touches: " << cancels;
    }
    table->cellForRow({0, 2})->removeGestureRecognizer(recognizer.get());
    finger.tap({100, 64 + 1 * 44 + 20});
    EXPECT_EQ(table->indexPathForSelectedRow(), (kit::IndexPath{0, 1}));
    finger.drag({100, 64 + 3 * 44 + 20}, {0, 30});
    EXPECT_EQ(table->indexPathForSelectedRow(), (kit::IndexPath{0, 1}))
        << "a finger that moved to another row";
}

// While a field is being edited, the keyboard lies over the window: a finger there hits the keyboard,
// not the button under it, and the editing goes on; once it ends, the same touch reaches the button.
TEST_F(TouchDeliveryTest, TheKeyboardLiesAboveTheWindow) {
    auto field = std::make_shared<kit::TextField>(Rect{20, 80, 280, 30});
    root->view()->addSubview(field);
    button->removeFromSuperview();
    button->setFrame({20, 400, 280, 44});
    root->view()->addSubview(button);
    finger.tap({160, 95});
    ASSERT_TRUE(field->isEditing());
    ASSERT_TRUE(kit::Keyboard::shared().frame().contains({160, 422}));

    finger.tap({160, 422});
    EXPECT_TRUE(controlEvents.empty());
    EXPECT_TRUE(field->isEditing());

    field->resignFirstResponder();
    finger.tap({160, 422});
    EXPECT_THAT(controlEvents, ElementsAre("down", "up inside"));
}

// Only something drawn over a view that paints there hides it: not a transparent control laid over it,
// not the backing it lies on; an opaque view, a dimming mask and the keyboard do.
TEST_F(TouchDeliveryTest, OnlyWhatIsDrawnOverAViewAndPaintsHidesItFromTheEye) {
    auto header = std::make_shared<kit::View>(Rect{0, 300, 320, 41});
    header->setBackgroundColor(kit::Color::white());
    auto title = std::make_shared<kit::Label>(Rect{10, 10, 100, 21});
    title->setText("江西省");
    header->addSubview(title);
    auto overTitle = std::make_shared<kit::Button>(Rect{0, 0, 320, 41});
    header->addSubview(overTitle);
    root->view()->addSubview(header);
    const Point middle{60, 320.5};
    EXPECT_EQ(kit::Sight::coverAt(*title, middle), nullptr);

    auto mask = std::make_shared<kit::View>(window->bounds());
    mask->setBackgroundColor(kit::Color::black());
    mask->setAlpha(0.5);
    root->view()->addSubview(mask);
    EXPECT_EQ(kit::Sight::coverAt(*title, middle), mask.get());
    mask->setAlpha(0.2);
    EXPECT_EQ(kit::Sight::coverAt(*title, middle), nullptr) << "a light tint still shows the title";

    auto field = std::make_shared<kit::TextField>(Rect{20, 80, 280, 30});
    root->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    header->setFrame({0, 400, 320, 41});
    EXPECT_EQ(kit::Sight::coverAt(*title, {60, 420.5}), kit::Keyboard::shared().view().get());
}

} // namespace
