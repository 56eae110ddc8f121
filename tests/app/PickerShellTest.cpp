#include "app/WatchApp.h"
#include "kit/Image.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <gmock/gmock.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Screens with a wheel, a date picker or a sheet, driven from the shell as a parent would: signed in with
// one watch, whose details the server knows.
class PickerShellTest : public ::testing::Test {
protected:
    PickerShellTest() {
        const kit::Json watch = {{"sn", "SN-1"}, {"watchid", "1"}, {"badynick", "小明"}, {"usertype", "1"}};
        kit::Runtime before({home.path(), true});
        before.userDefaults().set("user", {{"userid", "7"}, {"mobilenumber", "13800000000"}});
        before.userDefaults().set("userWatchs0", watch);
        before.userDefaults().set("copy_userWatchs0", watch);
        before.userDefaults().set("watchCount", "1");
        server.reply("UserAction_getBadyInfoByWatchid.action",
                     support::ScriptedReply::json(R"({"badynick":"小明","badybirthday":"2015-01-02",)"
                                                  R"("badysex":"男","badyheight":"128","badyweight":"25"})"));
    }

    // What the shell printed for the script, run strictly: the first command it cannot do ends it.
    std::string run(const std::string& script) {
        WatchApp app(CommandLine::parse({"--home", home.path().string(), "--virtual-clock", "--strict",
                                         "--api", server.root() + "/vlo2/"},
                                        "/unused"));
        std::istringstream in(script);
        std::ostringstream out;
        app.run(in, out);
        return out.str();
    }

    support::TestApiServer server;
    support::TemporaryHome home;
};

// A wheel, a date picker or a sheet rises where the keyboard lies: the field being typed in gives the
// keyboard up, so the whole choice shows and can be reached.
TEST_F(PickerShellTest, APickerOpenedWhileTypingTakesTheKeyboardsPlace) {
    struct Case {
        const char* name;
        const char* script;
        const char* shown;
    };
    const Case cases[] = {
        {"alarm time", "open AddAlarmVC\nclear \"闹钟\" 该去上学\ntap \"设置时间\"\n",
         "DatePicker (0,288,320,216)"},
        {"alarm cycle", "open AddAlarmVC\nclear \"闹钟\" 该去上学\ntap \"周期\"\n",
         "PickerView (0,288,320,216)"},
        {"phone-book rights",
         "open EditContactVC {\"watchid\":\"1\",\"name\":\"外婆\",\"phone\":\"13800000000\"}\n"
         "clear \"外婆\" 奶奶\ntap \"权限\"\n",
         "ActionSheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string transcript = run(std::string(c.script) + "show\n");
        EXPECT_THAT(transcript, Not(HasSubstr("error:"))) << transcript;
        EXPECT_THAT(transcript, HasSubstr(c.shown)) << transcript;
        EXPECT_THAT(transcript, Not(HasSubstr("\nKeyboard ("))) << transcript;
        EXPECT_THAT(transcript.substr(transcript.rfind("stack:")), Not(HasSubstr(" editing"))) << transcript;
    }
}

// The height wheel opens at the child's height: Done keeps it, and the save sends it unchanged.
TEST_F(PickerShellTest, TheHeightWheelOpensAtTheChildsHeight) {
    const std::string transcript = run("open PersonVC\nsettle\ntap \"身高\"\nshow\ntap \"完成\"\n"
                                       "tap \"保存修改\"\nsettle\n");
    EXPECT_THAT(transcript, HasSubstr("PickerView (0,288,320,216) [\"128\" | \"厘米\"]")) << transcript;
    const auto form = server.lastRequest().form();
    EXPECT_EQ(server.lastRequest().action, "UserAction_updateBadyInfo.action");
    ASSERT_EQ(form.count("badyheight"), 1u);
    EXPECT_EQ(form.find("badyheight")->second, "128");
}

// Where the look is the behaviour: the opened wheel draws exactly what a wheel turned to 128 draws, and
// not what its first row, 60, would.
TEST_F(PickerShellTest, TheOpenedHeightWheelLooksTurnedToTheHeight) {
    const auto snapshot = [this](const char* name) { return (home.path() / name).string(); };
    const std::string transcript =
        run("open PersonVC\nsettle\ntap \"身高\"\nsnapshot " + snapshot("opened.png") +
            "\nselect 80,460 8105 0\nsnapshot " + snapshot("at128.png") + "\nselect 80,460 0 0\nsnapshot " +
            snapshot("at60.png") + "\n");
    ASSERT_THAT(transcript, Not(HasSubstr("error:"))) << transcript;
    const auto pixels = [&](const char* name) { return kit::Image::fromFile(snapshot(name))->rgba(); };
    EXPECT_TRUE(pixels("opened.png") == pixels("at128.png"));
    EXPECT_FALSE(pixels("opened.png") == pixels("at60.png"));
}

// A parent sets an alarm's time with a finger alone: the hour wheel (x 94 to 158 of the window, its middle
// row at y 444 to 476) dragged up a row, the minutes dragged up two, a tap on the hour drawn below the
// middle. The trace says which wheel turned, and no drag is a tap.
TEST_F(PickerShellTest, AFingerSetsAnAlarmsTimeOnTheWheels) {
    server.reply("SettingAction_saveSetting.action",
                 support::ScriptedReply::json(R"({"success":1,"msg":"好"})"));
    const std::string transcript = run("open AddAlarmVC\ntap \"设置时间\"\ndate 09:30\n"
                                       "press 125,460\nmove 125,428\nlift\n"
                                       "drag 195,460 0 -64\ntap 125,492\ntap \"完成\"\n"
                                       "tap \"确定\"\nsettle\n");
    ASSERT_THAT(transcript, Not(HasSubstr("error:"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("turned the hour wheel: DatePicker (0,288,320,216) countdown"))
        << transcript;
    EXPECT_THAT(transcript, HasSubstr("turned the minute wheel: DatePicker")) << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("tapped DatePicker"))) << transcript;
    const auto form = server.lastRequest().form();
    ASSERT_EQ(form.count("settingcontent"), 1u) << transcript;
    EXPECT_TRUE(form.find("settingcontent")->second.starts_with("1132"))
        << form.find("settingcontent")->second;
}

// The cycle wheel turns under a drag: a row up brings the next cycle to the middle.
TEST_F(PickerShellTest, TheCycleWheelTurnsUnderADrag) {
    const std::string transcript =
        run("open AddAlarmVC\ntap \"周期\"\ndrag 160,460 0 -32\ntap \"完成\"\nshow\n");
    ASSERT_THAT(transcript, Not(HasSubstr("error:"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("selected row 1 of component 0: PickerView")) << transcript;
    EXPECT_THAT(transcript, HasSubstr("\"每天\"")) << transcript;
    // The wheel moved, though no scroll view did.
    EXPECT_THAT(transcript, Not(HasSubstr("nothing moved"))) << transcript;
}

// The birthday and measure rows lie low on the screen: the picker opened for one scrolls it above the
// toolbar, where the parent sees it and a finger reaches it.
TEST_F(PickerShellTest, APickerKeepsTheRowItEditsInSight) {
    for (const char* row : {"生日", "体重"}) {
        SCOPED_TRACE(row);
        const std::string transcript =
            run("open PersonVC\nsettle\ntap \"" + std::string(row) + "\"\ntap \"" + row + "\"\n");
        EXPECT_THAT(transcript, Not(HasSubstr("error:"))) << transcript;
    }
}

} // namespace
