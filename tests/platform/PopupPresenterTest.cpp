/*
 * Checks how the shared popup presenter places, dims, stacks and removes popups on a host view.
 * The fixture's helpers route each present, dismiss and overlay tap through
 * `PopupPresenter::shared()`, always keyed by the same 320×568 screen. Every test advances the
 * manual run-loop clock to let dismissal animations finish, and then checks which views are still
 * attached. The presenter keeps a per-host stack, so the order of the `present` calls decides
 * which popup a later `dismiss` removes.
 */
#include "platform/PopupPresenter.h"

#include "kit/NavigationController.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"

namespace {

using platform::PopupPresenter;

class PopupPresenterTest : public support::ManualRuntimeTest {
protected:
    kit::ViewPtr card(double width = 270, double height = 360) {
        return std::make_shared<kit::View>(kit::Rect{0, 0, width, height});
    }
    void present(const kit::ViewPtr& popup, int kind) {
        PopupPresenter::shared().present(screen, popup, kind);
    }
    void dismiss(int kind) { PopupPresenter::shared().dismiss(*screen, kind); }
    // Fires the first gesture recognizer on the overlay. This needs the overlay to exist and its
    // first recognizer to be a tap recognizer, or the cast yields null.
    void tapOverlay() {
        auto overlay = PopupPresenter::shared().overlay(*screen);
        ASSERT_NE(overlay, nullptr);
        std::dynamic_pointer_cast<kit::TapGestureRecognizer>(overlay->gestureRecognizers().at(0))->tap();
    }

    kit::ViewPtr screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 568});
};

TEST_F(PopupPresenterTest, ShowsThePopUpCentredOverADimmedOverlay) {
    auto popup = card();
    present(popup, 4);
    // Centring on the 320×568 screen: x = (320 − 270) / 2 = 25 and y = (568 − 360) / 2 = 104.
    EXPECT_EQ(popup->frame(), (kit::Rect{25, 104, 270, 360}));
    auto overlay = PopupPresenter::shared().overlay(*screen);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->frame(), screen->bounds());
    EXPECT_DOUBLE_EQ(overlay->alpha(), PopupPresenter::kOverlayAlpha);
    // The overlay lies under the pop-up, both over the screen's own content.
    ASSERT_EQ(screen->subviews().size(), 2u);
    EXPECT_EQ(screen->subviews()[0], overlay);
    EXPECT_EQ(screen->subviews()[1], popup);
    EXPECT_EQ(PopupPresenter::shared().presented(*screen), popup);
}

TEST_F(PopupPresenterTest, DismissalMovesThePopUpOutByKindAndRemovesItAfterTheAnimation) {
    struct Case {
        int kind;
        bool slides;
        kit::Rect leavingFrame; // where a sliding pop-up ends
    };
    // Sliding kinds move the card just past one edge of the screen: kind 1 ends at y = −360 (its
    // own height), kind 2 at x = −270 (its own width) and kind 3 at x = 320 (the screen's width).
    // Kinds 4 and 0 keep the centred frame and only fade.
    const Case cases[] = {
        {1, true, {25, -360, 270, 360}},  // out through the top
        {2, true, {-270, 104, 270, 360}}, // out to the left
        {3, true, {320, 104, 270, 360}},  // out to the right
        {4, false, {25, 104, 270, 360}},  // fades where it is
        {0, false, {25, 104, 270, 360}},
    };
    for (const auto& c : cases) {
        auto popup = card();
        present(popup, 4);
        dismiss(c.kind);
        EXPECT_EQ(popup->frame(), c.leavingFrame) << "kind " << c.kind;
        EXPECT_DOUBLE_EQ(popup->alpha(), c.slides ? 1.0 : 0.0) << "kind " << c.kind;
        // The host stops reporting the popup as soon as dismissal starts, before the animation
        // ends.
        EXPECT_EQ(PopupPresenter::shared().presented(*screen), nullptr);
        // Removal falls between 0.34 s and 0.35 s, so the card is still attached at the first
        // check and gone at the second.
        advance(0.34);
        EXPECT_EQ(popup->superview(), screen.get()) << "kind " << c.kind;
        advance(0.01);
        EXPECT_EQ(popup->superview(), nullptr) << "kind " << c.kind;
        // The overlay is removed together with the card, which leaves the host empty.
        EXPECT_TRUE(screen->subviews().empty()) << "kind " << c.kind;
    }
}

TEST_F(PopupPresenterTest, AnOverlayTapDismissesWithTheKindThePopUpCameWith) {
    auto fading = card();
    present(fading, 4);
    tapOverlay();
    EXPECT_DOUBLE_EQ(fading->alpha(), 0);
    // A fading dismissal keeps the card at its centred x of 25.
    EXPECT_EQ(fading->frame().x, 25);
    advance(0.35);
    EXPECT_EQ(fading->superview(), nullptr);

    auto sliding = card();
    present(sliding, 2);
    tapOverlay();
    // Kind 2 slides the card left until its right edge reaches the screen's left edge at 0.
    EXPECT_DOUBLE_EQ(sliding->frame().maxX(), 0);
    advance(0.35);
    EXPECT_EQ(sliding->superview(), nullptr);
}

TEST_F(PopupPresenterTest, ADismissalConcernsTheNewestPopUpOfItsHost) {
    auto first = card();
    auto second = card(200, 100);
    present(first, 4);
    present(second, 4);
    dismiss(4);
    advance(0.35);
    EXPECT_EQ(second->superview(), nullptr);
    EXPECT_EQ(first->superview(), screen.get());
    // Dismissing the newer card leaves the older one as the host's presented popup.
    EXPECT_EQ(PopupPresenter::shared().presented(*screen), first);
    dismiss(4);
    advance(0.35);
    EXPECT_TRUE(screen->subviews().empty());
    // Dismissing with nothing presented must neither throw nor schedule anything that fails when
    // the clock advances.
    dismiss(4); // nothing left: nothing happens
    advance(0.35);
}

TEST_F(PopupPresenterTest, APopUpScreenIsHeldWhileShownOverTheOutermostContainer) {
    auto window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    auto presenting = std::make_shared<kit::ViewController>();
    auto navigation = std::make_shared<kit::NavigationController>(presenting);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    std::weak_ptr<kit::ViewController> weakPopup;
    {
        // The only strong reference here ends with this scope, so any life the popup has after it
        // comes from the presenter.
        auto popup = std::make_shared<kit::ViewController>();
        popup->view()->setFrame({0, 0, 270, 184});
        weakPopup = popup;
        // The card is added to the navigation controller's view, not to the presenting
        // controller's own view, as the next check shows.
        PopupPresenter::shared().present(*presenting, popup, 4);
    }
    ASSERT_FALSE(weakPopup.expired());
    EXPECT_EQ(weakPopup.lock()->view()->superview(), navigation->view().get());
    // The kind given here (2) is used instead of the kind the popup was presented with (4), and
    // the presenter lets go of the controller once the animation ends.
    PopupPresenter::shared().dismiss(*presenting, 2);
    advance(0.35);
    EXPECT_TRUE(weakPopup.expired());
}

} // namespace
