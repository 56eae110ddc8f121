/*
 * Drives a text field's first-responder changes inside a navigation scene and checks the keyboard
 * notifications that follow. It checks their order, the begin and end frames, the duration and the
 * delayed did-hide. It also checks the height set by an input view, the key layout drawn for each
 * keyboard type, and that a screen leaving view ends its editing. The fixture records every
 * notification of four names in `posted`, and `takeNames` drains them, so each check sees only
 * what happened since the previous drain.
 */
#include "kit/Keyboard.h"

#include "kit/Renderer.h"
#include "kit/TextField.h"
#include "support/NavigationScene.h"
#include "support/PixelProbe.h"

namespace {

using Strings = std::vector<std::string>;
using kit::Keyboard;
using kit::Rect;

class KeyboardTest : public support::NavigationSceneTest {
protected:
    // Subscribes one recorder to each of the four keyboard notifications. The tokens are kept in
    // `m_tokens` for as long as the fixture lives.
    KeyboardTest() {
        for (const auto& name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification,
                                 Keyboard::kDidHideNotification, Keyboard::kWillChangeFrameNotification})
            m_tokens.push_back(runtime.notificationCenter().addObserver(
                name, [this](const kit::Notification& n) { posted.push_back(n); }));
    }

    // Every field has the same frame, so fields on one screen overlap. Only focus matters to these
    // tests.
    std::shared_ptr<kit::TextField> addField(const std::string& name) {
        auto field = std::make_shared<kit::TextField>(Rect{20, 100, 200, 30});
        screen(name)->view()->addSubview(field);
        return field;
    }

    // Returns the names in the order they were posted and clears `posted`.
    Strings takeNames() {
        Strings result;
        for (const auto& n : posted)
            result.push_back(n.name);
        posted.clear();
        return result;
    }

    std::vector<kit::Notification> posted;

private:
    std::vector<kit::ObserverToken> m_tokens;
};

TEST_F(KeyboardTest, EditingBringsTheKeyboardUpAndDownWithFramesAndDuration) {
    show({"A"});
    auto field = addField("A");
    ASSERT_TRUE(field->becomeFirstResponder());
    // Showing posts two notifications, will-change-frame and then will-show, and both carry the
    // same frames and duration.
    ASSERT_EQ(posted.size(), 2u);
    for (const auto& n : posted) {
        // The screen is 568 tall and the keyboard 216, so the keyboard starts just below the
        // screen at y 568 and ends at 568 - 216 = 352.
        EXPECT_EQ(Keyboard::frameBegin(n), (Rect{0, 568, 320, 216}));
        EXPECT_EQ(Keyboard::frameEnd(n), (Rect{0, 352, 320, 216}));
        EXPECT_EQ(Keyboard::animationDuration(n), 0.25);
    }
    EXPECT_EQ(takeNames(),
              (Strings{Keyboard::kWillChangeFrameNotification, Keyboard::kWillShowNotification}));
    EXPECT_TRUE(Keyboard::shared().isVisible());

    // Forcing the end of editing posts the hide pair, with the begin and end frames swapped.
    ASSERT_TRUE(screen("A")->view()->endEditing(true));
    EXPECT_EQ(Keyboard::frameEnd(posted.back()), (Rect{0, 568, 320, 216}));
    EXPECT_EQ(Keyboard::frameBegin(posted.back()), (Rect{0, 352, 320, 216}));
    EXPECT_EQ(takeNames(),
              (Strings{Keyboard::kWillChangeFrameNotification, Keyboard::kWillHideNotification}));
    // The animation lasts 0.25 s. Nothing is posted at 0.24 s, and did-hide arrives by 0.26 s.
    advance(0.24);
    EXPECT_TRUE(posted.empty()) << "did-hide waits for the animation";
    advance(0.02);
    EXPECT_EQ(takeNames(), Strings{Keyboard::kDidHideNotification});
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(KeyboardTest, InputViewSetsTheHeightAndTheScreenSizeThePlace) {
    // With a 480-point screen and a 180-point input view, the keyboard sits at y 480 - 180 = 300
    // and takes the input view's height.
    kit::Application::shared().setMainScreenSize({320, 480});
    show({"A"});
    auto field = addField("A");
    field->setInputView(std::make_shared<kit::View>(Rect{0, 0, 320, 180}));
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(Keyboard::frameEnd(posted.back()), (Rect{0, 300, 320, 180}));
    EXPECT_EQ(Keyboard::shared().frame(), (Rect{0, 300, 320, 180}));
}

// What the keyboard draws follows the field being edited: the number, phone and decimal pads show three
// keys a row across the width, every other type the ten letters of the top row.
TEST_F(KeyboardTest, NumberFieldsBringUpTheNumberPad) {
    show({"A"});
    auto field = addField("A");
    const std::pair<kit::KeyboardType, int> cases[] = {
        {kit::KeyboardType::Default, 10},      {kit::KeyboardType::ASCIICapable, 10},
        {kit::KeyboardType::EmailAddress, 10}, {kit::KeyboardType::NumberPad, 3},
        {kit::KeyboardType::PhonePad, 3},      {kit::KeyboardType::DecimalPad, 3},
    };
    for (const auto& [type, keys] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        field->setKeyboardType(type);
        ASSERT_TRUE(field->becomeFirstResponder());
        const auto image = kit::Renderer(1).render(*window, {Keyboard::shared().view()});
        // Key caps are white on the keyboard's grey: count them along a line across the top row, above its letters.
        int caps = 0;
        bool onCap = false;
        // Counts runs of white along y 364, just below the keyboard's top at 352. A run adds one
        // only where it starts, so a cap many pixels wide counts once.
        for (double x = 0; x < 320; ++x) {
            const bool white = support::near(support::colorAt(*image, {x, 364}), kit::Color::white());
            caps += white && !onCap ? 1 : 0;
            onCap = white;
        }
        EXPECT_EQ(caps, keys);
        // Resigns between cases so that the next becomeFirstResponder brings up the keyboard for
        // the new type.
        ASSERT_TRUE(field->resignFirstResponder());
    }
}

// Editing that ends and begins again before the keyboard is down (a switch to another input, or to a
// face board) never reports it hidden.
TEST_F(KeyboardTest, EditingAgainBeforeTheKeyboardIsDownCancelsDidHide) {
    show({"A"});
    auto first = addField("A");
    auto second = addField("A");
    ASSERT_TRUE(first->becomeFirstResponder());
    takeNames();
    // Moving focus to another field posts a full hide pair and then a show pair, but never
    // did-hide.
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(takeNames(),
              (Strings{Keyboard::kWillChangeFrameNotification, Keyboard::kWillHideNotification,
                       Keyboard::kWillChangeFrameNotification, Keyboard::kWillShowNotification}));
    // One second is well past the 0.25 s hide animation, yet nothing more arrives and the keyboard
    // stays visible.
    advance(1);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(Keyboard::shared().isVisible());
}

TEST_F(KeyboardTest, ScreenThatGoesOffScreenStopsEditing) {
    show({"A"});
    auto field = addField("A");
    ASSERT_TRUE(field->becomeFirstResponder());
    takeNames();
    // Pushing B takes A's view off screen, which ends the field's editing at once with the hide
    // pair.
    nav->pushViewController(screen("B"), true);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(takeNames(),
              (Strings{Keyboard::kWillChangeFrameNotification, Keyboard::kWillHideNotification}));

    auto other = addField("B");
    ASSERT_TRUE(other->becomeFirstResponder());
    // Presenting M over B also ends editing in B's field.
    screen("B")->presentViewController(screen("M"), false);
    EXPECT_FALSE(other->isFirstResponder());
}

} // namespace
