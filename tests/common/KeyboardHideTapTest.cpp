/*
 * Checks that KeyboardHideTap::addTo installs a single tap recognizer on a view. The tap ends
 * editing in the view's text field without cancelling touches for the controls beneath. The window
 * is made key and visible first so the text field can become first responder.
 */
#include "common/KeyboardHideTap.h"

#include "kit/Application.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

using KeyboardHideTapTest = support::ManualRuntimeTest;

TEST_F(KeyboardHideTapTest, ATapOnTheViewEndsEditingAndLeavesTheTouchToTheControlsUnderIt) {
    auto window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    auto form = std::make_shared<kit::View>(window->bounds());
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 20, 200, 44});
    form->addSubview(field);
    window->addSubview(form);
    window->makeKeyAndVisible();
    KeyboardHideTap::addTo(*form);

    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_EQ(form->gestureRecognizers().size(), 1u);
    const auto tap = std::dynamic_pointer_cast<kit::TapGestureRecognizer>(form->gestureRecognizers()[0]);
    ASSERT_NE(tap, nullptr);
    // Not cancelling touches lets taps still reach the text field and other controls inside the
    // form.
    EXPECT_FALSE(tap->cancelsTouchesInView());
    tap->tap();
    EXPECT_FALSE(field->isEditing());
}

} // namespace
