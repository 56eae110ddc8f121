/*
 * Checks that GrayPageControl builds one image view per page and swaps their images as the current
 * page changes. It then renders the control to confirm the colours actually drawn. imageNameOf
 * reports "no image" for a subview that is not an image view or has no image, so such a dot fails
 * the comparison instead of being dereferenced.
 */
#include "common/GrayPageControl.h"

#include "kit/Renderer.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using GrayPageControlTest = support::ManualRuntimeTest;

std::string imageNameOf(const kit::View& dot) {
    const auto* view = dynamic_cast<const kit::ImageView*>(&dot);
    return view && view->image() ? view->image()->name() : "no image";
}

TEST_F(GrayPageControlTest, TheCurrentDotShowsTheInactiveImageAndTheOthersTheActiveOne) {
    auto control = std::make_shared<GrayPageControl>(kit::Rect{0, 0, 100, 20});
    control->setNumberOfPages(4);
    // The current dot carries the image named inactive_page_image, and every other dot carries
    // active_page_image.
    control->setCurrentPage(0);
    ASSERT_EQ(control->subviews().size(), 4u);
    EXPECT_EQ(imageNameOf(*control->subviews()[0]), "inactive_page_image");
    for (int dot = 1; dot < 4; ++dot)
        EXPECT_EQ(imageNameOf(*control->subviews()[dot]), "active_page_image") << dot;

    control->setCurrentPage(1);
    EXPECT_EQ(imageNameOf(*control->subviews()[0]), "active_page_image");
    EXPECT_EQ(imageNameOf(*control->subviews()[1]), "inactive_page_image");

    // Drawn: the current dot is blue, the others grey.
    control->setCurrentPage(2);
    // Layout must run before rendering so the dots have their centres. Probed at each centre, the
    // current dot must be clearly bluer than red, and the others nearly equal in red and blue and
    // mostly opaque.
    control->layoutIfNeeded();
    const auto image = kit::Renderer().render(*control);
    const auto centreOf = [&](int dot) { return control->subviews()[dot]->center(); };
    const kit::Color current = support::colorAt(*image, centreOf(2));
    const kit::Color other = support::colorAt(*image, centreOf(0));
    EXPECT_GT(current.blue, current.red + 0.5);
    EXPECT_NEAR(other.red, other.blue, 0.05);
    EXPECT_GT(other.alpha, 0.5);
}

} // namespace
