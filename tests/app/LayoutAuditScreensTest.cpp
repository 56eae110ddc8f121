#include "app/WatchApp.h"
#include "common/ScreenRegistry.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <gmock/gmock.h>
#include <map>
#include <regex>
#include <sstream>

namespace {

// Every registered screen, opened as a parent would find it (signed in, two watches with long names, the
// test server answering), must show no layout problem. Screens registered later join by themselves.
//
// To give a screen what it is handed when it is opened, add its class to kFixtures with the JSON values
// of `open CLASS JSON`. To let a screen keep a problem, add its class to kExceptions with the audit line's
// beginning and why the look is right as it is; an exception that no longer matches fails the test.
const std::map<std::string, std::string> kFixtures = {
    {"AddWatchTwoVC", R"({"sn":"8612345678901234"})"},
    {"EditSceneVC",
     R"({"info":{"settingid":"5","settingcontent":"2100235911213141516171,0000073011213141516171_睡觉"},"result":[]})"},
};

struct Exception {
    std::string problem; // the beginning of the audit line
    std::string reason;
};

const std::multimap<std::string, Exception> kExceptions = {};

const char* const kLongNickname = "长长的宝贝名字一二三四五六七八九十";
const char* const kSecondNickname = "第二块手表的宝贝名字也很长很长";

kit::Json watch(const std::string& id, const std::string& nickname) {
    return {{"watchid", id},           {"sn", "86123456789012" + id},
            {"badynick", nickname},    {"usertype", "1"},
            {"mobile", "13800000000"}, {"sex", "1"},
            {"relationship", "爸爸"},  {"headimage", ""}};
}

class LayoutAuditScreensTest : public ::testing::Test {
protected:
    LayoutAuditScreensTest() {
        const kit::Json watches = kit::Json::array({watch("1", kLongNickname), watch("2", kSecondNickname)});
        server.reply("UserAction_userLoginFor2.action", support::ScriptedReply::json(kit::Json{
                                                            {"success", true},
                                                            {"obj",
                                                             {{"user",
                                                               {{"userid", "7"},
                                                                {"mobilenumber", "13800000000"},
                                                                {"nickname", "一位名字很长的家长用户"}}},
                                                              {"userWatchs", watches}}}}.dump()));
    }

    CommandLine line(const support::TemporaryHome& home) {
        return CommandLine::parse(
            {"--home", home.path().string(), "--virtual-clock", "--api", server.root() + "/vlo2/"},
            "/unused");
    }

    // A signed-in user: the start-up sign-in stores the watches again from the server's reply.
    static void signIn(const support::TemporaryHome& home) {
        kit::Runtime before({home.path(), true});
        before.userDefaults().set("user", {{"userid", "7"}, {"mobilenumber", "13800000000"}});
        before.credentials().set("password", "pw");
    }

    std::vector<std::string> registeredScreens() {
        support::TemporaryHome home;
        WatchApp app(line(home));
        return ScreenRegistry::shared().classNames();
    }

    // The audit's problem lines for the screen, opened and settled.
    std::vector<std::string> audit(const std::string& className, std::string& transcript) {
        support::TemporaryHome home;
        signIn(home);
        WatchApp app(line(home));
        const auto fixture = kFixtures.find(className);
        std::istringstream script("open " + className +
                                  (fixture == kFixtures.end() ? "" : " " + fixture->second) +
                                  "\nwait 3\naudit\n");
        std::ostringstream out;
        app.run(script, out);
        transcript = out.str();
        std::vector<std::string> problems;
        std::istringstream lines(transcript);
        bool auditing = false;
        for (std::string text; std::getline(lines, text);) {
            if (text.starts_with("waited"))
                auditing = true;
            else if (auditing && !text.starts_with("audit:") && !text.starts_with("event:") &&
                     !text.starts_with("note:"))
                problems.push_back(text);
        }
        return problems;
    }

    support::TestApiServer server;
};

TEST_F(LayoutAuditScreensTest, EveryRegisteredScreenShowsNoLayoutProblemBeyondItsStatedExceptions) {
    const auto screens = registeredScreens();
    ASSERT_GT(screens.size(), 20u);
    for (const auto& className : screens) {
        std::string transcript;
        const auto problems = audit(className, transcript);
        EXPECT_THAT(transcript, ::testing::HasSubstr("opened " + className)) << transcript;
        EXPECT_THAT(transcript, ::testing::ContainsRegex("audit: [0-9]+ problem")) << transcript;
        const auto [first, last] = kExceptions.equal_range(className);
        for (const auto& problem : problems) {
            const bool excepted = std::any_of(
                first, last, [&](const auto& entry) { return problem.starts_with(entry.second.problem); });
            EXPECT_TRUE(excepted) << className << ": " << problem;
        }
        for (auto entry = first; entry != last; ++entry)
            EXPECT_TRUE(
                std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.starts_with(entry->second.problem); }))
                << className << ": the exception \"" << entry->second.problem << "\" no longer applies ("
                << entry->second.reason << ")";
    }
}

} // namespace
