#include "app/LayoutAudit.h"
#include "app/ScreenOutline.h"
#include "app/WatchApp.h"
#include "common/ScreenRegistry.h"
#include "kit/Runtime.h"
#include "kit/TextInput.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <gmock/gmock.h>
#include <map>
#include <optional>
#include <set>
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
    {"GrowthDetailVC",
     R"({"growthid":"5","nickname":"一位名字很长的家长用户🐼","createdatetime":"2026-12-12 18:30:00","imageurls":"",)"
     R"("content":"宝宝今天在公园里玩得很开心🌸，和小朋友们一起放风筝🚲，一直玩到傍晚才回家，回家以后还主动帮妈妈打扫房间👍"})"},
};

struct Exception {
    std::string problem; // the beginning of the audit line
    std::string reason;
};

const std::multimap<std::string, Exception> kExceptions = {
    {"SYQRCodeViewController",
     {"control covered: Button #2041", "the scanner is presented full screen with its own title bar; `open` "
                                       "pushes it under the navigation bar"}},
    {"SYQRCodeViewController",
     {"control covered: Button #2042", "the scanner is presented full screen with its own title bar; `open` "
                                       "pushes it under the navigation bar"}},
};

const char* const kLongNickname = "长长的宝贝名字一二三四五六七八九十";
const char* const kSecondNickname = "第二块手表的宝贝名字也很长很长";
const char* const kEmojiNickname = "小明🐼🍦开心宝贝👍";
// Typed into the first field of every screen that has one: longer than any field, with emoji.
const char* const kTyped = "小明🐼说：该去上学了，别忘了带上红领巾和水杯👍🚲";

// What a parent does on a screen after opening it, and the screen then audited.
struct State {
    const char* name;
    const char* className;
    const char* script;
};

const State kStates[] = {
    {"the watch chooser open", "SettingVC", "tap 160,42\n"},
    {"the birthday picker open", "PersonVC", "tap \"生日\"\n"},
    {"the height wheel open", "PersonVC", "tap \"身高\"\n"},
    {"the weight wheel open", "PersonVC", "tap \"体重\"\n"},
    {"the quiet time's start picker open", "EditContextualVC", "tap \"开始时间\"\n"},
    {"the alarm editor's time picker open", "EditAlarmVC", "tap \"设置时间\"\n"},
    {"the alarm editor's repeat wheel open", "EditAlarmVC", "tap \"周期\"\n"},
    {"the relationship wheel open", "AddshipVC", "tap #2193\n"},
    {"the alarm's time picker open", "AlarmVC", "tap #50001\n"},
    {"the day track with a point's callout", "LocationHistoryVC", "map pin 1\n"},
    {"the day track's calendar open", "LocationHistoryVC", "tap \"今天\"\n"},
    {"a safe area of 950 m", "EditSafeArea2VC",
     "locate 39.9 116.4 \"北京市东城区东长安街一号\"\nwait 1\nslide #41051 950\n"},
};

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

// The family of the first watch: each member named by the child's name and their relationship.
std::string familyMembers() {
    kit::Json members = kit::Json::array();
    int id = 7;
    for (const char* relationship : {"爸爸", "妈妈", "爷爷", "外婆"})
        members.push_back({{"userid", std::to_string(id++)},
                           {"relationship", relationship},
                           {"mobilenumber", "1380000000" + std::to_string(id)},
                           {"usertype", id == 8 ? 1 : 2},
                           {"iconurl", ""}});
    return members.dump();
}

// A day's track: points with long addresses, the last near the map's edge.
std::string track() {
    kit::Json points = kit::Json::array();
    for (int i = 0; i < 4; ++i)
        points.push_back({{"latitude", 39.90 + 0.004 * i},
                          {"longitude", 116.40 + 0.012 * i},
                          {"locationaddress", "北京市东城区东长安街一号东方广场附近的一个很长的地址"},
                          {"createdatetime", "2026-12-13 0" + std::to_string(8 + i) + ":30:00"},
                          {"locationtype", "1"}});
    return points.dump();
}

// The feed: one post of a long name and two pictures, laid on the button that opens the post.
std::string feed() {
    const kit::Json post = {{"interactionid", "41"},
                            {"nickname", "一位名字很长的家长用户🐼"},
                            {"createdatetime", "2026-12-12 18:30:00"},
                            {"content", "宝宝今天在公园里玩得很开心🌸，和小朋友们一起放风筝🚲"},
                            {"imageurls", "upload/p/1.jpg;upload/p/2.jpg;"},
                            {"commentcount", 3},
                            {"praise", 12},
                            {"orNotPraise", 1}};
    return kit::Json{{"rows", kit::Json::array({post})}}.dump();
}

class LayoutAuditScreensTest : public ::testing::Test {
protected:
    LayoutAuditScreensTest() {
        const kit::Json watches = kit::Json::array(
            {watch("1", kLongNickname), watch("2", kSecondNickname), watch("3", kEmojiNickname)});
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
                                     Answer{"RedflowerAction_getRedflowerDetail.action", history()},
                                     Answer{"UserAction_getFamilyMembers.action", familyMembers()},
                                     Answer{"OrderAction_getHistoryTrack.action", track()},
                                     Answer{"InteractionAction_findInteractions.action", feed()}})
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

    // The audit's lines for the screen, opened through the shell and settled, then after `then`; `field`
    // gets where a finger finds its first text input.
    std::vector<std::string> audit(const std::string& className, const std::string& then,
                                   std::string& transcript, std::optional<std::string>* field = nullptr) {
        support::TemporaryHome home;
        signIn(home);
        WatchApp app(line(home));
        const auto fixture = kFixtures.find(className);
        std::istringstream script("open " + className +
                                  (fixture == kFixtures.end() ? "" : " " + fixture->second) + "\nwait 3\n" +
                                  then + (then.empty() ? "" : "wait 1\n"));
        std::ostringstream out;
        app.run(script, out);
        transcript = out.str();
        if (field)
            *field = firstField();
        return LayoutAudit::problems(ScreenOutline::roots());
    }

    // Where a finger finds the first text input on screen, as a shell target ("X,Y").
    static std::optional<std::string> firstField() {
        for (const auto& root : ScreenOutline::roots())
            if (const auto found = firstFieldIn(*root))
                return found;
        return std::nullopt;
    }

    static std::optional<std::string> firstFieldIn(kit::View& view) {
        if (view.isHidden() || view.alpha() < 0.01)
            return std::nullopt;
        if (auto* input = dynamic_cast<kit::TextInput*>(&view); input && input->isEnabled()) {
            const kit::Rect rect = view.convertRect(view.bounds(), view.rootView());
            const kit::Point middle{rect.midX(), rect.midY()};
            // A field under a button that opens a picker is not typed in.
            if (kit::View* hit = view.rootView()->hitTest(middle); hit && hit->isDescendantOf(&view))
                return kit::describeNumber(middle.x) + "," + kit::describeNumber(middle.y);
        }
        for (const auto& subview : view.subviews())
            if (const auto found = firstFieldIn(*subview))
                return found;
        return std::nullopt;
    }

    // Every problem of a state is one of its screen's exceptions; marks those used.
    static void expectExcepted(const std::string& className, const std::string& state,
                               const std::vector<std::string>& problems, std::set<std::string>& used) {
        const auto [first, last] = kExceptions.equal_range(className);
        for (const auto& problem : problems) {
            bool excepted = false;
            for (auto entry = first; entry != last; ++entry)
                if (problem.starts_with(entry->second.problem)) {
                    excepted = true;
                    used.insert(className + "|" + entry->second.problem);
                }
            EXPECT_TRUE(excepted) << state << ": " << problem;
        }
    }

    support::TestApiServer server;
};

TEST_F(LayoutAuditScreensTest, EveryRegisteredScreenShowsNoLayoutProblemBeyondItsStatedExceptions) {
    const auto screens = registeredScreens();
    ASSERT_GT(screens.size(), 20u);
    std::set<std::string> used;
    const auto auditState = [&](const std::string& className, const std::string& state,
                                const std::string& then, std::optional<std::string>* field = nullptr) {
        std::string transcript;
        const auto problems = audit(className, then, transcript, field);
        EXPECT_THAT(transcript, ::testing::HasSubstr("opened " + className)) << transcript;
        EXPECT_THAT(transcript, ::testing::Not(::testing::HasSubstr("error:"))) << state << "\n"
                                                                                << transcript;
        expectExcepted(className, state, problems, used);
    };
    for (const auto& className : screens) {
        std::optional<std::string> field;
        auditState(className, className, {}, &field);
        if (field)
            auditState(className, className + " typed in", "type " + *field + " \"" + kTyped + "\"\n");
    }
    for (const State& state : kStates)
        auditState(state.className, std::string(state.className) + ", " + state.name, state.script);
    for (const auto& [className, exception] : kExceptions)
        EXPECT_TRUE(used.contains(className + "|" + exception.problem))
            << className << ": the exception \"" << exception.problem << "\" no longer applies ("
            << exception.reason << ")";
}

} // namespace
