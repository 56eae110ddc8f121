/*
 * Renders the platform's custom views through the view painters and checks pixels of the result.
 * The fixture registers the UI-piece painters into its own painter set, and each test renders a
 * view at scale 1. It then compares chosen pixels with the view's colours, using a summed
 * per-channel distance. This covers the progress ring's arc direction, its handling of progress
 * values that are not finite, and the HUD's box.
 */
#include "platform/UiPiecePainters.h"

#include "kit/Renderer.h"
#include "kit/ViewPainters.h"
#include "platform/CircularProgressView.h"
#include "platform/ProgressHUD.h"
#include "support/ManualRuntime.h"

#include <cmath>
#include <limits>

namespace {

class UiPiecePaintersTest : public support::ManualRuntimeTest {
protected:
    UiPiecePaintersTest() { platform::addUiPiecePainters(painters); }

    // The sum of absolute channel differences, so 0.05 allows only a small deviation spread over
    // all four channels.
    static double distance(kit::Color a, kit::Color b) {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) +
               std::abs(a.alpha - b.alpha);
    }

    kit::ViewPainters painters;
};

TEST_F(UiPiecePaintersTest, TheRingDrawsItsProgressClockwiseFromTheTopOverTheTrack) {
    platform::CircularProgressView ring({0, 0, 200, 200});
    ring.setShowsText(false);
    ring.setProgress(0.5);
    // Scale 1 makes one view point one pixel, so the coordinates below are view points.
    auto image = kit::Renderer(1, painters).render(ring);
    // The ring's centre line is a circle of radius 95 round (100, 100): half way round is the right side.
    EXPECT_LT(distance(image->pixelAt(195, 100), ring.progressColor()), 0.05);
    EXPECT_LT(distance(image->pixelAt(5, 100), ring.trackColor()), 0.05);
    // The ring's centre is left unpainted.
    EXPECT_LT(image->pixelAt(100, 100).alpha, 0.01);
}

TEST_F(UiPiecePaintersTest, TheRingDrawsNoArcForAProgressThatIsNotAFiniteNumber) {
    platform::CircularProgressView ring({0, 0, 200, 200});
    ring.setShowsText(false);
    // Neither NaN nor infinity may draw any arc: both the right side and the top must show only
    // the track colour.
    for (double progress : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        ring.setProgress(progress);
        auto image = kit::Renderer(1, painters).render(ring);
        EXPECT_LT(distance(image->pixelAt(195, 100), ring.trackColor()), 0.05) << progress;
        EXPECT_LT(distance(image->pixelAt(100, 5), ring.trackColor()), 0.05) << progress;
    }
}

TEST_F(UiPiecePaintersTest, TheHUDDrawsItsDarkBoxInTheMiddleOnly) {
    auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    // Empty text, no animation and the Ring style, so only the box and the indicator are drawn.
    auto hud = platform::ProgressHUD::showIn(screen, "", false, platform::ProgressHUD::Style::Ring);
    auto image = kit::Renderer(1, painters).render(*hud);
    const kit::Rect box = hud->boxRect();
    // Three pixels inside the box's left edge, at its mid height, the box is mostly opaque. The
    // screen corner outside it stays clear, so the HUD does not dim the whole host.
    EXPECT_GT(image->pixelAt(static_cast<int>(box.x + 3), static_cast<int>(box.midY())).alpha, 0.7);
    EXPECT_LT(image->pixelAt(5, 5).alpha, 0.01);
}

} // namespace
