/*
 * Tests DismissKeyboard, which puts a tap recognizer on a screen's view while the keyboard is up
 * and removes it afterwards. The fixture builds a key window whose root controller holds one text
 * field, then attaches the setup. The tests check four things: the recognizer is present only
 * while a field is first responder, a tap ends editing, switching fields keeps one recognizer, and
 * dropping the setup or losing the screen leaves nothing behind.
 */
#include "common/DismissKeyboard.h"

#include "kit/Keyboard.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"

namespace {

class DismissKeyboardTest : public support::ManualRuntimeTest {
protected:
    DismissKeyboardTest() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->addSubview(field);
    }

    // This compares by identity with the setup's own recognizer, so a different recognizer on the
    // view would not count.
    bool recognizerOnView() const {
        for (const auto& recognizer : screen->view()->gestureRecognizers())
            if (recognizer == setup->recognizer())
                return true;
        return false;
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::TextField> field = std::make_shared<kit::TextField>(kit::Rect{20, 100, 200, 30});
    // Declared last, so it is built after screen, which it receives.
    std::unique_ptr<DismissKeyboard> setup = DismissKeyboard::setupForDismissKeyboard(screen);
};

TEST_F(DismissKeyboardTest, RecognizerIsOnTheViewOnlyWhileTheKeyboardIsUp) {
    EXPECT_FALSE(recognizerOnView());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(recognizerOnView());
    field->resignFirstResponder();
    EXPECT_FALSE(recognizerOnView());
}

TEST_F(DismissKeyboardTest, TapAnywhereClosesTheKeyboard) {
    ASSERT_TRUE(field->becomeFirstResponder());
    // tap() fires the recognizer directly, as if the user had tapped the view.
    setup->recognizer()->tap();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(kit::Keyboard::shared().isVisible());
    EXPECT_FALSE(recognizerOnView());
}

TEST_F(DismissKeyboardTest, MovingBetweenFieldsKeepsOneRecognizer) {
    auto other = std::make_shared<kit::TextField>(kit::Rect{20, 200, 200, 30});
    screen->view()->addSubview(other);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_EQ(screen->view()->gestureRecognizers().size(), 1u);
}

TEST_F(DismissKeyboardTest, DroppingTheSetupTakesTheRecognizerAway) {
    ASSERT_TRUE(field->becomeFirstResponder());
    // Destroying the setup removes the recognizer at once, and it is not added back when the
    // keyboard shows again.
    setup.reset();
    EXPECT_TRUE(screen->view()->gestureRecognizers().empty());
    field->resignFirstResponder();
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(screen->view()->gestureRecognizers().empty());
}

TEST_F(DismissKeyboardTest, ScreenGoneLeavesNothingToDo) {
    auto gone = std::make_shared<kit::ViewController>();
    auto orphan = DismissKeyboard::setupForDismissKeyboard(gone);
    // The controller is gone before any keyboard shows, so the setup has no view to attach to.
    gone.reset();
    ASSERT_TRUE(field->becomeFirstResponder());
    orphan->recognizer()->tap(); // not on any view: nothing happens
    EXPECT_TRUE(field->isFirstResponder());
}

} // namespace
