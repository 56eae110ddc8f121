/*
 * Tests FuncPublic's view-building and layout helpers against a runtime whose bundle is a
 * temporary folder of PNGs generated by the fixture. The fixture sets the main screen height
 * through kit::Application, and that height alone decides which of each builder's two rects or
 * image names is used: 568 points picks the second, any other height the first. Every builder adds
 * its view under `target`, so the tests also check the parent and tag. The later cases cover rect
 * and size adjustments on a 480-point screen and the status bar offset read from the system
 * version.
 */
#include "common/FuncPublic.h"
#include "common/ScreenSize.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Builders take both rects; kRect is expected on screens that are not 568 high and kRect5 on those
// that are.
constexpr kit::Rect kRect{10, 20, 100, 44};
constexpr kit::Rect kRect5{10, 60, 120, 44};

// A runtime whose bundle is a folder of the test's own images.
class FuncPublicBuildersTest : public ::testing::Test {
protected:
    // Images go in an "images" subfolder of the bundle, made up front so that addBundleImage can
    // write into it.
    FuncPublicBuildersTest() { std::filesystem::create_directories(bundle.path() / "images"); }

    // A plain "@2x" bundle image of that size in points.
    void addBundleImage(const std::string& name, kit::Size points) {
        const auto png = kit::Image::filled(kit::Color::black(), points, 2)->encodePng();
        std::ofstream(bundle.path() / "images" / (name + "@2x.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // The width stays 320; only the height varies between cases.
    void useScreenHeight(double height) { kit::Application::shared().setMainScreenSize({320, height}); }

    // The runtime is built from both folder paths, so home and bundle must be declared before
    // runtime to exist when it is constructed.
    support::TemporaryHome home;
    support::TemporaryHome bundle;
    kit::Runtime runtime{{home.path(), true, bundle.path()}};
    // A 320×568 parent that every builder under test adds its view to.
    std::shared_ptr<kit::View> target = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 568});
};

TEST_F(FuncPublicBuildersTest, OnlyAScreenExactly568PointsHighCountsAsFourInch) {
    const struct {
        double height;
        bool fourInch;
    } cases[] = {{568, true}, {480, false}, {667, false}, {567.5, false}};
    for (const auto& c : cases) {
        useScreenHeight(c.height);
        EXPECT_EQ(ScreenSize::isFourInch(), c.fourInch) << c.height;
        // Arguments after the two rects are: font name, three colour components, font size,
        // parent, lines, tag and alignment code.
        const auto label = FuncPublic::InstanceLabel("x", kRect, kRect5, "", 0, 0, 0, 12, *target, 1, 0, 0);
        EXPECT_EQ(label->frame(), c.fourInch ? kRect5 : kRect) << c.height;
        // Kind 2 moves y by 88 only off the four-inch screen: on 480 kRect's y of 20 becomes 108,
        // while on 568 kRect comes back unchanged.
        EXPECT_EQ(FuncPublic::Iphone5OrIphone4(2, kRect, 88), c.fourInch ? kRect : kRect.offsetBy(0, 88));
    }
}

TEST_F(FuncPublicBuildersTest, LabelTakesTheNamedFontTheColourOn255AndTheAlignmentCode) {
    const auto label =
        FuncPublic::InstanceLabel("宝贝", kRect, kRect5, "", 0, 201, 236, 15, *target, 1, 42, 1);
    EXPECT_EQ(label->superview(), target.get());
    EXPECT_EQ(label->text(), "宝贝");
    EXPECT_EQ(label->tag(), 42);
    // An empty font name falls back to Thonburi at the requested size.
    EXPECT_EQ(label->font(), kit::Font::named("Thonburi", 15)) << "an empty font name";
    EXPECT_EQ(label->textColor(), kit::Color::rgb(0, 201, 236));
    EXPECT_EQ(label->backgroundColor(), kit::Color::clear());
    // Although 1 is passed for lines, the label keeps 0.
    EXPECT_EQ(label->numberOfLines(), 0) << "the lines argument is not read";

    const struct {
        int code;
        kit::TextAlignment alignment;
    } alignments[] = {{1, kit::TextAlignment::Center},
                      {2, kit::TextAlignment::Left},
                      {3, kit::TextAlignment::Right},
                      {0, kit::Label().textAlignment()},
                      {4, kit::Label().textAlignment()}};
    for (const auto& a : alignments) {
        const auto aligned =
            FuncPublic::InstanceLabel("x", kRect, kRect5, "Arial", 0, 0, 0, 14, *target, 1, 0, a.code);
        EXPECT_EQ(aligned->textAlignment(), a.alignment) << a.code;
        EXPECT_EQ(aligned->font(), kit::Font::named("Arial", 14));
    }
}

TEST_F(FuncPublicBuildersTest, KindTwoButtonDrawsItsImageAtHalfOrQuarterSizeCentredByInsets) {
    // Kind 2 sets the normal image, drawn at half size, or at a quarter when the button height is
    // not more than half the image height, and centred by insets {top, left, bottom, right}. For
    // 60×80 in 100×44: 44 > 40, so half size is 30×40, top (44−40)/2 = 2, left (100−30)/2 = 35.
    // For 40×40 in 60×44: 20×20, top 12, left 20.
    const struct {
        kit::Size image;
        kit::Size button;
        kit::EdgeInsets insets;
    } cases[] = {
        {{88, 88}, {100, 44}, {11, 39, 11, 39}}, // 44 is not more than 88 × 0.5: a quarter, 22 points
        {{60, 80}, {100, 44}, {2, 35, 2, 35}},   // half size, 30 × 40 points
        {{40, 40}, {60, 44}, {12, 20, 12, 20}},
    };
    for (const auto& c : cases) {
        // Each case rewrites icon and icon_press at its own size before building the button.
        addBundleImage("icon", c.image);
        addBundleImage("icon_press", c.image);
        const kit::Rect frame{0, 0, c.button.width, c.button.height};
        const auto button = FuncPublic::InstanceButton("icon", "png", "icon_press", "png", frame, frame,
                                                       *target, {}, 2, 7000);
        EXPECT_EQ(button->imageEdgeInsets(), c.insets) << c.image.height;
        ASSERT_NE(button->image(kit::ControlState::Normal), nullptr);
        EXPECT_EQ(button->image(kit::ControlState::Normal)->size(), c.image);
        // The highlighted image comes from the separate "icon_press" file, not from the normal
        // one.
        EXPECT_NE(button->image(kit::ControlState::Highlighted), button->image(kit::ControlState::Normal));
        // Kind 2 sets no background image.
        EXPECT_EQ(button->backgroundImage(kit::ControlState::Normal), nullptr);
    }
}

TEST_F(FuncPublicBuildersTest, KindOneButtonUsesBackgroundsAndAnEmptyNameSetsNothing) {
    addBundleImage("bg", {100, 44});
    int pressed = 0;
    // Kind 1 puts the normal image in the background; the empty press name sets nothing, so the
    // highlighted background falls back to the normal one. The action receives the button as
    // sender, whose tag is 7.
    const auto button = FuncPublic::InstanceButton(
        "bg", "png", "", "", kRect, kRect5, *target, [&](kit::Control& sender) { pressed = sender.tag(); }, 1,
        7);
    EXPECT_EQ(button->buttonType(), kit::Button::Type::Custom);
    EXPECT_EQ(button->superview(), target.get());
    ASSERT_NE(button->backgroundImage(kit::ControlState::Normal), nullptr);
    EXPECT_EQ(button->backgroundImage(kit::ControlState::Highlighted), button->backgroundImage())
        << "no highlighted image of its own";
    EXPECT_EQ(button->image(), nullptr);

    button->touchDown();
    EXPECT_EQ(pressed, 0) << "the action waits for touch-up-inside";
    button->touchUp();
    EXPECT_EQ(pressed, 7);

    // Kind 3 sets no images even though both names are given.
    const auto plain = FuncPublic::InstanceButton("bg", "png", "bg", "png", kRect, kRect5, *target, {}, 3, 0);
    EXPECT_EQ(plain->backgroundImage(), nullptr) << "other kinds have no images";
    EXPECT_EQ(plain->image(), nullptr);
}

TEST_F(FuncPublicBuildersTest, ImageViewTakesTheOtherNameWhenTheFittingOneIsEmpty) {
    addBundleImage("small", {10, 10});
    addBundleImage("tall", {10, 20});
    useScreenHeight(568);
    // On a 568 screen the second name is the fitting one; with it empty, the first name "small" is
    // used and the frame is kRect5.
    auto view = FuncPublic::InstanceImageView("small", "", "png", kRect, kRect5, *target, 5);
    EXPECT_EQ(view->frame(), kRect5);
    ASSERT_NE(view->image(), nullptr);
    EXPECT_EQ(view->image()->size(), (kit::Size{10, 10}));
    EXPECT_EQ(view->tag(), 5);
    EXPECT_EQ(view->superview(), target.get());
    // With both names given on 568, the second name "tall" wins.
    EXPECT_EQ(
        FuncPublic::InstanceImageView("small", "tall", "png", kRect, kRect5, *target, 5)->image()->size(),
        (kit::Size{10, 20}));

    useScreenHeight(480);
    // On 480 the first name fits; it is empty here, so "tall" is taken and the frame is kRect.
    view = FuncPublic::InstanceImageView("", "tall", "png", kRect, kRect5, *target, 5);
    EXPECT_EQ(view->frame(), kRect);
    EXPECT_EQ(view->image()->size(), (kit::Size{10, 20}));
    // A name with no file still yields a view, only with a null image.
    EXPECT_EQ(FuncPublic::InstanceImageView("missing", "", "png", kRect, kRect5, *target, 5)->image(),
              nullptr);
}

TEST_F(FuncPublicBuildersTest, WebImageViewShowsThePlaceholderUntilTheImageArrives) {
    const auto placeholder = kit::Image::filled(kit::Color::white(), {4, 4});
    // With an empty URL nothing is fetched and the placeholder stays; with no placeholder the
    // image is null.
    const auto view = FuncPublic::InstanceImageViewFromUrl("", kRect, kRect5, *target, 9, placeholder);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(view->tag(), 9);
    EXPECT_EQ(view->superview(), target.get());
    EXPECT_EQ(FuncPublic::InstanceImageViewFromUrl("", kRect, kRect5, *target, 9)->image(), nullptr);
}

TEST_F(FuncPublicBuildersTest, BundleImagesByNameAndType) {
    addBundleImage("more_sperate", {1, 1});
    // The name and type find the "@2x" file written by addBundleImage; a missing file gives null.
    EXPECT_NE(FuncPublic::CreatedImageFromFile("more_sperate", "png"), nullptr);
    EXPECT_EQ(FuncPublic::CreatedImageFromFile("absent", "png"), nullptr);
}

TEST_F(FuncPublicBuildersTest, ThreePointFiveInchAdjustments) {
    useScreenHeight(480);
    const kit::Rect r{1, 2, 3, 4};
    // With delta 10 on a 480 screen, kinds 1–4 add it to x, y, width or height, 5 to x and width,
    // 6 to y and height, and any other kind gives an empty rect. SizeByIphone adds to width for
    // kind 1 and height for kind 2, and gives an empty size otherwise.
    const struct {
        int kind;
        kit::Rect rect;
    } rects[] = {{1, {11, 2, 3, 4}},
                 {2, {1, 12, 3, 4}},
                 {3, {1, 2, 13, 4}},
                 {4, {1, 2, 3, 14}},
                 {5, {11, 2, 13, 4}},
                 {6, {1, 12, 3, 14}},
                 {0, {}},
                 {7, {}}};
    for (const auto& c : rects)
        EXPECT_EQ(FuncPublic::Iphone5OrIphone4(c.kind, r, 10), c.rect) << c.kind;
    EXPECT_EQ(FuncPublic::SizeByIphone(1, {3, 4}, 10), (kit::Size{13, 4}));
    EXPECT_EQ(FuncPublic::SizeByIphone(2, {3, 4}, 10), (kit::Size{3, 14}));
    EXPECT_EQ(FuncPublic::SizeByIphone(3, {3, 4}, 10), (kit::Size{}));

    useScreenHeight(568);
    // On a 568 screen both helpers hand back their input unchanged, even for kinds that give empty
    // results on 480.
    EXPECT_EQ(FuncPublic::Iphone5OrIphone4(7, r, 10), r);
    EXPECT_EQ(FuncPublic::SizeByIphone(3, {3, 4}, 10), (kit::Size{3, 4}));
}

TEST_F(FuncPublicBuildersTest, StatusBarOffsetFollowsTheSystemVersionReadAsANumber) {
    const struct {
        const char* version;
        double offset;
    } cases[] = {{"7.0", 20}, {"7.1.2", 20}, {"10.3", 20}, {"6.1.4", 0}, {"", 0}, {"beta", 0}};
    for (const auto& c : cases) {
        kit::Application::shared().setSystemVersion(c.version);
        EXPECT_EQ(FuncPublic::IosPosChange(), c.offset) << c.version;
    }
    useScreenHeight(480);
    // GetSceneRect is the main screen's bounds at the current size.
    EXPECT_EQ(FuncPublic::GetSceneRect(), (kit::Rect{0, 0, 320, 480}));
}

} // namespace
