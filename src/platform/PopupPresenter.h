#pragma once

#include "kit/Clock.h"
#include "kit/Timer.h"
#include "kit/View.h"
#include "kit/ViewController.h"

#include <memory>
#include <vector>

namespace platform {

// Shows a small view (a pop-up card) centred over a host view, behind a dimming overlay. Animation kinds
// 1 to 3 slide (leaving through the top, to the left and to the right); every other kind fades. As
// everywhere in the kit, an animation takes its end state at once and completes after its duration.
// A tap on the overlay dismisses the pop-up with the kind it was presented with. One per runtime (shared());
// several hosts may each show pop-ups, and a dismissal concerns the newest pop-up of its host.
class PopupPresenter {
public:
    static constexpr kit::Seconds kAnimationDuration{0.35};
    static constexpr double kOverlayAlpha = 0.5;

    static PopupPresenter& shared();
    static bool slides(int kind) { return kind >= 1 && kind <= 3; }

    // `keepAlive` is held while the pop-up is on screen (the controller that owns the card).
    void present(const kit::ViewPtr& host, const kit::ViewPtr& popup, int kind,
                 std::shared_ptr<void> keepAlive = {});
    // The same for a pop-up screen shown over the outermost container (the navigation controller) of
    // `presenting`; the pop-up screen is held while it shows.
    void present(kit::ViewController& presenting, const kit::ViewControllerPtr& popup, int kind);
    void dismiss(kit::ViewController& presenting, int kind);
    // Moves the newest pop-up of `host` out with `kind`'s animation; it and its overlay leave the host
    // kAnimationDuration later. Nothing when the host shows none.
    void dismiss(const kit::View& host, int kind);
    // The newest pop-up shown over `host` that is not leaving (nullptr when none).
    kit::ViewPtr presented(const kit::View& host) const;
    // The overlay behind it, which a tap dismisses (nullptr when none).
    kit::ViewPtr overlay(const kit::View& host) const;

private:
    struct Presentation {
        std::weak_ptr<kit::View> host;
        kit::ViewPtr popup;
        kit::ViewPtr overlay;
        int kind = 0;
        std::shared_ptr<void> keepAlive;
        bool leaving = false;
        kit::Timer removal;
    };

    static kit::ViewPtr hostOf(kit::ViewController& presenting);
    void overlayTapped(const kit::View* overlay);
    Presentation* newest(const kit::View& host);
    const Presentation* newest(const kit::View& host) const;
    void dismiss(Presentation& presentation, int kind);
    void remove(const Presentation* presentation);
    void forgetGoneHosts();

    // Stable addresses: timers and overlay taps refer to their presentation.
    std::vector<std::unique_ptr<Presentation>> m_presentations;
};

} // namespace platform
