/*
 * Tests a line-driven shell that reads a script from a stream, acts on a sign-in screen built from
 * kit and platform pieces, and writes outlines, results and errors to an output stream. The
 * fixture builds the screen once per test and tags its controls 1 to 10 so scripts can name them
 * as #TAG. run() feeds each script to a new Shell and keeps its exit status. Views, counters and
 * the manual clock carry over from one run() to the next within a test, so later checks see
 * earlier effects. The manual loop's clock moves only when a script says "wait".
 */
#include "app/Shell.h"

#include "app/ShellLineReader.h"
#include "kit/Application.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/PickerView.h"
#include "kit/SegmentedControl.h"
#include "kit/Slider.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/Switch.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/ViewPainters.h"
#include "kit/Window.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "platform/ProgressHUD.h"
#include "platform/UiPiecePainters.h"
#include "support/ManualRuntime.h"
#include "support/RecordingTableSource.h"

#include <functional>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Two wheels of three rows ("0:0" ... "1:2") that write down what a person chose.
struct Wheels : kit::PickerViewDataSource, kit::PickerViewDelegate {
    // Fixed shape of 2 components by 3 rows, so "select #9 0 2" names a component that does not
    // exist.
    int numberOfComponents(kit::PickerView&) override { return 2; }
    int numberOfRows(kit::PickerView&, int) override { return 3; }
    std::optional<std::string> titleForRow(kit::PickerView&, int row, int component) override {
        // Component 1, row 2 gives "1:2".
        return std::to_string(component) + ":" + std::to_string(row);
    }
    void didSelectRow(kit::PickerView&, int row, int component) override {
        // Each pick is kept as (row, component) in call order, so one "select #9 1 1" leaves
        // exactly {{1, 1}}.
        chosen.push_back({row, component});
    }
    std::vector<std::pair<int, int>> chosen;
};

// A sign-in screen made only of kit and platform pieces, in a navigation controller on the key window.
// "登录" asks to confirm in an alert; "确定" shows "登录中" and, two seconds later, "已登录".
class ShellTest : public support::ManualRuntimeTest, public platform::AlertViewDelegate {
protected:
    // Members are already built from their initialisers here; this only wires them together and
    // puts the window on screen last.
    ShellTest() {
        // As the application does when it sets up.
        platform::addUiPiecePainters(kit::ViewPainters::shared());
        // The outline prints this title and the right item together as the NavigationBar line that
        // the first test looks for.
        screen->navigationItem()->setTitle("登录");
        screen->navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withTitle(
            "完成", kit::BarButtonItem::Style::Done, [this](kit::BarButtonItem&) { ++doneTaps; }));
        kit::View& view = *screen->view();
        // An untagged label with no gesture recogniser; a script tapping "手机号" is told it takes no
        // tap.
        view.addSubview(std::make_shared<kit::Label>(kit::Rect{20, 80, 80, 30}, "手机号"));
        phone->setTag(1);
        phone->setPlaceholder("请输入手机号");
        view.addSubview(phone);
        password->setTag(2);
        password->setPlaceholder("请输入密码");
        // With secure entry the shell reports how many characters it typed instead of the text
        // itself.
        password->setSecureTextEntry(true);
        view.addSubview(password);
        signIn->setTag(3);
        signIn->setTitle("登录");
        // Orange with full red and no blue, which the snapshot test reads back from the button's
        // pixels.
        signIn->setBackgroundColor(kit::Color::rgb(255, 128, 0));
        signIn->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
            // The fixture is the delegate through a weak pointer; "取消" is the cancel title and
            // "确定" the one other button, which alertView() sees as index 1.
            alert = std::make_shared<platform::AlertView>("提示", "确定登录吗?", weakSelf(), "取消",
                                                          std::vector<std::string>{"确定"});
            alert->show();
        });
        view.addSubview(signIn);
        status->setTag(4);
        view.addSubview(status);
        toggle->setTag(5);
        view.addSubview(toggle);
        period->setTag(6);
        // Built from titles alone, so the control gets its place here; "tap \"周\"" selects segment
        // 1.
        period->setFrame({20, 260, 200, 30});
        view.addSubview(period);
        volume->setTag(7);
        volume->addTarget(kit::ControlEvent::ValueChanged,
                          [this](kit::Control&) { slid.push_back(volume->value()); });
        view.addSubview(volume);
        table->setTag(8);
        // The table holds raw pointers to rows; "select #8 7" reports no row [0,7], so the tests
        // use rows [0,0] to [0,2].
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        view.addSubview(table);
        picker->setTag(9);
        picker->setDataSource(&wheels);
        picker->setDelegate(&wheels);
        view.addSubview(picker);
        hint->setTag(10);
        // Set on purpose; the 手机号 label above, which leaves it as it is, takes no tap.
        hint->setUserInteractionEnabled(true);
        auto tap = std::make_shared<kit::TapGestureRecognizer>();
        tap->addTarget([this](kit::GestureRecognizer&) { ++hintTaps; });
        hint->addGestureRecognizer(tap);
        view.addSubview(hint);
        // Only a rightward swipe has a taker, so "swipe left" fails with an error.
        auto swipe = std::make_shared<kit::SwipeGestureRecognizer>(kit::SwipeDirection::Right);
        swipe->addTarget([this](kit::GestureRecognizer&) { ++rightSwipes; });
        view.addGestureRecognizer(swipe);

        window->setBackgroundColor(kit::Color::white());
        // The navigation controller is the root, so the outline's first line lists its stack as
        // "stack: ViewController".
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }

    void alertView(platform::AlertView&, int index) override {
        // Only "确定" goes on; "取消" leaves the status label untouched.
        if (index != 1)
            return;
        status->setText("登录中");
        // Fires only after the manual clock moves 2 s, as "wait 2" does; the handle is held in
        // signedIn.
        signedIn = loop().schedule(kit::Seconds(2), [this] { status->setText("已登录"); });
    }

    std::weak_ptr<platform::AlertViewDelegate> weakSelf() {
        // The aliasing constructor shares ownership of keepAlive's int but points at this fixture,
        // so the weak pointer stays live as long as keepAlive does, and the fixture itself is
        // never owned by a shared_ptr.
        return std::shared_ptr<platform::AlertViewDelegate>(keepAlive, this);
    }

    // Each call gives a new Shell a whole script over string streams and returns everything it
    // wrote; exitStatus gets its result, 0 after a normal end and 1 when a strict script stops on
    // an error.
    std::string run(const std::string& script, ShellOptions options = {}) {
        std::istringstream in(script);
        std::ostringstream out;
        exitStatus = Shell(options).run(in, out);
        return out.str();
    }

    // Declared first, so it is destroyed after every other member and the alert's weak pointer
    // outlives the views.
    std::shared_ptr<int> keepAlive = std::make_shared<int>();
    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    // Needs screen to be initialised first, which its earlier declaration ensures.
    std::shared_ptr<kit::NavigationController> nav = std::make_shared<kit::NavigationController>(screen);
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<kit::TextField> phone = std::make_shared<kit::TextField>(kit::Rect{100, 80, 200, 30});
    std::shared_ptr<kit::TextField> password = std::make_shared<kit::TextField>(kit::Rect{100, 120, 200, 30});
    std::shared_ptr<kit::Button> signIn = std::make_shared<kit::Button>(kit::Rect{20, 170, 280, 44});
    std::shared_ptr<kit::Label> status = std::make_shared<kit::Label>(kit::Rect{20, 220, 200, 30});
    // Given zero size, yet the outline prints it as (240,220,51,31), so the switch takes its own
    // size.
    std::shared_ptr<kit::Switch> toggle = std::make_shared<kit::Switch>(kit::Rect{240, 220, 0, 0});
    std::shared_ptr<kit::SegmentedControl> period =
        std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"日", "周", "月"});
    std::shared_ptr<kit::Slider> volume = std::make_shared<kit::Slider>(kit::Rect{20, 300, 200, 30});
    std::shared_ptr<kit::Label> hint = std::make_shared<kit::Label>(kit::Rect{240, 300, 60, 30}, "点我");
    support::RecordingTableSource rows{{3}};
    std::shared_ptr<kit::TableView> table = std::make_shared<kit::TableView>(kit::Rect{0, 340, 320, 120});
    Wheels wheels;
    std::shared_ptr<kit::PickerView> picker = std::make_shared<kit::PickerView>(kit::Rect{0, 470, 320, 96});
    std::shared_ptr<platform::AlertView> alert;
    // Holds the timer scheduled by alertView().
    kit::Timer signedIn;
    int doneTaps = 0;
    int hintTaps = 0;
    int rightSwipes = 0;
    std::vector<double> slid;
    // -1 until run() stores a real status.
    int exitStatus = -1;
};

TEST_F(ShellTest, AScriptedSessionDoesWhatTheOutlineThenShows) {
    // Targets are named three ways here: by tag (#1), by placeholder ("请输入密码") and by title
    // ("登录"); the bad target on the seventh line prints an error but the session goes on.
    const std::string output = run(R"(# sign in
show
type #1 13800000000
type "请输入密码" secret1
tap "登录"
show
tap "不存在"
alert "确定"
wait 2
show
)");
    EXPECT_EQ(exitStatus, 0);
    std::istringstream lines(output);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_FALSE(all.empty());
    // Each "show" starts with the navigation stack line and then the window's outline.
    EXPECT_EQ(all[0], "stack: ViewController");
    EXPECT_THAT(all[1], HasSubstr("Window"));
    EXPECT_THAT(output, HasSubstr("NavigationBar (0,20,320,44) \"登录\" right: Item \"完成\""));
    EXPECT_THAT(output, HasSubstr("TextField #1 (100,80,200,30) placeholder \"请输入手机号\""));
    EXPECT_THAT(output, HasSubstr("typed \"13800000000\" into TextField #1 (100,80,200,30) \"13800000000\""));
    // "secret1" is 7 characters, counted here and never echoed anywhere in the output.
    EXPECT_THAT(output, HasSubstr("typed 7 characters into TextField #2"));
    EXPECT_THAT(output, Not(HasSubstr("secret1")));
    EXPECT_THAT(output, HasSubstr("tapped Button #3 (20,170,280,44) \"登录\""));
    // Tapping 登录 brought up the full-window alert, seen in the second outline.
    EXPECT_THAT(output, HasSubstr("AlertView (0,0,320,568) \"提示\""));
    EXPECT_THAT(output, HasSubstr("error: nothing on screen shows \"不存在\"\n"));
    EXPECT_THAT(output, HasSubstr("pressed \"确定\" on AlertView (0,0,320,568) \"提示\""));
    EXPECT_THAT(output, HasSubstr("waited 2 s"));
    // The last outline: signed in, the alert gone.
    const std::string last = output.substr(output.rfind("waited 2 s"));
    EXPECT_THAT(last, HasSubstr("Label #4 (20,220,200,30) \"已登录\""));
    EXPECT_THAT(last, Not(HasSubstr("AlertView")));
    EXPECT_EQ(phone->text(), "13800000000");
    EXPECT_EQ(password->text(), "secret1");
}

// A password is counted in the characters typed, not in their bytes.
TEST_F(ShellTest, ASecretTypedIsCountedInCharacters) {
    // "密码ab12" is 2 CJK characters plus 4 ASCII, 6 characters but 10 UTF-8 bytes, so a byte count
    // would print 10.
    const std::string output = run("type \"请输入密码\" 密码ab12\n");
    EXPECT_THAT(output, HasSubstr("typed 6 characters into TextField #2"));
    EXPECT_EQ(password->text(), "密码ab12");
}

// A wheel moved partly below the screen: the audit says so and counts; back in place, it is silent.
TEST_F(ShellTest, AuditPrintsEachProblemThenTheCount) {
    // 500 + 96 = 596 runs past the window's height of 568; at 470, 470 + 96 = 566 fits.
    picker->setFrame({0, 500, 320, 96});
    const std::string output = run("audit\n");
    EXPECT_THAT(output, HasSubstr("picker or toolbar off the screen: PickerView #9 (0,500,320,96)"))
        << output;
    // The count must be the last line, 1 or more, with "problem" or "problems".
    EXPECT_THAT(output, ::testing::ContainsRegex("\naudit: [1-9][0-9]* problems?\n$")) << output;
    picker->setFrame({0, 470, 320, 96});
    EXPECT_THAT(run("audit\n"), Not(HasSubstr("PickerView")));
}

TEST_F(ShellTest, ATapReachesWhatAFingerWould) {
    struct Case {
        std::string line;
        std::function<bool()> happened;
    };
    // Every case runs as its own script in one fixture, so effects pile up: each check looks only
    // at its own effect, and the counters expect exactly one hit.
    const Case cases[] = {
        {"tap \"周\"", [&] { return period->selectedSegmentIndex() == 1; }},
        {"tap #5", [&] { return toggle->isOn(); }},
        {"tap \"点我\"", [&] { return hintTaps == 1; }},
        {"tap \"row [0,1]\"",
         [&] {
             // Table cells are named "row [section,row]" in taps and outlines.
             return table->indexPathForSelectedRow() == kit::IndexPath{0, 1};
         }},
        {"tap \"完成\"", [&] { return doneTaps == 1; }},
        {"select #8 2",
         [&] {
             return table->indexPathForSelectedRow() == kit::IndexPath{0, 2};
         }},
        {"select #9 1 1",
         [&] {
             return wheels.chosen == std::vector<std::pair<int, int>>{{1, 1}};
         }},
        {"slide #7 0.25", [&] { return volume->value() == 0.25 && slid == std::vector<double>{0.25}; }},
        {"swipe right", [&] { return rightSwipes == 1; }},
        {"tap \"请输入手机号\"", [&] { return phone->isEditing(); }},
    };
    for (const auto& c : cases) {
        const std::string output = run(c.line);
        EXPECT_THAT(output, Not(HasSubstr("error:"))) << c.line;
        EXPECT_TRUE(c.happened()) << c.line << " printed " << output;
    }
}

TEST_F(ShellTest, ARecogniserAboveARowKeepsTheTapFromItUnlessItLetsTouchesThrough) {
    int screenTaps = 0;
    auto recognizer = std::make_shared<kit::TapGestureRecognizer>();
    recognizer->addTarget([&](kit::GestureRecognizer&) { ++screenTaps; });
    // A tap recogniser on the screen's root view sits above every row of the table.
    screen->view()->addGestureRecognizer(recognizer);

    run("tap \"row [0,1]\"");
    EXPECT_EQ(screenTaps, 1);
    // By default the recogniser takes the touch, so the row under it stays unselected.
    EXPECT_FALSE(table->indexPathForSelectedRow());

    // Now the recogniser fires and the touch still reaches the row.
    recognizer->setCancelsTouchesInView(false);
    const std::string output = run("tap \"row [0,1]\"");
    EXPECT_EQ(screenTaps, 2);
    EXPECT_EQ(table->indexPathForSelectedRow(), (kit::IndexPath{0, 1}));
    EXPECT_THAT(output, HasSubstr("tapped row [0,1] of TableView #8"));

    // A button's own action wins over the recogniser above it.
    run("tap #5");
    EXPECT_TRUE(toggle->isOn());
    // The switch toggles and screenTaps stays at 2.
    EXPECT_EQ(screenTaps, 2);
}

// A finger selects a row where the row is drawn: a notice over the middle of the list hides the row under
// it, not the others.
TEST_F(ShellTest, SelectReachesARowWhereItIsDrawn) {
    // The notice starts at y 384, 44 points below the table's top at 340, and sits over row 1 but
    // not row 0.
    auto notice = std::make_shared<kit::View>(kit::Rect{140, 384, 40, 40});
    notice->setBackgroundColor(kit::Color::black());
    screen->view()->addSubview(notice);
    EXPECT_THAT(run("select #8 0"), HasSubstr("tapped row [0,0] of TableView #8"));
    EXPECT_EQ(table->indexPathForSelectedRow(), (kit::IndexPath{0, 0}));
    EXPECT_THAT(run("select #8 1"), HasSubstr("[0,1] id=\"Cell\" is covered by View (140,384,40,40)"));
    // A row hidden under the notice is not selected, and the earlier selection stays.
    EXPECT_EQ(table->indexPathForSelectedRow(), (kit::IndexPath{0, 0}));
}

TEST_F(ShellTest, WhatAFingerCannotReachIsAnError) {
    signIn->setEnabled(false);
    EXPECT_THAT(run("tap \"登录\""),
                HasSubstr("error: Button #3 (20,170,280,44) \"登录\" disabled takes no touch"));
    signIn->setEnabled(true);

    run("tap \"登录\"");
    // The alert fills the window, so the switch and swipe below are blocked.
    ASSERT_TRUE(alert && alert->isOnScreen());
    EXPECT_THAT(run("tap #5"), HasSubstr("error: Switch #5 (240,220,51,31) off is covered by AlertView"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_THAT(run("swipe right"), HasSubstr("error: nothing under the finger takes a swipe to the right"));

    // Dismissing with "取消" goes through alertView() with an index other than 1 and changes
    // nothing.
    run("alert 取消");
    // x 340 lies past the window's width of 320.
    toggle->setFrame({340, 220, 0, 0});
    EXPECT_THAT(run("tap #5"), HasSubstr("is off screen"));

    // A point past the window's edge is no place for a finger either: a strict script ends there.
    toggle->setFrame({240, 220, 51, 31});
    // In strict mode the first failing line ends the session: output is that one error, exit
    // status is 1, and "tap #5" never runs.
    EXPECT_EQ(run("drag 400,900 0 50\ntap #5\n", {.strict = true}),
              "error: no finger reaches 400,900: the window (0,0,320,568) takes no touch there\n");
    EXPECT_EQ(exitStatus, 1);
    EXPECT_FALSE(toggle->isOn());
}

// Each line fails; the session goes on to flip the switch at the end, unless it is strict.
TEST_F(ShellTest, CommandsThatCannotBeDoneSayWhyAndTheSessionGoesOnUnlessStrict) {
    const std::pair<std::string, std::string> cases[] = {
        {"frobnicate", "unknown command \"frobnicate\""},
        {"tap #99", "no view on screen has the tag #99"},
        {"tap 登录", "tap names its target as #TAG, \"text\", @IMAGE or X,Y, not 登录"},
        {"tap \"登录", "tap has a quote that is not closed: \"登录"},
        {"tap #0", "tap cannot look for #0: every view without a tag has it"},
        // Terminal escapes in what the script wrote are printed escaped, never sent to the terminal.
        {"tap #1\x1b[2J\x1b]0;owned\x07", "not #1\\x1b[2J\\x1b]0;owned\\x07"},
        {"tap \"\xc2\x9b"
         "2J\"",
         "nothing on screen shows \"\\u009b2J\""},
        {"tap \"手机号\"", "\"手机号\" takes no tap"},
        {"tap #5 #6", "tap does not take \"#6\""},
        {"type #3 abc", "#3 is not a text input and lies in none"},
        {"wait soon", "wait needs the seconds to wait, not soon"},
        {"wait -1", "wait needs a number of seconds from 0 to 3200000000, not -1"},
        {"wait 1e300", "wait needs a number of seconds from 0 to 3200000000, not 1e+300"},
        {"wait inf", "wait needs the seconds to wait, not inf"},
        {"wait nan", "wait needs the seconds to wait, not nan"},
        {"select #8 7", "has no row [0,7]"},
        {"select #9 0 2", "has no row 0 in component 2"},
        {"select #8 -1", "select needs a row (0 or more), not -1"},
        {"slide #3 1", "#3 is not a slider and lies in none"},
        {"swipe left", "nothing under the finger takes a swipe to the left"},
        {"swipe up", "swipe goes left or right, not \"up\""},
        {"drag 400,900 0 50", "no finger reaches 400,900: the window (0,0,320,568) takes no touch there"},
        // A finger stays on the glass, however far a script sends it.
        {"drag 160,300 1e308 -1e308",
         "a drag from (160,300) by (1e+308,-1e+308) reaches (1e+308,-1e+308), off the window (0,0,320,568)"},
        {"drag 160,300 0 268", "reaches (160,568), off the window (0,0,320,568)"},
        {"tap 400,900", "no finger reaches 400,900"},
        {"alert \"确定\"", "no alert or action sheet is on screen"},
        {"push [1]", "push needs a JSON object, not [1]"},
        {"push {\"aps\":", "push needs a JSON object: "},
        {"defaults nothing", "nothing is stored under \"nothing\""},
        {"show all", "show does not take \"all\""},
    };
    std::string script;
    for (const auto& [line, error] : cases)
        script += line + "\n";
    // A last working line that proves the session kept going past every error.
    script += "tap #5\n";

    const std::string output = run(script);
    EXPECT_EQ(exitStatus, 0);
    std::size_t at = 0;
    // Errors are searched in order, each search starting just past the previous hit, so every case
    // is matched to its own line's error in turn.
    for (const auto& [line, error] : cases) {
        const std::size_t found = output.find("error: ", at);
        ASSERT_NE(found, std::string::npos) << line;
        const std::string printed = output.substr(found, output.find('\n', found) - found);
        EXPECT_THAT(printed, HasSubstr(error)) << line;
        at = found + 1;
    }
    EXPECT_TRUE(toggle->isOn());

    toggle->setOn(false);
    const std::string strictOutput = run(script, {.strict = true});
    EXPECT_EQ(exitStatus, 1);
    // Strict mode stops at the first line, so its error is the only output.
    EXPECT_EQ(strictOutput, "error: unknown command \"frobnicate\"\n");
    EXPECT_FALSE(toggle->isOn());
}

// A line is read up to a bound: the rest of a longer one is skipped with an error, and the session goes on
// with the next line; an error quotes at most a bounded part of what it was given.
TEST_F(ShellTest, ALineIsReadUpToABoundAndAnErrorEchoesABoundedPart) {
    const std::string tooLong(ShellLineReader::kMostBytes + 1, 'x');
    // The too-long line is skipped, "tap #5" still runs, and 5000 y's then make an unknown command
    // whose echo is cut short.
    const std::string output = run(tooLong + "\ntap #5\n" + std::string(5000, 'y') + "\n");
    EXPECT_THAT(output,
                HasSubstr("error: the line is longer than 1048576 bytes; the rest of it is skipped\n"));
    EXPECT_TRUE(toggle->isOn()) << "the next line is read";
    const std::string echo = output.substr(output.rfind("error: "));
    EXPECT_THAT(echo, HasSubstr(" bytes more)\n"));
    // The echo is cut and ends with a count of the bytes left out, keeping the whole error under
    // 1200 bytes.
    EXPECT_LT(echo.size(), 1200u);

    toggle->setOn(false);
    EXPECT_EQ(run(tooLong + "\ntap #5\n", {.strict = true}).find("tapped"), std::string::npos);
    EXPECT_EQ(exitStatus, 1);

    // What lies past the bound is the same line's, never a command of its own.
    EXPECT_THAT(run(std::string(ShellLineReader::kMostBytes, 'x') + "tap #5\nshow\n"), HasSubstr("stack: "));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(ShellTest, CommentsBlankLinesAndQuitAreNotCommands) {
    // Comment lines, blank lines, spaced lines and a trailing comment are skipped; quit ends with
    // status 0 before the second "tap #5".
    const std::string output = run("# flip it\n\n   \ntap #5   # the switch\nquit\ntap #5\n");
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(output, "tapped Switch #5 (240,220,51,31) off\n");
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(ShellTest, WaitMovesTheManualClockAndFiresTheTimersThatFallDue) {
    int fired = 0;
    kit::Timer timer = loop().schedule(kit::Seconds(5), [&] { ++fired; });
    EXPECT_EQ(run("wait 4.9"), "waited 4.9 s\n");
    EXPECT_EQ(fired, 0);
    // 4.9 + 0.1 reaches the timer's 5 s exactly, so it fires now and not before.
    run("wait 0.1");
    EXPECT_EQ(fired, 1);

    // The clock's range ends in 2262: a wait past it is refused, leaves the time as it was, and the
    // session goes on.
    const kit::TimePoint before = loop().now();
    // Two waits of 3e9 s pass, the third would leave the clock's range and is refused, and "wait
    // 1" still works.
    const std::string output = run("wait 3e9\nwait 3e9\nwait 3e9\nwait 1\n");
    EXPECT_THAT(output, HasSubstr("waited 3000000000 s\nwaited 3000000000 s\nerror: time cannot move on by "
                                  "3000000000 s: the clock ends "));
    EXPECT_THAT(output, HasSubstr("waited 1 s\n"));
    // 3000000000 + 3000000000 + 1 = 6000000001 s; the refused wait added nothing.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(loop().now() - before).count(), 6000000001);
}

TEST_F(ShellTest, DefaultsPrintsTheStoreButNeverThePassword) {
    runtime.userDefaults().set("user", {{"userid", "7"}, {"nickname", "妈妈"}});
    runtime.userDefaults().set("watchCount", "1");
    // A password stored by mistake among the preferences is not shown either.
    runtime.userDefaults().set("password", "hunter2");
    runtime.credentials().set("password", "hunter3");

    // A bare "defaults" lists each key as "key = JSON", "defaults KEY" prints just the value, and
    // asking for password is an error.
    const std::string output = run("defaults\ndefaults user\ndefaults password\n");
    EXPECT_EQ(output, "user = {\"userid\":\"7\",\"nickname\":\"妈妈\"}\n"
                      "watchCount = \"1\"\n"
                      "{\"userid\":\"7\",\"nickname\":\"妈妈\"}\n"
                      "error: the password is kept in the credential store and is not shown\n");
}

TEST_F(ShellTest, PushHandsTheNotificationToTheApplicationDelegate) {
    struct Delegate : kit::ApplicationDelegate {
        void application_didReceiveRemoteNotification(kit::Application&, const kit::Json& userInfo) override {
            received.push_back(userInfo);
        }
        std::vector<kit::Json> received;
    };
    auto delegate = std::make_shared<Delegate>();
    kit::Application::shared().setDelegate(delegate);

    // The JSON text is parsed before it reaches the delegate; the output reprints it compactly,
    // without spaces.
    const std::string output = run(R"(push {"aps": {"alert": "新消息"}, "extras": {"type": "01"}})");
    ASSERT_EQ(delegate->received.size(), 1u);
    EXPECT_EQ(delegate->received[0],
              kit::Json::parse(R"({"aps": {"alert": "新消息"}, "extras": {"type": "01"}})"));
    EXPECT_EQ(output, "delivered {\"aps\":{\"alert\":\"新消息\"},\"extras\":{\"type\":\"01\"}}\n");
}

TEST_F(ShellTest, SnapshotWritesTheWindowWithItsPiecesToAPng) {
    // A ring HUD with empty text, so its dark box is on the snapshot.
    auto hud = platform::ProgressHUD::showIn(screen->view(), "", false, platform::ProgressHUD::Style::Ring);
    const auto file = home.path() / "screen.png";

    EXPECT_EQ(run("snapshot " + file.string()), "wrote " + file.string() + " (320x568 points)\n");
    auto image = kit::Image::fromFile(file);
    ASSERT_TRUE(image);
    // 320x568 points are written at twice the scale, 640x1136 pixels; every sample below doubles
    // its point coordinates.
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 1136);
    // Point (30,192) lies inside the orange sign-in button at (20,170,280,44).
    const kit::Color button = image->pixelAt(2 * 30, 2 * 192);
    EXPECT_NEAR(button.red, 1, 0.02);
    EXPECT_NEAR(button.blue, 0, 0.02);
    // The HUD's dark box is drawn by a UI piece painter.
    const kit::Rect box = hud->convertRect(hud->boxRect(), window.get());
    // A sample 3 points inside the box's left edge at its vertical middle must be dark.
    EXPECT_LT(image->pixelAt(static_cast<int>(2 * (box.x + 3)), static_cast<int>(2 * box.midY())).red, 0.3);

    // Writing into a directory that does not exist gives an error line.
    EXPECT_THAT(run("snapshot " + (home.path() / "missing" / "x.png").string()), HasSubstr("error: "));
}

} // namespace
