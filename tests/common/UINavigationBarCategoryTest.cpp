/*
 * Checks the builder that fills a navigation bar with a tagged container holding a title, a back
 * button and a right-hand item chosen by a numeric kind, each wired to a screen's actions.
 * BarScreen records which of its three actions a button reaches. elements() turns each container
 * subview into one line and taps every button on the way. The T, B, R, W, TB and kHead strings are
 * the lines each kind should produce. bundleName recognises bundle images by pixels, and the API
 * test server answers the head-image download of kind 15.
 */
#include "common/UINavigationBarCategory.h"

#include "common/FuncPublic.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/HttpClient.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "support/ApiServerTest.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using Category = UINavigationBarCategory;

// A screen whose three action methods record which one a button sent.
class BarScreen : public kit::ViewController {
public:
    void left(kit::Control&) { pressed.push_back("left"); }
    void right(kit::Control&) { pressed.push_back("right"); }
    void center(kit::Control&) { pressed.push_back("center"); }
    Strings pressed;
};

// The bundle images the bar may show, told apart by their pixels.
std::string bundleName(const kit::ImagePtr& image) {
    // Returns the first bundle image whose size and pixels both match, so a downloaded image reads
    // "unknown image" and a null one "no image".
    for (const char* name : {"arrow_left", "titlebar_arrow_left", "icon_takephoto", "icon_more",
                             "history_track_btn", "icon_add_person", "icon_index_phone", "avatar_boy"}) {
        const auto candidate = kit::Image::named(name);
        if (image && candidate->size() == image->size() && candidate->rgba() == image->rgba())
            return name;
    }
    return image ? "unknown image" : "no image";
}

// Expected elements, in the container's coordinates with the status bar's 20 points above the bar. The
// title lies centred in the room the side items leave it, 4 points clear of them, within (40,27,240,30).
const std::string kFullTitle = "(40,27,240,30)";
// The back button spans 0 to 44, so the title starts at 48 and, kept centred on 160, ends at 272:
// width 224.
const std::string kTitleBesideBack = "(48,27,224,30)";
// The right button spans 270 to 314, so the title ends at 266 and, centred on 160, starts at 54:
// width 212.
const std::string kTitleBesideRight = "(54,27,212,30)";
// The head image starts at 272, so the title ends at 268 and starts at 52: width 216. In every
// frame, y 27 is 20 + (44 - 30) / 2.
const std::string kTitleBesideHead = "(52,27,216,30)";
std::string T(int tag = -1, const std::string& frame = kTitleBesideRight) {
    return "Label #" + std::to_string(tag) + " " + frame + " \"标题\"";
}
std::string B(const std::string& image = "arrow_left") {
    return "Button #-1 (0,20,44,44) image " + image + " → left";
}
std::string R(const std::string& image) {
    return "Button #-1 (270,20,44,44) image " + image + " → right";
}
std::string W(const std::string& title) {
    return "Button #-1 (270,20,44,44) \"" + title + "\" → right";
}
// An untitled, imageless button over the title's whole room that sends the left action; kinds 7,
// 13, 15 and 31 lay it over their title.
const std::string TB = "Button #-1 (40,27,240,30) → left";
// The head is 36 points square, centred under the status bar at 20 + (44 - 36) / 2 = 25.
const std::string kHead = "ImageView #30001 (272,25,36,36) image avatar_boy";

class NavigationBarBuilderTest : public support::ApiServerTest {
protected:
    NavigationBarBuilderTest()
        : nav(std::make_shared<kit::NavigationController>(screen)), bar(nav->navigationBar()) {}

    // With withLeft false the left action is null, which kind 18 needs; the title may also be a
    // view, as kind 19 needs.
    void build(int kind, const Category::Title& title = std::string("标题"), bool withLeft = true) {
        Category::setBackgroundImage(*bar, screen, kit::Image::named("RootNavBG"),
                                     withLeft ? &BarScreen::left : nullptr, &BarScreen::right,
                                     &BarScreen::center, title, kind);
    }
    // Looked up by tag on each call, so it finds the container of the latest build.
    kit::ViewPtr container() const { return bar->viewWithTag(Category::kContainerTag); }
    std::shared_ptr<kit::ImageView> headImage() const {
        return std::dynamic_pointer_cast<kit::ImageView>(container()->viewWithTag(Category::kHeadImageTag));
    }

    // Each element of the container: kind, tag, frame, what it shows, and which action a tap sends.
    Strings elements() {
        Strings described;
        for (const auto& view : container()->subviews()) {
            std::string line =
                view->kindName() + " #" + std::to_string(view->tag()) + " " + kit::describe(view->frame());
            if (const auto label = std::dynamic_pointer_cast<kit::Label>(view))
                line += " \"" + label->text() + "\"";
            if (const auto image = std::dynamic_pointer_cast<kit::ImageView>(view))
                line += " image " + bundleName(image->image());
            if (const auto button = std::dynamic_pointer_cast<kit::Button>(view)) {
                if (button->image())
                    line += " image " + bundleName(button->image());
                if (!button->title().empty())
                    line += " \"" + button->title() + "\"";
                // pressed is cleared first so that only this button's action is reported.
                screen->pressed.clear();
                button->sendActions(kit::ControlEvent::TouchUpInside);
                line += " → " + (screen->pressed.empty() ? std::string("nothing") : screen->pressed.front());
            }
            described.push_back(line);
        }
        return described;
    }

    std::shared_ptr<BarScreen> screen = std::make_shared<BarScreen>();
    std::shared_ptr<kit::NavigationController> nav;
    std::shared_ptr<kit::NavigationBar> bar;
};

TEST_F(NavigationBarBuilderTest, EachKindFillsTheContainerInOrder) {
    auto titleView = std::make_shared<kit::View>(kit::Rect{0, 0, 10, 10});
    titleView->setTag(55);
    // Lines follow the container's subview order: title first, then the left button, then the
    // right item. Kind 3 is one bar-wide button. Kind 8 makes the title a button that sends the
    // center action. Kind 19 resizes the given 10-point view to 150 by 30, centred on 160. Kinds
    // 0, 9 and 20 leave the container empty.
    const std::pair<int, Strings> kinds[] = {
        {1, {T(-1, kFullTitle)}},
        {2, {T(), B(), R("icon_takephoto")}},
        {3, {"Button #10005 (0,20,320,44) \"编辑\" → right"}},
        {4, {T(), B(), W("发送")}},
        {5, {T(-1, kTitleBesideBack), B("titlebar_arrow_left")}},
        {6, {T(), B(), R("icon_more")}},
        {7, {T(30000), TB, R("history_track_btn")}},
        {8, {"Button #70000 (40,27,240,30) \"标题\" → center", B()}},
        {10, {T(-1, kTitleBesideBack), B()}},
        {11, {T(), B(), W("添加")}},
        {12, {T(), B(), R("icon_add_person")}},
        {13, {T(30000, kFullTitle), TB}},
        {15, {T(30000, kTitleBesideHead), TB, kHead}},
        {16, {T(), B(), W("确定")}},
        {18, {T(-1, kTitleBesideBack), B()}},
        {19, {"View #55 (85,27,150,30)", B()}},
        {31, {T(30000), TB, R("icon_index_phone")}},
        {0, {}},
        {9, {}},
        {20, {}},
    };
    for (const auto& [kind, expected] : kinds) {
        SCOPED_TRACE(kind);
        // Only kind 19 takes a view as its title; the same screen and bar are rebuilt for every
        // kind.
        if (kind == 19)
            build(kind, titleView);
        else
            build(kind);
        EXPECT_EQ(elements(), expected);
    }
}

TEST_F(NavigationBarBuilderTest, ContainerLiesUnderTheStatusBarOnSystemSevenOnly) {
    // On 7.0 the container reaches 20 points up under the status bar and is 64 high, so the title
    // sits at 20 + 7 = 27; on 6.1 it is just the 44-point bar and the title sits at 7.
    const std::tuple<const char*, kit::Rect, kit::Rect> versions[] = {
        {"7.0", {0, -20, 320, 64}, {48, 27, 224, 30}},
        {"6.1", {0, 0, 320, 44}, {48, 7, 224, 30}},
    };
    for (const auto& [version, containerFrame, titleFrame] : versions) {
        SCOPED_TRACE(version);
        kit::Application::shared().setSystemVersion(version);
        // A new controller, and with it a new bar, is made after the version is set.
        auto freshNav = std::make_shared<kit::NavigationController>(std::make_shared<BarScreen>());
        bar = freshNav->navigationBar();
        build(10);
        ASSERT_NE(container(), nullptr);
        EXPECT_EQ(container()->frame(), containerFrame);
        EXPECT_EQ(container()->subviews().front()->frame(), titleFrame);
    }
}

TEST_F(NavigationBarBuilderTest, CommonPartColoursTheBarAndHidesTheBackButton) {
    build(10);
    // The system back button is hidden, so the container's own button is the only back button.
    EXPECT_TRUE(screen->navigationItem()->hidesBackButton());
    EXPECT_EQ(bar->backgroundColor(), kit::Color::rgb(11, 200, 240));
    EXPECT_EQ(container()->backgroundColor(), kit::Color::rgb(11, 200, 240));
    const auto title = std::dynamic_pointer_cast<kit::Label>(container()->subviews().front());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font(), kit::Font::named("Arial-BoldMT", 18));
    EXPECT_EQ(title->textColor(), kit::Color::white());
    EXPECT_EQ(title->textAlignment(), kit::TextAlignment::Center);
    EXPECT_EQ(title->numberOfLines(), 1) << "a long nickname must not wrap out of the bar";
    EXPECT_EQ(title->lineBreakMode(), kit::LineBreakMode::TruncateMiddle) << "the chooser's ▼ stays";
    // The back image (44 points) drawn at half its size in the 44-point button.
    const auto back = std::dynamic_pointer_cast<kit::Button>(container()->subviews().back());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->imageEdgeInsets(), (kit::EdgeInsets{11, 11, 11, 11}));

    // Kind 8's title is a button, so its font and colour are read from the button.
    build(8);
    const auto titleButton = std::dynamic_pointer_cast<kit::Button>(container()->subviews().front());
    ASSERT_NE(titleButton, nullptr);
    EXPECT_EQ(titleButton->titleLabel().font(), kit::Font::named("Arial", 18));
    EXPECT_EQ(titleButton->titleColor(), kit::Color::white());
}

TEST_F(NavigationBarBuilderTest, BuildingAgainLeavesOneContainerWithOneSetOfElements) {
    // Building twice must replace the earlier container rather than stack a second one.
    build(31);
    build(31);
    int containers = 0;
    for (const auto& view : bar->subviews())
        containers += view->tag() == Category::kContainerTag;
    EXPECT_EQ(containers, 1);
    EXPECT_EQ(elements(), (Strings{T(30000), TB, R("icon_index_phone")}));
    // Kind 1 drops the back button and right item that kind 31 left.
    build(1);
    EXPECT_EQ(elements(), Strings{T(-1, kFullTitle)});
}

TEST_F(NavigationBarBuilderTest, ColoursOfKindsThreeAndFiveStayForTheNextScreen) {
    // Kind 10, built after kind 3, keeps kind 3's dark red instead of the blue a fresh fixture
    // gets, so the colour carries from one build to the next.
    build(5);
    const auto title = std::dynamic_pointer_cast<kit::Label>(container()->subviews().front());
    EXPECT_EQ(title->textColor(), kit::Color::rgb(232, 45, 32));
    EXPECT_EQ(container()->backgroundColor(), kit::Color::rgb(255, 213, 120));
    build(3);
    EXPECT_EQ(container()->backgroundColor(), kit::Color::rgb(149, 0, 11));
    build(10);
    EXPECT_EQ(container()->backgroundColor(), kit::Color::rgb(149, 0, 11));
}

TEST_F(NavigationBarBuilderTest, KindEighteenShowsTheBackButtonOnlyWithALeftAction) {
    // Without a left action, kind 18 shows only the title, which then takes the full room.
    build(18, std::string("标题"), false);
    EXPECT_EQ(elements(), Strings{T(-1, kFullTitle)});
    build(18);
    EXPECT_EQ(elements(), (Strings{T(-1, kTitleBesideBack), B()}));
}

TEST_F(NavigationBarBuilderTest, ButtonsDoNotKeepTheirScreen) {
    auto gone = std::make_shared<BarScreen>();
    Category::setBackgroundImage(*bar, gone, nullptr, &BarScreen::left, &BarScreen::right, nullptr,
                                 std::string("标题"), 10);
    const std::weak_ptr<BarScreen> watcher = gone;
    // The buttons must not own the screen: once its last outside owner goes, it is freed.
    gone.reset();
    EXPECT_TRUE(watcher.expired());
    const auto back = std::dynamic_pointer_cast<kit::Button>(container()->subviews().back());
    ASSERT_NE(back, nullptr);
    back->sendActions(kit::ControlEvent::TouchUpInside); // nothing to call, nothing happens
}

TEST_F(NavigationBarBuilderTest, KindFifteenLoadsTheCurrentWatchsHeadImage) {
    support::ScriptedReply png;
    // A 4 by 4 red PNG, so it differs from the bundled boy in size and first pixel.
    const auto bytes = kit::Image::filled({1, 0, 0, 1}, {4, 4})->encodePng();
    png.body.assign(bytes.begin(), bytes.end());
    png.contentType = "image/png";
    server.reply("/vlo2/upload/head.png", png);
    // The record under userWatchs0 gives the head image's relative path, which the request asks
    // for under /vlo2/.
    FuncPublic::SaveDictionary({{"badynick", "小明"}, {"badyicon", "upload/head.png"}}, "userWatchs0");

    build(15);
    ASSERT_NE(headImage(), nullptr);
    EXPECT_EQ(bundleName(headImage()->image()), "avatar_boy") << "until the image arrives";
    // Half the 36-point side plus clipping makes the head round.
    EXPECT_EQ(headImage()->cornerRadius(), 18);
    EXPECT_TRUE(headImage()->clipsToBounds());
    // The download finishes asynchronously, so the test waits until the image is no longer a
    // bundle image.
    ASSERT_TRUE(waitUntil([&] { return bundleName(headImage()->image()) == "unknown image"; }));
    EXPECT_EQ(headImage()->image()->pixelAt(0, 0), (kit::Color{1, 0, 0, 1}));
    EXPECT_EQ(server.lastRequest().path, "/vlo2/upload/head.png");
}

TEST_F(NavigationBarBuilderTest, KindFifteenWithoutAHeadImageShowsTheBoyAndAsksForNothing) {
    // A missing record, one without badyicon and one with an empty badyicon must all fall back to
    // the boy.
    const kit::Json watches[] = {nullptr, {{"badynick", "小明"}}, {{"badynick", "小明"}, {"badyicon", ""}}};
    for (const kit::Json& watch : watches) {
        SCOPED_TRACE(watch.dump());
        FuncPublic::SaveDefaultInfo(watch, "userWatchs0");
        build(15);
        ASSERT_NE(headImage(), nullptr);
        EXPECT_EQ(bundleName(headImage()->image()), "avatar_boy");
    }
    // None of the three may queue a request or reach the server.
    EXPECT_EQ(runtime.http().pendingCount(), 0u);
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
