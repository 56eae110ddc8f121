/*
 * Renders small view trees with kit::Renderer and checks the result pixel by pixel. Each test
 * builds a root view, attaches subviews through the add helper and renders, most often at scale 2.
 * It then probes points or regions with colorAt, inkPixels and inkBounds, comparing against the
 * colour that should lie behind the drawing. The scale only multiplies the pixel grid, so every
 * probe coordinate is given in the root's point space. PNG files go into the fixture's home
 * directory, and two tests check that a failed write names the file or leaves the earlier file as
 * it was.
 */
#include "kit/Renderer.h"

#include "kit/Button.h"
#include "kit/Canvas.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/PangoTextMeasurer.h"
#include "kit/SegmentedControl.h"
#include "kit/Slider.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "kit/TextLayout.h"
#include "kit/Toolbar.h"
#include "kit/ViewPainters.h"
#include "support/CapturedStderr.h"
#include "support/FileContents.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <numbers>
#include <sys/resource.h>

namespace {

using kit::Color;
using kit::Rect;
using support::colorAt;
using support::inkBounds;
using support::inkPixels;
using support::near;

// Default root background; ink checks on plain screens count pixels that differ from this colour.
const Color kScreen = Color::rgb(249, 249, 249);
// Accent colour used for bars, buttons and filled images, so probes can tell those areas from
// white or kScreen.
const Color kBrand = Color::rgb(11, 200, 240);

// Builds a T from the forwarded arguments, attaches it to parent, and returns the shared pointer
// so the caller can keep configuring the view after it is in the tree.
template <class T, class... Args> std::shared_ptr<T> add(kit::View& parent, Args&&... args) {
    auto view = std::make_shared<T>(std::forward<Args>(args)...);
    parent.addSubview(view);
    return view;
}

// A 320x568-point root filled with kScreen; rendered at scale 2 it becomes 640x1136 pixels, as the
// first test checks.
std::shared_ptr<kit::View> screen() {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(kScreen);
    return root;
}

// Table data source with one row per title; the section argument is ignored, so every section
// would report the same rows.
class Rows : public kit::TableViewDataSource {
public:
    explicit Rows(std::vector<std::string> titles) : m_titles(std::move(titles)) {}
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(m_titles.size()); }
    // Builds a new cell on each call. The white background makes each row stand out from the
    // kScreen table background, which the row checks below rely on. path.row indexes m_titles and
    // stays in range only because numberOfRows returned m_titles.size().
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& path) override {
        auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "row");
        cell->setBackgroundColor(Color::white());
        cell->textLabel().setText(m_titles[static_cast<std::size_t>(path.row)]);
        cell->textLabel().setFont(kit::Font::named("CourierNewPSMT", 16));
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }

private:
    std::vector<std::string> m_titles;
};

// The fixture supplies the manual runtime and the home directory used for written files.
class RendererTest : public support::ManualRuntimeTest {};

TEST_F(RendererTest, SampleScreenDrawsChineseTextTheBundleImageAndTheTable) {
    auto root = screen();
    auto bar = add<kit::View>(*root, Rect{0, 0, 320, 64});
    bar->setBackgroundColor(kBrand);
    auto title = add<kit::Label>(*bar, Rect{40, 27, 240, 30}, "登录朗禾伴");
    title->setFont(kit::Font::named("Arial-BoldMT", 18));
    title->setTextColor(Color::white());
    title->setTextAlignment(kit::TextAlignment::Center);
    auto status = add<kit::Label>(*root, Rect{20, 80, 280, 30}, "正在定位中...");
    status->setFont(kit::Font::named("Arial", 15));
    status->setTextColor(Color::rgb(3, 169, 244));
    auto button = add<kit::Button>(*root, Rect{20, 130, 280, 42});
    button->setBackgroundColor(kBrand);
    button->setImage(kit::Image::named("add_normal"));
    button->setTitle("开始扫描二维码");
    button->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 17));
    // The table keeps only a raw pointer to this data source (setDataSource takes its address), so
    // rows must outlive every render of the table in this test.
    Rows rows({"头像", "呢称", "手机号"});
    auto table = add<kit::TableView>(*root, Rect{0, 190, 320, 300});
    table->setBackgroundColor(kScreen);
    table->setSeparatorColor(Color::rgb(180, 180, 180));
    // Fixed 60-point rows put row r between y 190+60r and 250+60r within the root, which the row
    // loop below relies on.
    table->setRowHeight(60);
    table->setDataSource(&rows);
    table->reloadData();

    // Scale 2 turns the 320x568-point screen into 640x1136 pixels; the PNG has that pixel size,
    // while the in-memory snapshot still reports its size in points.
    const kit::Renderer renderer(2);
    const auto path = home.path() / "snapshot.png";
    renderer.writePng(*root, path);
    const auto written = kit::Image::fromFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixelWidth(), 640);
    EXPECT_EQ(written->pixelHeight(), 1136);
    const auto snapshot = renderer.render(*root);
    EXPECT_EQ(snapshot->size(), (kit::Size{320, 568}));
    // The decoded PNG matches the in-memory render byte for byte, so writePng encodes exactly what
    // render draws.
    EXPECT_EQ(snapshot->rgba(), written->rgba());

    // Real glyphs: every character has a face, and the label areas carry ink of the text's colour.
    auto* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Each string is measured in Arial 15 in a fresh Pango context, whatever font its label
    // actually uses; a count of zero means the font map found a face for every character.
    for (const std::string text : {"登录朗禾伴", "正在定位中...", "开始扫描二维码", "手机号"})
        EXPECT_EQ(kit::TextLayout(context, text, {kit::Font::named("Arial", 15)}, {}).unknownGlyphCount(), 0)
            << text;
    g_object_unref(context);
    EXPECT_GT(inkPixels(*snapshot, status->frame(), kScreen), 300);
    // The title's frame is relative to the bar, but the bar sits at the root's origin, so that
    // frame is also its place in the snapshot.
    EXPECT_GT(inkPixels(*snapshot, title->frame(), kBrand), 300);
    // The status label is left-aligned at x 20, so its ink starts within 3 points of 20 and spans
    // more than 60 points for seven characters.
    const Rect statusInk = inkBounds(*snapshot, status->frame(), kScreen);
    EXPECT_NEAR(statusInk.minX(), 20, 3);
    EXPECT_GT(statusInk.width, 60);

    // The button shows its bundle image (a white-ringed disc) at its image rectangle, and its title.
    const Rect image = button->imageRect().offsetBy(20, 130);
    EXPECT_EQ(image.size(), (kit::Size{36, 36}));
    // A point 8 points right of and 8 above the image centre is still accent-coloured, while the
    // centre itself is white, so the image is drawn at the expected spot.
    EXPECT_TRUE(near(colorAt(*snapshot, {image.midX() + 8, image.midY() - 8}), kBrand, 0.05));
    EXPECT_TRUE(near(colorAt(*snapshot, {image.midX(), image.midY()}), Color::white(), 0.05));
    EXPECT_GT(inkPixels(*snapshot, button->titleRect().offsetBy(20, 130), kBrand), 300);

    // Every row the data source gave is drawn: white, with its text and a separator under it.
    for (int row = 0; row < 3; ++row) {
        // Row r covers y 190+60r to 250+60r; for example, row 2 spans 310 to 370.
        const Rect cell{0, 190 + 60.0 * row, 320, 60};
        // x 300 is near the right edge, 5 points below the row top, where only the cell's white
        // background is expected.
        EXPECT_TRUE(near(colorAt(*snapshot, {300, cell.y + 5}), Color::white())) << row;
        EXPECT_GT(inkPixels(*snapshot, {cell.x + 10, cell.y + 10, 120, 40}, Color::white()), 150) << row;
        // A quarter point above the row's bottom edge is where the separator lies, so that pixel
        // must not be white.
        EXPECT_FALSE(near(colorAt(*snapshot, {160, cell.maxY() - 0.25}), Color::white(), 0.05)) << row;
    }
    // y 390 is below the last row (which ends at 370) but inside the table (which ends at 490), so
    // the empty table area shows the table's kScreen background.
    EXPECT_TRUE(near(colorAt(*snapshot, {160, 190 + 200}), kScreen));
}

// The image size stays in points at 30x20 for both scales, while pixelWidth doubles from 30 to 60;
// pixelAt takes pixel coordinates, and (0,0) is inside the fill either way.
TEST_F(RendererTest, ScaleSetsThePixelsButNotThePoints) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 30, 20});
    root->setBackgroundColor(kBrand);
    for (const double scale : {1.0, 2.0}) {
        const auto image = kit::Renderer(scale).render(*root);
        EXPECT_EQ(image->size(), (kit::Size{30, 20}));
        EXPECT_EQ(image->pixelWidth(), static_cast<int>(30 * scale));
        EXPECT_TRUE(near(image->pixelAt(0, 0), kBrand));
    }
}

// Every view is black or accent-coloured on a white root, so each probe below can only be white if
// that view was skipped, faded or clipped away.
TEST_F(RendererTest, HiddenAlphaClippingCornersAndBorders) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 100, 100});
    root->setBackgroundColor(Color::white());
    auto hidden = add<kit::View>(*root, Rect{0, 0, 10, 10});
    hidden->setBackgroundColor(Color::black());
    hidden->setHidden(true);
    auto faded = add<kit::View>(*root, Rect{20, 0, 10, 10});
    faded->setBackgroundColor(Color::black());
    faded->setAlpha(0.5);
    auto clipping = add<kit::View>(*root, Rect{40, 40, 40, 40});
    clipping->setBackgroundColor(kBrand);
    clipping->setCornerRadius(20);
    clipping->setClipsToBounds(true);
    auto overflowing = add<kit::View>(*clipping, Rect{20, 20, 40, 40});
    overflowing->setBackgroundColor(Color::black());
    auto bordered = add<kit::View>(*root, Rect{0, 60, 30, 30});
    bordered->setBorderWidth(2);
    bordered->setBorderColor(Color::black());

    const auto image = kit::Renderer(2).render(*root);
    EXPECT_TRUE(near(colorAt(*image, {5, 5}), Color::white()));
    // Black at alpha 0.5 over white blends to mid grey 0.5, with a tolerance of 0.02.
    EXPECT_TRUE(near(colorAt(*image, {25, 5}), Color::gray(0.5), 0.02));
    // The 40x40 view with radius 20 is a circle centred at (60,60); (41,41) lies about 26.9 points
    // from that centre, outside the circle.
    EXPECT_TRUE(near(colorAt(*image, {41, 41}), Color::white())) << "outside the rounded corner";
    EXPECT_TRUE(near(colorAt(*image, {60, 45}), kBrand));
    // The overflowing subview sits at (20,20) in the circle, which is (60,60) to (100,100) in the
    // root; (70,70) is about 14.1 points from the centre, so it is drawn. (79,79) is about 26.9
    // points away, so it is clipped and shows the white root.
    EXPECT_TRUE(near(colorAt(*image, {70, 70}), Color::black())) << "subview inside the circle";
    EXPECT_TRUE(near(colorAt(*image, {79, 79}), Color::white())) << "subview clipped to the circle";
    // The bordered view has no background, so its 2-point black border covers x 0 to 2 while its
    // middle at x 15 shows the white root.
    EXPECT_TRUE(near(colorAt(*image, {0.5, 75}), Color::black()));
    EXPECT_TRUE(near(colorAt(*image, {15, 75}), Color::white()));
}

// Rotating by -π about the centre (20,20) moves the black half from x 0..20 to x 20..40. Scaling
// by 2 about the centre (75,20) turns the 10x10 view into a 20x20 square from (65,10) to (85,30),
// so (66,11) is inside and (63,20) is outside.
TEST_F(RendererTest, TransformsTurnAndScaleAViewAboutItsCentreAndShowInTheOutline) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 100, 40});
    root->setBackgroundColor(Color::white());
    // Black on its left half: turned half round, the black is on the right.
    auto turned = add<kit::View>(*root, Rect{0, 0, 40, 40});
    add<kit::View>(*turned, Rect{0, 0, 20, 40})->setBackgroundColor(Color::black());
    turned->setTransform(kit::Transform::rotated(-std::numbers::pi));
    auto grown = add<kit::View>(*root, Rect{70, 15, 10, 10});
    grown->setBackgroundColor(kBrand);
    grown->setTransform(kit::Transform::scaled(2, 2));

    const auto image = kit::Renderer(2).render(*root);
    EXPECT_TRUE(near(colorAt(*image, {5, 20}), Color::white()));
    EXPECT_TRUE(near(colorAt(*image, {35, 20}), Color::black()));
    EXPECT_TRUE(near(colorAt(*image, {66, 11}), kBrand)) << "grown beyond its frame";
    EXPECT_TRUE(near(colorAt(*image, {63, 20}), Color::white()));
    // describe reports transforms as text, with the angle in degrees and the scale as width x
    // height factors.
    EXPECT_NE(turned->describe().find("rotated -180°"), std::string::npos) << turned->describe();
    EXPECT_NE(grown->describe().find("scaled 2x2"), std::string::npos) << grown->describe();
}

// Three 300-point-wide labels at y 0, 30 and 60 share one short text with left, centre and right
// alignment. The ink checks expect a start within 3 points of 0, a midpoint within 3 of 150, and
// an end past 297.
TEST_F(RendererTest, LabelsAlignAndBreakLines) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 300, 200});
    root->setBackgroundColor(Color::white());
    const std::vector<kit::TextAlignment> alignments{kit::TextAlignment::Left, kit::TextAlignment::Center,
                                                     kit::TextAlignment::Right};
    std::vector<std::shared_ptr<kit::Label>> labels;
    for (std::size_t i = 0; i < alignments.size(); ++i) {
        auto label = add<kit::Label>(*root, Rect{0, 30.0 * i, 300, 30}, "电话");
        label->setTextAlignment(alignments[i]);
        labels.push_back(label);
    }
    const std::string footnote = "一块手表可以设3个免打扰模式，此时间段，手表来电将默认静音。";
    // Both labels get the same long text in 150x50 frames; the default one stays on a single line
    // (ink under 22 points tall), while the one with numberOfLines 0 and word wrap spans several
    // lines (over 30 points).
    auto oneLine = add<kit::Label>(*root, Rect{0, 100, 150, 50}, footnote);
    auto wrapped = add<kit::Label>(*root, Rect{150, 100, 150, 50}, footnote);
    wrapped->setNumberOfLines(0);
    wrapped->setLineBreakMode(kit::LineBreakMode::WordWrap);

    const auto image = kit::Renderer(2).render(*root);
    const Rect left = inkBounds(*image, labels[0]->frame(), Color::white());
    const Rect centre = inkBounds(*image, labels[1]->frame(), Color::white());
    const Rect right = inkBounds(*image, labels[2]->frame(), Color::white());
    EXPECT_LT(left.minX(), 3);
    EXPECT_NEAR(centre.midX(), 150, 3);
    EXPECT_GT(right.maxX(), 297);
    const Rect single = inkBounds(*image, oneLine->frame(), Color::white());
    const Rect several = inkBounds(*image, wrapped->frame(), Color::white());
    EXPECT_LT(single.height, 22);
    EXPECT_GT(several.height, 30);
}

// Three 40x40 image buttons sit at x 0, 60 and 120, each holding a 20x20 accent image; probes at
// their centres (20, 80 and 140) land on the image.
TEST_F(RendererTest, ButtonsDrawTheirState) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 200, 40});
    root->setBackgroundColor(Color::white());
    const auto disc = kit::Image::filled(kBrand, {20, 20});
    std::vector<std::shared_ptr<kit::Button>> buttons;
    for (int i = 0; i < 3; ++i) {
        auto button = add<kit::Button>(*root, Rect{60.0 * i, 0, 40, 40});
        button->setImage(disc);
        buttons.push_back(button);
    }
    buttons[1]->setHighlighted(true);
    buttons[2]->setEnabled(false);
    // A 20-point System button whose Selected title colour is red; once it is selected, the middle
    // of its title ink must be mostly red.
    auto titled = add<kit::Button>(*root, Rect{180, 0, 20, 40}, kit::Button::Type::System);
    titled->setTitle("A");
    titled->setTitleColor(Color::rgb(255, 0, 0), kit::ControlState::Selected);
    titled->setSelected(true);

    const auto image = kit::Renderer(2).render(*root);
    const Color normal = colorAt(*image, {20, 20});
    const Color highlighted = colorAt(*image, {80, 20});
    const Color disabled = colorAt(*image, {140, 20});
    EXPECT_TRUE(near(normal, kBrand));
    // Highlighting darkens the image, lowering its green channel by more than 0.15; disabling
    // fades it toward white, raising red by more than 0.3 from the accent's 11/255.
    EXPECT_LT(highlighted.green, normal.green - 0.15) << "darkened while highlighted";
    EXPECT_GT(disabled.red, normal.red + 0.3) << "faded while disabled";
    const Rect ink = inkBounds(*image, titled->frame(), Color::white());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(colorAt(*image, {ink.midX(), ink.midY()}).red, 0.5);
}

TEST_F(RendererTest, ButtonImageEdgeInsetsShrinkTheImage) {
    // The half-size rule: a 44-point image in a 44-point button with insets of 11 draws 22 points wide.
    auto root = std::make_shared<kit::View>(Rect{0, 0, 44, 44});
    root->setBackgroundColor(Color::white());
    auto button = add<kit::Button>(*root, Rect{0, 0, 44, 44});
    button->setImage(kit::Image::filled(kBrand, {44, 44}));
    // All four insets are equal, so the check does not depend on their order: 44 - 11 - 11 leaves
    // 22 points on each side.
    button->setImageEdgeInsets({11, 11, 11, 11});

    const auto image = kit::Renderer(2).render(*root);
    EXPECT_EQ(inkBounds(*image, root->frame(), Color::white()), (Rect{11, 11, 22, 22}));
}

TEST_F(RendererTest, ImageViewsPlaceTheirImageByContentMode) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 100, 40});
    root->setBackgroundColor(Color::white());
    // A 2:1 image, 20x10 points. ScaleAspectFit in a 40x40 view scales it by min(40/20, 40/10) = 2
    // to 40x20 and centres it vertically at y 10. Center keeps 20x10 and offsets it by (10,15)
    // from the view's x 50, giving (60,15).
    const auto wide = kit::Image::filled(kBrand, {20, 10});
    auto fit = add<kit::ImageView>(*root, Rect{0, 0, 40, 40});
    fit->setImage(wide);
    fit->setContentMode(kit::ContentMode::ScaleAspectFit);
    auto centre = add<kit::ImageView>(*root, Rect{50, 0, 40, 40});
    centre->setImage(wide);
    centre->setContentMode(kit::ContentMode::Center);

    const auto image = kit::Renderer(2).render(*root);
    EXPECT_EQ(inkBounds(*image, fit->frame(), Color::white()), (Rect{0, 10, 40, 20}));
    EXPECT_EQ(inkBounds(*image, centre->frame(), Color::white()), (Rect{60, 15, 20, 10}));
}

TEST_F(RendererTest, ControlsShowTheirValues) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 320, 240});
    root->setBackgroundColor(Color::white());
    // The navigation bar gets no frame here; the probes assume it sits at the top, about 44 points
    // tall, with its title between x 100 and 220.
    auto bar = add<kit::NavigationBar>(*root);
    bar->setBackgroundColor(kBrand);
    // Only the title colour is set; the second attribute is left empty.
    bar->setTitleTextAttributes({Color::white(), std::nullopt});
    auto item = std::make_shared<kit::NavigationItem>();
    item->setTitle("设置");
    bar->setItems({item});
    // Switches are given a zero size and set their own; the on track at (16,75.5) is green and the
    // off track at (126,75.5) is white.
    auto on = add<kit::Switch>(*root, Rect{10, 60, 0, 0});
    on->setOn(true);
    auto off = add<kit::Switch>(*root, Rect{80, 60, 0, 0});
    auto slider = add<kit::Slider>(*root, Rect{150, 60, 160, 31});
    // The slider spans x 150 to 310, and a value of 0.25 leaves x 160 in the blue filled part and
    // x 300 in the unfilled rest.
    slider->setValue(0.25);
    auto segments = add<kit::SegmentedControl>(*root, std::vector<std::string>{"日", "周", "月"});
    // Three segments share 300 points, 100 each: segment 1 covers x 110 to 210, so x 115 is the
    // blue selected segment and x 215 the white third one.
    segments->setFrame({10, 110, 300, 30});
    segments->setSelectedSegmentIndex(1);
    auto empty = add<kit::TextField>(*root, Rect{10, 150, 140, 30});
    empty->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    empty->setPlaceholder("请输入手机号");
    auto filled = add<kit::TextField>(*root, Rect{170, 150, 140, 30});
    filled->setText("13800138000");
    auto toolbar = add<kit::Toolbar>(*root, Rect{0, 196, 320, 44});
    // The flexible space takes the toolbar's free width, so the Done title's ink starts right of x
    // 250 against the toolbar's 247 grey.
    toolbar->setItems({kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::FlexibleSpace),
                       kit::BarButtonItem::withTitle("完成", kit::BarButtonItem::Style::Done)});

    const auto image = kit::Renderer(2).render(*root);
    EXPECT_TRUE(near(colorAt(*image, {5, 5}), kBrand)) << "the bar's own background colour";
    EXPECT_GT(inkPixels(*image, {100, 0, 120, 44}, kBrand), 100) << "bar title";
    EXPECT_TRUE(near(colorAt(*image, {16, 75.5}), Color::rgb(76, 217, 100))) << "on track";
    EXPECT_TRUE(near(colorAt(*image, {126, 75.5}), Color::white())) << "off track";
    EXPECT_TRUE(near(colorAt(*image, {160, 75.5}), Color::rgb(0, 122, 255), 0.05)) << "slider filled part";
    EXPECT_FALSE(near(colorAt(*image, {300, 75.5}), Color::rgb(0, 122, 255), 0.2)) << "slider rest";
    EXPECT_TRUE(near(colorAt(*image, {115, 113}), Color::rgb(0, 122, 255), 0.05)) << "selected segment";
    EXPECT_TRUE(near(colorAt(*image, {215, 113}), Color::white())) << "other segment";
    const Rect placeholder = inkBounds(*image, empty->frame().offsetBy(0, 0), Color::white());
    EXPECT_GT(placeholder.width, 60);
    EXPECT_GT(inkPixels(*image, filled->frame(), Color::white()), 200);
    const Rect done = inkBounds(*image, {200, 200, 120, 40}, Color::rgb(247, 247, 247));
    EXPECT_GT(done.minX(), 250) << "the flexible space pushes the item to the right";
}

// With a white tint on an accent background, the selected segment (x 5 to 80) is filled white, so
// its title must still show ink against white; the other title shows against the accent bar
// colour.
TEST_F(RendererTest, TheSelectedTitleOfAWhiteSegmentedControlInABarStaysReadable) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 160, 40});
    root->setBackgroundColor(kBrand);
    auto segments = add<kit::SegmentedControl>(*root, std::vector<std::string>{"联系客服", "常见问题"});
    segments->setFrame({5, 5, 150, 30});
    segments->setTintColor(Color::white());
    segments->setSelectedSegmentIndex(0);
    const auto image = kit::Renderer(2).render(*root);
    EXPECT_GT(inkPixels(*image, {10, 10, 65, 20}, Color::white()), 50)
        << "selected title on the white segment";
    EXPECT_GT(inkPixels(*image, {85, 10, 65, 20}, kBrand), 50) << "other title on the bar";
}

TEST_F(RendererTest, BarsDrawTheTitlesOfTheirSystemItems) {
    using Item = kit::BarButtonItem;
    auto root = screen();
    auto bar = add<kit::NavigationBar>(*root);
    auto item = std::make_shared<kit::NavigationItem>();
    item->setLeftBarButtonItem(Item::withSystemItem(Item::SystemItem::Cancel));
    item->setRightBarButtonItem(Item::withSystemItem(Item::SystemItem::Done));
    bar->setItems({item});
    // The toolbar at y 308 sits mid-screen; both bars get Cancel at the left and Done at the
    // right, and only the system item kind supplies their titles.
    auto toolbar = add<kit::Toolbar>(*root, Rect{0, 308, 320, 44});
    toolbar->setItems({Item::withSystemItem(Item::SystemItem::Cancel),
                       Item::withSystemItem(Item::SystemItem::FlexibleSpace),
                       Item::withSystemItem(Item::SystemItem::Done)});

    const auto image = kit::Renderer(2).render(*root);
    const Color barColor = Color::rgb(247, 247, 247);
    // Inside the bars' hairlines.
    for (const Rect& slot :
         {Rect{0, 2, 60, 40}, Rect{260, 2, 60, 40}, Rect{0, 310, 60, 40}, Rect{260, 310, 60, 40}})
        EXPECT_GT(inkPixels(*image, slot, barColor), 50) << kit::describe(slot);
    // The middle slot of the toolbar lies inside the flexible space, which draws nothing.
    EXPECT_EQ(inkPixels(*image, {100, 310, 120, 40}, barColor), 0) << "nothing in the flexible space";
}

// A kind from another layer, and a subclass of a kit kind that has no painter of its own.
class Dial : public kit::View {
public:
    using View::View;
};
// Caption adds nothing to Label, so its text is drawn only if the renderer falls back to the Label
// painter, which the last probe of the next test checks.
class Caption : public kit::Label {
public:
    using Label::Label;
};

// ViewPainters::shared() is one registry keyed by view type; adding a second painter for Dial
// replaces the first, whose body fails the test if it is ever called.
TEST_F(RendererTest, OtherLayersRegisterPaintersAndSubclassesInheritTheirBases) {
    auto& painters = kit::ViewPainters::shared();
    EXPECT_FALSE(painters.has<Dial>());
    painters.add<Dial>([](const Dial&, kit::Canvas&) { FAIL() << "replaced painters are not called"; });
    painters.add<Dial>([](const Dial& dial, kit::Canvas& canvas) {
        // The painter draws in the view's own coordinates, so the ellipse fills the 40x40 Dial:
        // its centre (20,20) is accent-coloured, while the corner (1,1) falls outside the ellipse
        // and stays white.
        canvas.fillEllipse({0, 0, dial.bounds().width, dial.bounds().height}, kBrand);
    });
    EXPECT_TRUE(painters.has<Dial>());
    auto root = std::make_shared<kit::View>(Rect{0, 0, 100, 40});
    root->setBackgroundColor(Color::white());
    auto dial = add<Dial>(*root, Rect{0, 0, 40, 40});
    auto caption = add<Caption>(*root, Rect{50, 0, 50, 40}, "时间");

    const auto image = kit::Renderer(2).render(*root);
    EXPECT_TRUE(near(colorAt(*image, {20, 20}), kBrand));
    EXPECT_TRUE(near(colorAt(*image, {1, 1}), Color::white()));
    EXPECT_GT(inkPixels(*image, caption->frame(), Color::white()), 100);
}

// A snapshot that cannot be written whole (here: a file-size limit below its size) leaves the earlier
// file as it was, with no temporary file beside it.
TEST_F(RendererTest, ASnapshotThatCannotBeWrittenWholeLeavesTheEarlierFile) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 100, 100});
    root->setBackgroundColor(kBrand);
    const auto path = home.path() / "savedImage.png";
    // 5000 bytes of 'x' stand for the earlier snapshot, which must survive the failed write
    // unchanged.
    const std::string earlier(5000, 'x');
    std::ofstream(path, std::ios::binary) << earlier;
    // The multi-line label adds drawn text to the otherwise single-colour image.
    auto noise = add<kit::Label>(*root, Rect{0, 0, 100, 100}, "正在定位中...正在定位中...正在定位中...");
    noise->setNumberOfLines(0);

    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignoring it
    // makes the write fail with an error that writePng turns into runtime_error.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    // Only the soft limit drops to 1000 bytes; the hard limit is kept, so the original soft limit
    // can be restored below.
    limited.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(kit::Renderer(2).writePng(*root, path), std::runtime_error);
    // The limit and the signal handler are restored before the checks and the second write, which
    // needs room to write the whole file.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(support::fileContents(path), earlier);
    // The home directory holds exactly one entry, the earlier file, so no temporary file is left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
    kit::Renderer(2).writePng(*root, path);
    // After a successful write, the file's permissions must be exactly 0644.
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));
}

// Writing under a directory that does not exist throws runtime_error whose message contains the
// file's path.
TEST_F(RendererTest, WritingToAFolderThatDoesNotExistNamesTheFile) {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 10, 10});
    const auto path = home.path() / "missing" / "savedImage.png";
    EXPECT_THAT([&] { kit::Renderer(1).writePng(*root, path); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("missing/savedImage.png")));
}

} // namespace

namespace {

// A picture within the pixel limit that no drawing surface can hold, as a damaged cache could hand over.
TEST_F(RendererTest, AViewThatCannotBeDrawnLeavesAPlaceholderAndTheRestOfTheScreen) {
    auto root = screen();
    auto picture = add<kit::ImageView>(*root, Rect{10, 10, 100, 40});
    // A 40000x1 image with 4 bytes per pixel, every byte 255.
    picture->setImage(std::make_shared<kit::Image>(40000, 1, std::vector<std::uint8_t>(40000 * 4, 255)));
    auto label = add<kit::Label>(*root, Rect{10, 100, 200, 30}, "照片");
    label->setTextColor(kBrand);

    support::captureStderr();
    kit::ImagePtr image;
    ASSERT_NO_THROW(image = kit::Renderer(2).render(*root));
    // The failure is reported on stderr with the view's class and its tag, 0 here, and render
    // still returns an image.
    EXPECT_THAT(support::capturedStderr(), testing::HasSubstr("cannot draw the ImageView tagged 0"));
    // (60,30) is the centre of the image view's frame (10..110 by 10..50), which is filled with a
    // 224 grey placeholder.
    EXPECT_TRUE(near(colorAt(*image, {60, 30}), Color::rgb(224, 224, 224)));
    // The label added after the failing view is still drawn, so one failed view does not stop the
    // rest of the screen.
    EXPECT_GT(inkPixels(*image, label->frame(), kScreen), 0);
}

} // namespace
