/*
 * Checks how the popup presenter and an alert view work with the shared on-screen keyboard in a
 * 320 by 568 key window. The fixture makes the window key, creates the keyboard before any field
 * edits, and adds a screen view under a 64-point bar. One test edits a field inside a presented
 * card and checks that the card's buttons rise above the keyboard without passing the screen's
 * top. Dismissing the card, or pressing a dialog's button, must end the editing and hide the
 * keyboard.
 */
#include "kit/Keyboard.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "platform/AlertView.h"
#include "platform/PopupPresenter.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

// A 568-point screen: the keyboard (216 high) covers everything below y 352.
class KeyboardAndPopUpsTest : public support::ManualRuntimeTest {
protected:
    KeyboardAndPopUpsTest() {
        window->makeKeyAndVisible();
        // Creates the shared keyboard up front; the call's result is not needed.
        kit::Keyboard::shared();
        window->addSubview(screen);
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    kit::ViewPtr screen = std::make_shared<kit::View>(kit::Rect{0, 64, 320, 504});
};

// The naming card: its field high up, its buttons under it, centred on a screen under the bar.
TEST_F(KeyboardAndPopUpsTest, APopUpWithAFieldRisesWithItsButtonsAboveTheKeyboardAndComesBack) {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, 280, 200});
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 60, 240, 30});
    auto button = std::make_shared<kit::View>(kit::Rect{20, 150, 240, 40});
    card->addSubview(field);
    card->addSubview(button);
    platform::PopupPresenter::shared().present(screen, card, 4);
    const kit::Rect resting = card->frame();
    // The 280 by 200 card is centred in the 320 by 504 screen, in screen coordinates: x (320 -
    // 280) / 2 = 20, y (504 - 200) / 2 = 152.
    ASSERT_EQ(resting, (kit::Rect{20, 152, 280, 200}));

    ASSERT_TRUE(field->becomeFirstResponder());
    // Converting to null gives window coordinates, comparable with the keyboard's frame.
    const kit::Rect buttonOnScreen = button->convertRect(button->bounds(), nullptr);
    // The keyboard's top is at 352, so the button's bottom must lie at or above it.
    EXPECT_LE(buttonOnScreen.maxY(), kit::Keyboard::shared().frame().minY()) << kit::describe(buttonOnScreen);
    // The card's top must stay at or below y 20 in the window.
    EXPECT_GE(card->convertRect(card->bounds(), nullptr).minY(), 20) << "not past the screen's top";

    // dismiss takes the same screen and the same 4 that present was given.
    platform::PopupPresenter::shared().dismiss(*screen, 4);
    EXPECT_FALSE(field->isFirstResponder()) << "the card's dismissal ends its editing";
    EXPECT_FALSE(kit::Keyboard::shared().isVisible());
}

// After "标签"'s dialog the keyboard stayed up over every later screen.
TEST_F(KeyboardAndPopUpsTest, PressingADialogsButtonEndsTheEditingOfItsField) {
    auto alert = std::make_shared<platform::AlertView>(
        "标签", "", std::weak_ptr<platform::AlertViewDelegate>(), "取消", std::vector<std::string>{"确认"});
    alert->setAlertViewStyle(platform::AlertView::Style::PlainTextInput);
    alert->show();
    ASSERT_TRUE(alert->textField()->becomeFirstResponder());
    ASSERT_TRUE(kit::Keyboard::shared().isVisible());
    EXPECT_TRUE(alert->pressButtonWithTitle("确认"));
    EXPECT_FALSE(alert->textField()->isFirstResponder());
    EXPECT_FALSE(kit::Keyboard::shared().isVisible());
    // No responder remains anywhere in the window.
    EXPECT_EQ(window->findFirstResponder(), nullptr);
}

} // namespace
