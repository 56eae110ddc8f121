#include "kit/TouchDelivery.h"

#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/Sight.h"
#include "kit/SwipeGestureRecognizer.h"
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
// across, stays the button's; one that moves past the slop along the list takes the touch from the button,
// which acts not, even at the list's top, where the list bounces back or, not bouncing, stays.
TEST_F(TouchDeliveryTest, AListThatStartsToPanCancelsTheTouchOfTheControlUnderTheFinger) {
    struct Case {
        Point move;
        std::vector<std::string> events;
        double offset;
        bool alwaysBounceVertical = false;
        bool bounces = true;
    };
    const Case cases[] = {
        {{0, -8}, {"down", "up inside"}, 0},
        {{-100, 0}, {"down", "up inside"}, 0},
        {{0, 20}, {"down", "cancel"}, 0},
        {{0, 20}, {"down", "cancel"}, 0, false, false},
        {{0, -60}, {"down", "cancel"}, 60},
        // One that always bounces (pulled down to refresh) pans at its top and bounces back.
        {{0, 20}, {"down", "cancel"}, 0, true},
    };
    for (const Case& c : cases) {
        list->setContentOffset({0, 0});
        list->setAlwaysBounceVertical(c.alwaysBounceVertical);
        list->setBounces(c.bounces);
        controlEvents.clear();
        finger.drag({160, 186}, c.move);
        EXPECT_EQ(controlEvents, c.events) << "moved by " << kit::describe(c.move);
        EXPECT_EQ(list->contentOffset().y, c.offset) << "moved by " << kit::describe(c.move);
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
    finger.up(kit::TouchDelivery::kRestingTime * 2);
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
