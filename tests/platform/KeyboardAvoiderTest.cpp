/*
 * Tests the shared KeyboardAvoider, which moves a registered view up while an input inside it is
 * edited so that the input ends 10 points above the keyboard, and moves it back when editing
 * stops. The fixture puts a screen view at y 64 holding one field low enough to be covered and one
 * high enough to stay clear. avoid may name a trigger, and then only that input moves the view.
 * The avoider does not keep a registered view alive, and a new edit after that view has gone still
 * works.
 */
#include "platform/KeyboardAvoider.h"

#include "kit/Keyboard.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"

namespace {

using platform::KeyboardAvoider;

// A 568-point screen: the keyboard (216 high) covers everything below y 352.
class KeyboardAvoiderTest : public support::ManualRuntimeTest {
protected:
    KeyboardAvoiderTest() {
        window->makeKeyAndVisible();
        kit::Keyboard::shared();
        window->addSubview(screen);
        screen->addSubview(low);
        screen->addSubview(high);
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    kit::ViewPtr screen = std::make_shared<kit::View>(kit::Rect{0, 64, 320, 504});
    std::shared_ptr<kit::TextField> low = std::make_shared<kit::TextField>(kit::Rect{20, 400, 280, 40});
    std::shared_ptr<kit::TextField> high = std::make_shared<kit::TextField>(kit::Rect{20, 100, 280, 40});
};

TEST_F(KeyboardAvoiderTest, MovesTheViewUpUntilTheEditedInputIsClearAndBackAfter) {
    KeyboardAvoider::shared().avoid(screen);
    ASSERT_TRUE(low->becomeFirstResponder());
    // The field's bottom is at 64 + 440 = 504 on screen; it must end 10 above 352.
    EXPECT_DOUBLE_EQ(screen->frame().y, 64 - (504 + 10 - 352));
    low->resignFirstResponder();
    // Ending the edit restores the exact original y.
    EXPECT_DOUBLE_EQ(screen->frame().y, 64);
}

TEST_F(KeyboardAvoiderTest, AnInputAlreadyClearMovesNothing) {
    KeyboardAvoider::shared().avoid(screen);
    ASSERT_TRUE(high->becomeFirstResponder());
    // The high field's bottom is at 64 + 140 = 204, well above 352, so nothing moves.
    EXPECT_DOUBLE_EQ(screen->frame().y, 64);
}

TEST_F(KeyboardAvoiderTest, WithATriggerOnlyThatInputMovesTheView) {
    // This field would be covered too: its bottom is at 64 + 490 = 554.
    auto other = std::make_shared<kit::TextField>(kit::Rect{20, 450, 280, 40});
    screen->addSubview(other);
    KeyboardAvoider::shared().avoid(screen, low);
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_DOUBLE_EQ(screen->frame().y, 64);
    // Moving from one input to the other: the keyboard goes down and comes up for the trigger.
    ASSERT_TRUE(low->becomeFirstResponder());
    // The trigger gets the same 162-point shift as an untriggered view.
    EXPECT_DOUBLE_EQ(screen->frame().y, 64 - 162);
    ASSERT_TRUE(other->becomeFirstResponder());
    // Passing to the untriggered field restores y 64.
    EXPECT_DOUBLE_EQ(screen->frame().y, 64);
}

TEST_F(KeyboardAvoiderTest, AViewThatWentAwayIsForgotten) {
    KeyboardAvoider::shared().avoid(screen);
    std::weak_ptr<kit::View> weak = screen;
    screen->removeFromSuperview();
    screen.reset();
    low.reset();
    high.reset();
    // Neither the avoider nor anything else keeps the screen alive.
    EXPECT_TRUE(weak.expired());
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 500, 280, 40});
    window->addSubview(field);
    // Editing still works after the registered view has gone, so the dead entry does not get in
    // the way.
    EXPECT_TRUE(field->becomeFirstResponder());
}

} // namespace
