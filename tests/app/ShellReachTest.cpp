#include "app/Shell.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Slider.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"
#include "support/RecordingTableSource.h"
#include "support/ShellScript.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One wheel of names, as the watch chooser shows them.
struct Names : kit::PickerViewDataSource, kit::PickerViewDelegate {
    int numberOfComponents(kit::PickerView&) override { return 1; }
    int numberOfRows(kit::PickerView&, int) override { return static_cast<int>(names.size()); }
    std::optional<std::string> titleForRow(kit::PickerView&, int row, int) override {
        return names.at(static_cast<std::size_t>(row));
    }
    void didSelectRow(kit::PickerView&, int row, int) override { chosen.push_back(row); }
    std::vector<std::string> names{"豆豆", "乐乐", "天天"};
    std::vector<int> chosen;
};

// Rows of a title and a switch, as the settings lists show them.
struct SwitchRows : kit::TableViewDataSource, kit::TableViewDelegate {
    int numberOfRows(kit::TableView&, int) override { return 2; }
    kit::TableViewCellPtr cellForRow(kit::TableView&, const kit::IndexPath& path) override {
        auto cell = std::make_shared<kit::TableViewCell>();
        cell->textLabel().setText(path.row == 0 ? "定位开关" : "监听开关");
        auto control = std::make_shared<kit::Switch>(kit::Rect{250, 6, 0, 0});
        control->addTarget(kit::ControlEvent::ValueChanged,
                           [this, row = path.row](kit::Control&) { flipped.push_back(row); });
        cell->contentView().addSubview(control);
        return cell;
    }
    void didSelectRow(kit::TableView&, const kit::IndexPath& path) override { selected.push_back(path.row); }
    std::vector<int> flipped;
    std::vector<int> selected;
};

// A screen longer than the window: a scroll view whose last button lies below the fold, under a pop-up
// that covers a button titled as its own.
class ShellReachTest : public support::ManualRuntimeTest {
protected:
    ShellReachTest() {
        // The screen lies under the bar, as the application's screens do.
        screen->setEdgesForExtendedLayout(kit::RectEdge::None);
        kit::View& view = *screen->view();
        scroll->setContentSize({320, 1200});
        view.addSubview(scroll);
        for (int i = 0; i < 3; ++i) {
            auto button = std::make_shared<kit::Button>(kit::Rect{20, 100.0 + 500 * i, 280, 44});
            button->setTitle("按钮" + std::to_string(i));
            button->addTarget(kit::ControlEvent::TouchUpInside,
                              [this, i](kit::Control&) { taps.push_back(i); });
            scroll->addSubview(button);
        }
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }

    std::string run(const std::string& script) { return support::runShell(script); }

    // A pop-up over the screen: a dimming cover, and on it a card with a "确 定" button; the screen
    // has a "确 定" of its own under the cover.
    void showPopup() {
        auto covered = std::make_shared<kit::Button>(kit::Rect{20, 20, 280, 44});
        covered->setTitle("确 定");
        covered->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { taps.push_back(-1); });
        scroll->addSubview(covered);
        auto cover = std::make_shared<kit::View>(window->bounds());
        cover->setBackgroundColor(kit::Color::gray(0, 0.4));
        auto card = std::make_shared<kit::Button>(kit::Rect{40, 300, 240, 44});
        card->setTitle("确 定");
        card->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { taps.push_back(99); });
        cover->addSubview(card);
        window->addSubview(cover);
    }

    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::NavigationController> nav = std::make_shared<kit::NavigationController>(screen);
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<kit::ScrollView> scroll = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 320, 504});
    std::vector<int> taps;
};

TEST_F(ShellReachTest, ATapOnATargetBelowTheFoldScrollsItIntoViewFirst) {
    const std::string output = run("tap \"按钮2\"\n");
    EXPECT_THAT(output, Not(HasSubstr("error:")));
    EXPECT_EQ(taps, std::vector<int>{2});
    // The least drag that shows the button whole: its bottom (1144) at the scroll view's bottom.
    EXPECT_EQ(scroll->contentOffset().y, 1144 - 504);

    // Back up to the first one, which now lies above the window.
    run("tap \"按钮0\"\n");
    EXPECT_EQ(taps, (std::vector<int>{2, 0}));
    EXPECT_EQ(scroll->contentOffset().y, 100);
}

TEST_F(ShellReachTest, ScrollBringsATargetIntoViewOrMovesByOneScreen) {
    EXPECT_THAT(run("scroll \"按钮1\"\n"), HasSubstr("scrolled to Button"));
    EXPECT_EQ(scroll->contentOffset().y, 644 - 504);

    run("scroll up\n");
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_THAT(run("scroll up\n"), HasSubstr("error: ScrollView"));
    EXPECT_THAT(run("scroll down \"按钮0\"\n"), HasSubstr("scrolled down ScrollView"));
    EXPECT_EQ(scroll->contentOffset().y, 504);
    run("scroll down\n");
    // Never past the content's end.
    EXPECT_EQ(scroll->contentOffset().y, 1200 - 504);
    EXPECT_THAT(run("scroll down\n"), HasSubstr("cannot scroll further down"));
    EXPECT_THAT(run("scroll down \"没有\"\n"), HasSubstr("error: nothing on screen shows \"没有\""));
    EXPECT_TRUE(taps.empty());
}

TEST_F(ShellReachTest, ATextMatchedMoreThanOncePicksTheFirstMatchAFingerReaches) {
    showPopup();
    EXPECT_THAT(run("tap \"确 定\"\n"), Not(HasSubstr("error:")));
    EXPECT_EQ(taps, std::vector<int>{99});
    // [N] still counts every match in drawing order: the first is the covered one, and says so.
    EXPECT_THAT(run("tap \"确 定\"[1]\n"), HasSubstr("is covered by View"));
    EXPECT_EQ(taps, std::vector<int>{99});
}

// A text is tapped where it is drawn: a transparent button laid over a title takes the finger, as does a
// header the title lies on; only what paints over a text hides it.
TEST_F(ShellReachTest, ATextIsTappedWhereItIsDrawnAndOnlyWhatHidesItCoversIt) {
    auto title = std::make_shared<kit::Label>(kit::Rect{100, 10, 120, 24}, "小明▼");
    screen->view()->addSubview(title);
    auto chooser = std::make_shared<kit::Button>(kit::Rect{90, 5, 140, 34});
    chooser->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { taps.push_back(7); });
    screen->view()->addSubview(chooser);
    EXPECT_THAT(run("tap \"小明▼\"\n"), HasSubstr("tapped Button"));
    EXPECT_EQ(taps, std::vector<int>{7});

    auto header = std::make_shared<kit::View>(kit::Rect{0, 200, 320, 41});
    header->setBackgroundColor(kit::Color::white());
    header->addSubview(std::make_shared<kit::Label>(kit::Rect{15, 10, 200, 21}, "江西省"));
    auto open = std::make_shared<kit::TapGestureRecognizer>();
    open->addTarget([this](kit::GestureRecognizer&) { taps.push_back(8); });
    header->addGestureRecognizer(open);
    screen->view()->addSubview(header);
    EXPECT_THAT(run("tap \"江西省\"\n"), HasSubstr("tapped View (0,200,320,41)"));
    EXPECT_EQ(taps, (std::vector<int>{7, 8}));

    auto opaque = std::make_shared<kit::View>(kit::Rect{0, 190, 320, 60});
    opaque->setBackgroundColor(kit::Color::gray(0.9));
    screen->view()->addSubview(opaque);
    EXPECT_THAT(run("tap \"江西省\"\n"),
                HasSubstr("error: Label (15,10,200,21) \"江西省\" is covered by View"));
    EXPECT_EQ(taps, (std::vector<int>{7, 8}));
}

// Of several texts a person sees, a finger goes for the one that takes the touch: the button, not the bar's
// title of the same text, which a finger passes through. A text that only a title shows is still tapped
// there, and says that nothing took it.
TEST_F(ShellReachTest, OfTextsASeenOneThatTakesTheTouchIsTapped) {
    screen->navigationItem()->setTitleView(
        std::make_shared<kit::Label>(kit::Rect{0, 0, 120, 44}, "编辑区域"));
    auto edit = std::make_shared<kit::Button>(kit::Rect{20, 420, 280, 44});
    edit->setTitle("编辑区域");
    edit->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { taps.push_back(5); });
    screen->view()->addSubview(edit);
    EXPECT_THAT(run("tap \"编辑区域\"\n"), HasSubstr("tapped Button"));
    EXPECT_EQ(taps, std::vector<int>{5});

    edit->setTitle("保存");
    EXPECT_THAT(run("tap \"编辑区域\"\n"), HasSubstr("error: \"编辑区域\" takes no tap"));
    EXPECT_EQ(taps, std::vector<int>{5});
}

// A target a few points short of showing whole comes in by a drag shorter than a finger's slop: the drag
// still moves the list, and what lies under the finger is not tapped.
TEST_F(ShellReachTest, AShortDragThatBringsATargetInTapsNothingUnderTheFinger) {
    auto under = std::make_shared<kit::Button>(kit::Rect{20, 360, 280, 60});
    under->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { taps.push_back(-2); });
    scroll->addSubview(under);
    scroll->setContentOffset({0, 135});
    EXPECT_THAT(run("tap \"按钮1\"\n"), Not(HasSubstr("error:")));
    EXPECT_EQ(taps, std::vector<int>{1});
    EXPECT_EQ(scroll->contentOffset().y, 644 - 504);
}

// A list makes its rows as they come into view: scroll looks for a row not made yet as a person does,
// a screen at a time.
TEST_F(ShellReachTest, ScrollMovesTheListUntilARowNotMadeYetShows) {
    support::RecordingTableSource rows{{30}};
    auto table = std::make_shared<kit::TableView>(kit::Rect{0, 0, 320, 300});
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    screen->view()->addSubview(table);
    EXPECT_THAT(run("scroll \"row [0,20]\"\n"), HasSubstr("scrolled to Label"));
    EXPECT_EQ(table->contentOffset().y, 21 * 44 - 300);
    EXPECT_THAT(run("scroll \"row [0,1]\"\n"), HasSubstr("scrolled to Label"));
    EXPECT_LE(table->contentOffset().y, 44) << "back up to the row";
    EXPECT_THAT(run("scroll \"row [0,30]\"\n"), HasSubstr("error: nothing on screen shows \"row [0,30]\""));
}

// A tab button acts as the finger goes down, and its bar is rebuilt under the finger: the tap still says
// what it did.
TEST_F(ShellReachTest, ATapSaysWhatAControlDidAsTheFingerWentDownThoughItWasReplaced) {
    std::shared_ptr<kit::Button> tab;
    std::function<void()> showTab = [&] {
        if (tab)
            tab->removeFromSuperview();
        tab = std::make_shared<kit::Button>(kit::Rect{0, 440, 320, 50});
        tab->setTitle("设置");
        tab->addTarget(kit::ControlEvent::TouchDown, [&](kit::Control&) {
            taps.push_back(4);
            showTab();
        });
        screen->view()->addSubview(tab);
    };
    showTab();
    const std::string output = run("tap \"设置\"\n");
    EXPECT_THAT(output, HasSubstr("touch down Button (0,440,320,50) \"设置\""));
    EXPECT_THAT(output, Not(HasSubstr("error:")));
    EXPECT_EQ(taps, std::vector<int>{4});
}

// Of two matches, the one the window shows wins over one a scroll would bring in: the visible page's
// button, not the hidden second page's.
TEST_F(ShellReachTest, AMatchInTheWindowWinsOverOneThatMustBeScrolledIn) {
    auto pager = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 320, 300});
    pager->setPagingEnabled(true);
    pager->setContentSize({640, 300});
    for (int page = 0; page < 2; ++page) {
        auto button = std::make_shared<kit::Button>(kit::Rect{page * 320.0 + 20, 200, 280, 44});
        button->setTitle("确 定");
        button->addTarget(kit::ControlEvent::TouchUpInside,
                          [this, page](kit::Control&) { taps.push_back(10 + page); });
        pager->addSubview(button);
    }
    screen->view()->addSubview(pager);
    EXPECT_THAT(run("tap \"确 定\"\n"), Not(HasSubstr("error:")));
    EXPECT_EQ(taps, std::vector<int>{10});
    EXPECT_EQ(pager->contentOffset().x, 0);
    EXPECT_THAT(run("tap \"确 定\"[2]\n"), Not(HasSubstr("error:")));
    EXPECT_EQ(taps, (std::vector<int>{10, 11})) << "[N] still reaches the other page";
    EXPECT_EQ(pager->contentOffset().x, 320);
}

// While a field is edited the keyboard lies on top: a target under it is an error naming it, a tap there
// hits a key and the editing goes on; once the editing ends the same tap reaches the button.
TEST_F(ShellReachTest, TheKeyboardLiesOnTopOfTheScreen) {
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 20, 280, 30});
    field->setPlaceholder("昵称");
    screen->view()->addSubview(field);
    auto submit = std::make_shared<kit::Button>(kit::Rect{20, 340, 280, 44});
    submit->setTitle("提交");
    submit->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { taps.push_back(3); });
    screen->view()->addSubview(submit);
    run("tap \"昵称\"\n");
    ASSERT_TRUE(field->isEditing());
    EXPECT_THAT(run("tap \"提交\"\n"), HasSubstr("is covered by KeyboardView"));
    EXPECT_THAT(run("tap 160,426\n"), HasSubstr("error: 160,426 is covered by KeyboardView"));
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(taps.empty());
    field->resignFirstResponder();
    EXPECT_THAT(run("tap \"提交\"\n"), HasSubstr("tapped Button"));
    EXPECT_EQ(taps, std::vector<int>{3});
}

TEST_F(ShellReachTest, WheelRowsSwitchesAndSlidersAreNamedByWhatTheyShow) {
    Names names;
    auto picker = std::make_shared<kit::PickerView>(kit::Rect{0, 288, 320, 216});
    picker->setDataSource(&names);
    picker->setDelegate(&names);
    screen->view()->addSubview(picker);
    const std::string chose = run("tap \"乐乐\"\n");
    EXPECT_THAT(chose, HasSubstr("selected row 1 of component 0"));
    EXPECT_EQ(names.chosen, std::vector<int>{1});
    picker->removeFromSuperview();

    SwitchRows rows;
    auto table = std::make_shared<kit::TableView>(kit::Rect{0, 0, 320, 200});
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    screen->view()->addSubview(table);
    // The row's text selects the row; its switch is tapped by its own name.
    EXPECT_THAT(run("tap \"监听开关\"\n"), HasSubstr("tapped row [0,1] of TableView"));
    EXPECT_EQ(rows.selected, std::vector<int>{1});
    EXPECT_TRUE(rows.flipped.empty());
    EXPECT_THAT(run("tap switch \"监听开关\"\n"), HasSubstr("tapped Switch"));
    EXPECT_EQ(rows.flipped, std::vector<int>{1});
    EXPECT_EQ(rows.selected, std::vector<int>{1});
    table->removeFromSuperview();

    auto card = std::make_shared<kit::View>(kit::Rect{25, 200, 270, 100});
    card->addSubview(std::make_shared<kit::Label>(kit::Rect{10, 10, 100, 20}, "2朵"));
    auto slider = std::make_shared<kit::Slider>(kit::Rect{10, 50, 200, 20});
    slider->setMaximumValue(5);
    card->addSubview(slider);
    screen->view()->addSubview(card);
    EXPECT_THAT(run("slide \"2朵\" 4\n"), HasSubstr("slid Slider"));
    EXPECT_EQ(slider->value(), 4);

    // A picture scaled to its place keeps its name.
    auto chooser = std::make_shared<kit::Button>(kit::Rect{20, 320, 25, 25});
    chooser->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { taps.push_back(5); });
    auto avatar = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 25, 25});
    avatar->setImage(kit::Image::named("relationship_type_5")->drawnInto({25, 25}, {0, 0, 25, 25}));
    chooser->addSubview(avatar);
    screen->view()->addSubview(chooser);
    EXPECT_THAT(run("tap @relationship_type_5\n"), Not(HasSubstr("error:")));
    EXPECT_EQ(taps, std::vector<int>{5});
}

} // namespace
