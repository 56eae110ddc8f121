/*
 * Tests WatchApp start-up from a command line whose home is a temporary directory, and the static
 * main that returns a status and writes to separate output and error streams. The tests cover
 * running a script and the files a launch creates, strict scripts stopping at a failure, the
 * --run-for limit, and a delayed sign-in reply seen on the virtual clock. They also check that bad
 * settings or flags are refused before the home is made, the help texts, and shell commands that
 * open, tap and show screens. storeUserWithOneWatch writes stored state through a separate Runtime
 * before the app under test starts.
 */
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
    // Every command line starts with --home on the temporary directory, with the test's own flags
    // appended after it.
    CommandLine line(std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--home", home.path().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return CommandLine::parse(arguments, "/unused");
    }
    // A signed-in user with one watch, stored as an earlier run left them.
    void storeUserWithOneWatch() {
        // A Runtime over the same home writes the values as a prior run would. It lives only until
        // this function returns, before the app under test is built.
        kit::Runtime before({home.path(), true});
        const kit::Json watch{{"sn", "SN1"}, {"badynick", "豆豆"}, {"usertype", "1"}};
        before.userDefaults().set("user", {{"userid", "7"}, {"mobilenumber", "13800000000"}});
        before.userDefaults().set("userWatchs0", watch);
        // The same watch is stored under both keys with a count of one.
        before.userDefaults().set("copy_userWatchs0", watch);
        before.userDefaults().set("watchCount", "1");
    }
    support::TemporaryHome home;
};

TEST_F(WatchAppTest, LaunchesIntoTheHomeScreenAndRunsTheScript) {
    WatchApp app(line({"--virtual-clock"}));
    // show prints the view tree (checked for the navigation bar's frame) and defaults VersionInfo
    // prints the stored value checked on the next lines.
    std::istringstream script("show\ndefaults VersionInfo\nwait 30\n");
    std::ostringstream out;
    EXPECT_EQ(app.run(script, out), 0);
    EXPECT_NE(out.str().find("NavigationBar (0,20,320,44)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"2.0\""), std::string::npos) << out.str();
    // The launch itself creates the preferences file and the chat buffer directory under the home.
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Library" / "Preferences" / "user-defaults.json"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Library" / "appdata" / "chatbuffer"));
}

TEST_F(WatchAppTest, StrictScriptStopsWithStatusOneAtTheFirstFailure) {
    const auto script = home.path() / "script.txt";
    // The first command taps a button that does not exist. Under --strict that fails, so the run
    // returns 1 and show never prints a Window.
    std::ofstream(script) << "tap \"没有这个按钮\"\nshow\n";
    WatchApp app(line({"--virtual-clock", "--strict", "--script", script.string()}));
    std::istringstream unused;
    std::ostringstream out;
    EXPECT_EQ(app.run(unused, out), 1);
    EXPECT_EQ(out.str().find("Window"), std::string::npos) << out.str();
}

TEST_F(WatchAppTest, RunForReturnsAfterItsTime) {
    // The input script is empty, so the run ends only through --run-for, with status 0.
    WatchApp app(line({"--virtual-clock", "--run-for", "3600"}));
    std::istringstream unused;
    std::ostringstream out;
    EXPECT_EQ(app.run(unused, out), 0);
}

// The start-up sign-in's reply comes late on the wire; on the virtual clock the script still sees it at
// its first command, on every run.
TEST_F(WatchAppTest, AScriptOnTheVirtualClockSeesTheSilentSignInReplyOnEveryRun) {
    {
        // The inner braces destroy this Runtime before the server and the app start.
        kit::Runtime before({home.path(), true});
        before.userDefaults().set("user",
                                  {{"userid", "7"}, {"mobilenumber", "13800000000"}, {"nickname", "旧"}});
        before.credentials().set("password", "pw");
    }
    support::TestApiServer server;
    auto reply = support::ScriptedReply::json(
        R"({"success":true,"obj":{"user":{"userid":"7","mobilenumber":"13800000000","nickname":"新"},)"
        R"("userWatchs":[]}})");
    // The reply arrives 150 ms late. The script's first command must still see the new nickname
    // that replaces the stored one.
    reply.delay = std::chrono::milliseconds(150);
    server.reply("UserAction_userLoginFor2.action", reply);
    // Three fresh apps share one home. Each makes its own sign-in request, so the server counts
    // three, as the final check expects.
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
    // This apiBaseUrl lacks the "/vlo2/" ending the --api rule demands. The constructor throws,
    // and no Library folder is created.
    std::ofstream(home.path() / "watchapp.json") << R"({"apiBaseUrl": "http://host/api/"})";
    EXPECT_THROW(WatchApp(line({})), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Library"));
}

// Collects what one call of main produced.
struct MainRun {
    int status = 0;
    std::string out;
    std::string err;
};

MainRun runMain(const std::vector<std::string>& arguments, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    // main receives the arguments, the same "/unused" path that line() passes to parse, and the
    // three streams.
    const int status = WatchApp::main(arguments, "/unused", in, out, err);
    return {status, out.str(), err.str()};
}

TEST_F(WatchAppTest, WrongFlagsAreRefusedWithStatusTwoBeforeTheHomeIsMade) {
    const auto fresh = (home.path() / "fresh").string();
    // Each case pairs the extra flags with a substring the error stream must contain.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--config", (home.path() / "none.json").string()}, "--config names no file"},
        {{"--script", (home.path() / "none.txt").string()}, "--script names no file"},
        {{"--api", "ftp://host/vlo2/"}, "--api needs an http or https address ending in \"/vlo2/\""},
        {{"--api", "http://host/api/"}, "--api needs"},
        {{"--api", "file:///etc/vlo2/"}, "--api needs"},
        {{"--frobnicate"}, "unknown argument"},
    };
    for (const auto& [flags, message] : cases) {
        std::vector<std::string> arguments{"--home", fresh};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const MainRun run = runMain(arguments);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // The --home directory for these runs is never created, so checking happens before
        // anything is written.
        EXPECT_FALSE(std::filesystem::exists(fresh)) << message;
    }
}

TEST_F(WatchAppTest, HelpPrintsTheFlagsOnStandardOutput) {
    // --help returns 0 and writes only to standard output; the fresh home stays uncreated.
    const MainRun run = runMain({"--home", (home.path() / "fresh").string(), "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* flag : {"--home DIR", "--config FILE", "--api URL", "--run-for SECONDS", "--script FILE",
                             "--strict", "--virtual-clock", "--help"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(std::filesystem::exists(home.path() / "fresh"));
}

TEST_F(WatchAppTest, HelpAndScreensListTheCommandsAndTheScreenClasses) {
    const MainRun run = runMain({"--home", home.path().string(), "--virtual-clock"}, "help\nscreens\n");
    EXPECT_EQ(run.status, 0);
    // Prefixing "\n" lets a command on the first output line match too. Each command name sits at
    // a line start followed by two spaces.
    for (const char* line : {"\nscroll  ", "\ntap  ", "\nhelp  ", "\nscreens  ", "\nquit  "})
        EXPECT_NE(("\n" + run.out).find(line), std::string::npos) << line;
    // Only the text from the quit line on is searched, so the screen names come from the screens
    // listing and not the help text.
    const std::string screens = run.out.substr(run.out.find("\nquit"));
    for (const char* name : {"\nBindWatchVC\n", "\nKFCenterVC\n", "\nLocation2VC\n", "\nRedListVC\n"})
        EXPECT_NE(screens.find(name), std::string::npos) << name;
    // AddWatchVC must be listed ahead of BindWatchVC.
    EXPECT_LT(screens.find("\nAddWatchVC\n"), screens.find("\nBindWatchVC\n"));
}

// A screen opened from the shell is on the stack as if reached by taps: signing out leaves it.
TEST_F(WatchAppTest, SigningOutFromAnOpenedScreenReturnsToTheHomeScreen) {
    storeUserWithOneWatch();
    support::TestApiServer server;
    const MainRun run =
        runMain({"--home", home.path().string(), "--virtual-clock", "--api", server.root() + "/vlo2/"},
                "open SystemVC\ntap \"退出登录\"\nwait 1\nshow\n");
    EXPECT_EQ(run.status, 0);
    // The last "stack:" line is the one printed by the final show. rfind with position 0 checks
    // that it starts with RootMessageViewVC.
    const std::string last = run.out.substr(run.out.rfind("stack:"));
    const std::string stack = last.substr(0, last.find('\n'));
    EXPECT_EQ(stack.rfind("stack: RootMessageViewVC", 0), 0u) << stack;
    EXPECT_EQ(stack.find("SystemVC"), std::string::npos) << stack;
}

// No address: the launch says so once, and a request shows the network alert at once, not after 20 s.
TEST_F(WatchAppTest, WithoutAnApiAddressTheLaunchWarnsAndARequestFailsAtOnce) {
    storeUserWithOneWatch();
    const MainRun run =
        runMain({"--home", home.path().string(), "--virtual-clock"}, "open RedListVC\nwait 0\nshow\n");
    EXPECT_EQ(run.status, 0);
    // find equals rfind only if there are zero or one matches; the next check makes it exactly
    // one.
    EXPECT_EQ(run.err.find("apiBaseUrl is not set"), run.err.rfind("apiBaseUrl is not set"));
    EXPECT_NE(run.err.find("watchapp: apiBaseUrl is not set"), std::string::npos) << run.err;
    // The network-unavailable alert title appears in the output after only wait 0.
    EXPECT_NE(run.out.find("\"网络不可用\""), std::string::npos) << run.out;
}

} // namespace
