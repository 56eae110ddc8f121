#include "app/LayoutAudit.h"
#include "app/ScreenOutline.h"
#include "app/WatchApp.h"
#include "common/ScreenRegistry.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <gmock/gmock.h>
#include <map>
#include <sstream>

namespace {

// Every registered screen, opened as a parent would find it (signed in, two watches with long names, the
// test server answering), must show no layout problem. Screens registered later join by themselves.
//
// To give a screen what it is handed when it is opened, add its class to kFixtures with the JSON values
// of `open CLASS JSON`. To let a screen keep a problem, add its class to kExceptions with the audit line's
// beginning and why the look is right as it is; an exception that no longer matches fails the test.
const std::map<std::string, std::string> kFixtures = {
    {"BindWatchVC", R"({"sn":"861234567890123"})"},
    {"TargetDetailVC", R"({"ids":"1"})"},
    {"EditContextualVC",
     R"({"isEdit":true,"sourceContextual":{"settingid":"1","settingcontent":"1330170011213141516170_很长很长的一个免打扰标签","settinginvalid":"1"}})"},
    {"EditAlarmVC",
     R"({"info":{"settingid":"3","settingcontent":"063011213141516171_一个名字很长很长的闹钟","settinginvalid":"1"}})"},
    {"EditContactVC", R"({"watchid":"1","name":"一位名字特别长的家庭成员","phone":"13800000000"})"},
    {"EditSceneVC",
     R"({"info":{"settingid":"5","settingcontent":"1300150010203040506171_一个名字很长很长的午休情景模式"},"result":[]})"},
    {"ScanResultVC", R"({"sn":"8612345678901234"})"},
};

struct Exception {
    std::string problem; // the beginning of the audit line
    std::string reason;
};

const std::multimap<std::string, Exception> kExceptions = {
    {"SYQRCodeViewController",
     {"control covered: Button #2041",
      "the second back control lies over the arrow by their fixed frames and does the same; pushed by "
      "`open`, "
      "both lie under the navigation bar (its callers present the scanner full screen)"}},
    {"SYQRCodeViewController",
     {"control covered: Button #2042", "the scanner is presented full screen with its own title bar; `open` "
                                       "pushes it under the navigation bar"}},
};

const char* const kLongNickname = "长长的宝贝名字一二三四五六七八九十";
const char* const kSecondNickname = "第二块手表的宝贝名字也很长很长";

kit::Json watch(const std::string& id, const std::string& nickname) {
    return {{"watchid", id},           {"sn", "86123456789012" + id},
            {"badynick", nickname},    {"usertype", "1"},
            {"mobile", "13800000000"}, {"sex", "1"},
            {"relationship", "爸爸"},  {"headimage", ""}};
}

// Full lists with the longest texts the screens take, as the server would send them.
std::string settings(const std::vector<std::string>& contents) {
    kit::Json list = kit::Json::array();
    for (std::size_t i = 0; i < contents.size(); ++i)
        list.push_back({{"settingid", std::to_string(i + 1)},
                        {"settingtype", "1"},
                        {"settingcontent", contents[i]},
                        {"settinginvalid", i % 2 ? "0" : "1"},
                        {"equipmentId", "861234567890121"}});
    return list.dump();
}

std::string targets() {
    kit::Json list = kit::Json::array();
    for (int i = 0; i < 6; ++i)
        list.push_back({{"redflowerid", i + 1},
                        {"targetcount", "20"},
                        {"currentcount", std::to_string(3 * i)},
                        {"reward", "一起去很远很远的海边公园玩上一整天"},
                        {"createdatetime", "2026-11-0" + std::to_string(i + 1)},
                        {"state", 0}});
    return list.dump();
}

std::string history() {
    kit::Json rows = kit::Json::array();
    for (int i = 0; i < 12; ++i)
        rows.push_back({{"count", i % 3 ? 2 : -1},
                        {"reason", "主动帮妈妈打扫房间并且整理好自己的书桌"},
                        {"createdatetime", "2026-12-" + std::to_string(10 + i)}});
    return kit::Json{{"redflowerhistory", rows}}.dump();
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
        const std::string quietTimes =
            settings({"0900113011213141516070_上课(上午)", "2200070010203040506171_睡觉",
                      "1330170011213141516170_很长很长的一个免打扰标签"});
        const std::string alarms = settings({"073011213141516070_闹钟", "220010203040506171_周末闹钟",
                                             "063011213141516171_一个名字很长很长的闹钟"});
        struct Answer {
            const char* action;
            std::string reply;
        };
        for (const Answer& answer : {Answer{"SettingAction_getProfilesList.action", quietTimes},
                                     Answer{"SettingAction_getClockList.action", alarms},
                                     Answer{"SettingAction_getYl.action", R"({"success":true,"obj":"2"})"},
                                     Answer{"RedflowerAction_getRedflowerList.action", targets()},
                                     Answer{"RedflowerAction_getRedflowerDetail.action", history()}})
            server.reply(answer.action, support::ScriptedReply::json(answer.reply));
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

    // The audit's lines for the screen, opened through the shell and settled.
    std::vector<std::string> audit(const std::string& className, std::string& transcript) {
        support::TemporaryHome home;
        signIn(home);
        WatchApp app(line(home));
        const auto fixture = kFixtures.find(className);
        std::istringstream script("open " + className +
                                  (fixture == kFixtures.end() ? "" : " " + fixture->second) + "\nwait 3\n");
        std::ostringstream out;
        app.run(script, out);
        transcript = out.str();
        return LayoutAudit::problems(ScreenOutline::roots());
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
