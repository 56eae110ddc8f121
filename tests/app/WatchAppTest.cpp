#include "app/WatchApp.h"

#include "kit/Runtime.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class WatchAppTest : public ::testing::Test {
protected:
    CommandLine line(std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--home", home.path().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return CommandLine::parse(arguments, "/unused");
    }
    support::TemporaryHome home;
};

TEST_F(WatchAppTest, LaunchesIntoTheHomeScreenAndRunsTheScript) {
    WatchApp app(line({"--virtual-clock"}));
    std::istringstream script("show\ndefaults VersionInfo\nwait 30\n");
    std::ostringstream out;
    EXPECT_EQ(app.run(script, out), 0);
    EXPECT_NE(out.str().find("NavigationBar (0,20,320,44)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"2.0\""), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Library" / "Preferences" / "user-defaults.json"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Library" / "appdata" / "chatbuffer"));
}

TEST_F(WatchAppTest, StrictScriptStopsWithStatusOneAtTheFirstFailure) {
    const auto script = home.path() / "script.txt";
    std::ofstream(script) << "tap \"没有这个按钮\"\nshow\n";
    WatchApp app(line({"--virtual-clock", "--strict", "--script", script.string()}));
    std::istringstream unused;
    std::ostringstream out;
    EXPECT_EQ(app.run(unused, out), 1);
    EXPECT_EQ(out.str().find("Window"), std::string::npos) << out.str();
}

TEST_F(WatchAppTest, RunForReturnsAfterItsTime) {
    WatchApp app(line({"--virtual-clock", "--run-for", "3600"}));
    std::istringstream unused;
    std::ostringstream out;
    EXPECT_EQ(app.run(unused, out), 0);
}

// The start-up sign-in's reply comes late on the wire; on the virtual clock the script still sees it at
// its first command, on every run.
TEST_F(WatchAppTest, AScriptOnTheVirtualClockSeesTheSilentSignInReplyOnEveryRun) {
    {
        kit::Runtime before({home.path(), true});
        before.userDefaults().set("user",
                                  {{"userid", "7"}, {"mobilenumber", "13800000000"}, {"nickname", "旧"}});
        before.credentials().set("password", "pw");
    }
    support::TestApiServer server;
    auto reply = support::ScriptedReply::json(
        R"({"success":true,"obj":{"user":{"userid":"7","mobilenumber":"13800000000","nickname":"新"},)"
        R"("userWatchs":[]}})");
    reply.delay = std::chrono::milliseconds(150);
    server.reply("UserAction_userLoginFor2.action", reply);
    for (int run = 1; run <= 3; ++run) {
        WatchApp app(line({"--virtual-clock", "--api", server.root() + "/vlo2/"}));
        std::istringstream script("defaults user\n");
        std::ostringstream out;
        EXPECT_EQ(app.run(script, out), 0);
        EXPECT_EQ(out.str(), "{\"userid\":\"7\",\"mobilenumber\":\"13800000000\",\"nickname\":\"新\"}\n")
            << "run " << run;
    }
    EXPECT_EQ(server.requestsFor("UserAction_userLoginFor2.action").size(), 3u);
}

TEST_F(WatchAppTest, SettingsWithAWrongApiAddressAreRefusedBeforeAnythingRuns) {
    std::ofstream(home.path() / "watchapp.json") << R"({"apiBaseUrl": "http://host/api/"})";
    EXPECT_THROW(WatchApp(line({})), std::runtime_error);
}

} // namespace
