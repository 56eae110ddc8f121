#include "common/SGGateway.h"

#include "common/ActivitySpinner.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/MBBase64.h"
#include "common/NetworkAlertThrottle.h"
#include "kit/Application.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "support/ApiServerTest.h"
#include "support/CapturedStderr.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;

constexpr const char* kTimeoutMessage = "无法与服务器通讯，请连接到移动数据网络或者WIFI";
constexpr const char* kTimeoutTitle = "网络不可用";
constexpr const char* kNoDataMessage = "没有数据!";

// A screen that records what its reply method gets.
class ReplyScreen : public kit::ViewController {
public:
    void ReturnInfo(const kit::Json& obj) { replies.push_back(obj); }

    std::vector<kit::Json> replies;
};

struct ShownAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    bool operator==(const ShownAlert&) const = default;
};

void PrintTo(const ShownAlert& alert, std::ostream* out) {
    *out << "[" << alert.title << "] " << alert.message;
}

class SGGatewayTest : public support::ApiServerTest {
protected:
    AppSettings& settings() { return runtime.singleton<AppSettings>(); }

    void send(const std::string& action, kit::Json parameters, const std::string& method = "POST",
              kit::Json context = kit::Json::object()) {
        SGGateway::defaultGateway().gateway(*screen, &ReplyScreen::ReturnInfo, std::move(context),
                                            std::move(parameters), action, method);
    }

    // A request made directly, so that the test can see when the gateway lets it go.
    std::weak_ptr<SGGatewayApi> sendWatched(const std::string& action) {
        auto request = std::make_shared<SGGatewayApi>();
        request->gateway(screen,
                         [](kit::ViewController& target, kit::Json& obj) {
                             static_cast<ReplyScreen&>(target).ReturnInfo(obj);
                         },
                         kit::Json::object(), kit::Json::object(), action, "POST", {});
        return request;
    }

    std::vector<ShownAlert> alerts() const {
        std::vector<ShownAlert> shown;
        for (const auto& dialog : platform::AlertPresenter::shared().visible()) {
            if (auto alert = std::dynamic_pointer_cast<platform::AlertView>(dialog))
                shown.push_back({alert->title(), alert->message(), alert->buttonTitles()});
        }
        return shown;
    }

    static ShownAlert timeoutAlert() { return {kTimeoutTitle, kTimeoutMessage, {"确定"}}; }
    static ShownAlert noDataAlert() { return {"", kNoDataMessage, {"确定"}}; }

    std::shared_ptr<kit::ActivityIndicator> spinner() const { return ActivitySpinner::shared().current(); }
    bool spinning() const { return spinner() && spinner()->isAnimating(); }

    bool waitForReply(std::size_t count = 1) {
        return waitUntil([&] { return screen->replies.size() >= count; });
    }
    bool waitForSpinnerToStop() {
        return waitUntil([&] { return !spinning(); });
    }

    std::shared_ptr<ReplyScreen> screen = std::make_shared<ReplyScreen>();
};

TEST_F(SGGatewayTest, BodyIsFormEncodedInTheDictionarysOrderSoEveryValueArrivesWhole) {
    struct Case {
        const char* name;
        std::optional<std::string> t;
        std::string expectedBody;
    };
    const std::string pairs = "userid=a%26watchid%3D9&sum=1%2B1%3D2%20100%25&nick=%E5%B0%8F%20%E6%98%8E";
    const Case cases[] = {
        {"t given", "UserAction_login", "t=UserAction_login&" + pairs},
        {"t empty", "", "t=&" + pairs},
        {"t absent", std::nullopt, pairs},
    };
    for (const auto& c : cases) {
        kit::Json parameters = kit::Json::object();
        if (c.t)
            parameters["t"] = *c.t;
        parameters["userid"] = "a&watchid=9";
        parameters["sum"] = "1+1=2 100%";
        parameters["nick"] = "小 明";
        const std::size_t before = server.requestCount();
        send("UserAction_updateUserInfo.action", parameters);
        ASSERT_TRUE(server.waitForRequests(before + 1)) << c.name;

        const auto request = server.lastRequest();
        EXPECT_EQ(request.method, "POST") << c.name;
        EXPECT_EQ(request.path, "/vlo2/UserAction_updateUserInfo.action") << c.name;
        EXPECT_EQ(request.body, c.expectedBody) << c.name;
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded") << c.name;
        EXPECT_EQ(request.header("Content-Length"), std::to_string(c.expectedBody.size())) << c.name;
        const auto form = request.form();
        EXPECT_EQ(form.count("watchid"), 0u) << c.name;
        ASSERT_EQ(form.count("userid"), 1u) << c.name;
        EXPECT_EQ(form.find("userid")->second, "a&watchid=9") << c.name;
        EXPECT_EQ(form.find("sum")->second, "1+1=2 100%") << c.name;
        EXPECT_EQ(form.find("nick")->second, "小 明") << c.name;
        ASSERT_TRUE(waitForReply(&c - cases + 1)) << c.name;
    }
}

TEST_F(SGGatewayTest, APictureInPlainBase64ArrivesAsItsBytes) {
    const std::string picture("\xFB\xFF\xBF\x00\x3E\xFF", 6); // Base64 "+/+/AD7/" holds both "+" and "/"
    send("UserAction_updateIcon.action", {{"userid", "7"}, {"icon", MBBase64::plainBase64Encoding(picture)}});
    ASSERT_TRUE(waitForReply());
    const auto form = server.lastRequest().form();
    ASSERT_EQ(form.count("icon"), 1u);
    EXPECT_EQ(form.find("icon")->second, "+/+/AD7/");
    EXPECT_EQ(MBBase64::dataWithBase64EncodedString(form.find("icon")->second), picture);
}

TEST_F(SGGatewayTest, EmptyDictionaryGivesAnEmptyBody) {
    send("TipAction_getTipList.action", kit::Json::object());
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(server.lastRequest().body, "");
    EXPECT_EQ(server.lastRequest().header("Content-Length"), "0");
}

// The label "t" (or the action when "t" is absent) decides whether a bare reply value is wrapped.
TEST_F(SGGatewayTest, LegacyRepliesAreWrappedByTheLabelThatTGives) {
    struct Case {
        const char* action;
        std::optional<std::string> t;
        bool wrapped;
    };
    const Case cases[] = {
        {"InsertSuggestInfo.aspx", std::nullopt, true},
        {"UserAction_comment.action", "InsertBookComment.aspx", true},
        {"InsertSuggestInfo.aspx", "", false},
    };
    for (const auto& c : cases) {
        server.reply(c.action, ScriptedReply::json("1\n"));
        screen->replies.clear();
        kit::Json parameters = kit::Json::object();
        if (c.t)
            parameters["t"] = *c.t;
        send(c.action, parameters);
        ASSERT_TRUE(waitForSpinnerToStop()) << c.action;
        if (c.wrapped) {
            ASSERT_EQ(screen->replies.size(), 1u) << c.action;
            EXPECT_EQ(screen->replies[0]["apiReturnData"], kit::Json::parse(R"({"data":[{"result":1}]})"));
            EXPECT_TRUE(alerts().empty()) << c.action;
        } else {
            // A bare value is no JSON document: the unwrapped reply is reported, not delivered.
            EXPECT_TRUE(screen->replies.empty()) << c.action;
            EXPECT_EQ(alerts(), std::vector{noDataAlert()}) << c.action;
        }
    }
}

TEST_F(SGGatewayTest, AJsonReplyWithASuccessStatusCallsTheReplyMethodOnceInsideTheContext) {
    struct Case {
        int status;
        std::string body;
    };
    const Case cases[] = {
        {200, R"({"success":true,"msg":"ok","obj":{"id":"7"}})"},
        {201, R"(  [{"settingid":"1"}])"},
    };
    for (const auto& c : cases) {
        ScriptedReply reply = ScriptedReply::json(c.body);
        reply.status = c.status;
        reply.contentType = "text/html";
        server.reply("SettingAction_getClockList.action", reply);
        screen->replies.clear();
        send("SettingAction_getClockList.action", {{"equipmentId", "sn1"}}, "POST", {{"row", 3}});
        ASSERT_TRUE(waitForReply()) << c.status;
        EXPECT_FALSE(spinning()) << c.status;
        advance(SGGatewayApi::kTimeoutSeconds + 1);

        ASSERT_EQ(screen->replies.size(), 1u) << c.status;
        kit::Json expected = {{"row", 3}, {"apiReturnData", kit::Json::parse(c.body)}};
        EXPECT_EQ(screen->replies[0], expected) << c.status;
        EXPECT_TRUE(alerts().empty()) << c.status;
    }
}

// An error page or a redirect is no verdict of the server, whatever its body says: a praise answered 500
// with {"success":1} must not be counted.
TEST_F(SGGatewayTest, AReplyWithAStatusOutside2xxShowsNoDataAtOnceAndCallsNothing) {
    for (const int status : {500, 404, 302}) {
        ScriptedReply reply = ScriptedReply::json(R"({"success":1})");
        reply.status = status;
        server.reply("InteractionAction_savePraise.action", reply);
        send("InteractionAction_savePraise.action", {{"interactionid", "11"}});
        ASSERT_TRUE(waitUntil([&] { return !alerts().empty(); })) << status;
        EXPECT_FALSE(spinning()) << status;
        EXPECT_EQ(alerts(), std::vector{noDataAlert()}) << status;
        advance(SGGatewayApi::kTimeoutSeconds + 1);
        EXPECT_TRUE(screen->replies.empty()) << status;
        EXPECT_EQ(alerts(), std::vector{noDataAlert()}) << status << ": the time-out came as well";
        platform::AlertPresenter::shared().pressButton("确定");
        NetworkAlertThrottle::shared().OnceOk();
    }
}

// 100 k members or posts: the client stops reading at its limit, and the screen hears at once that the
// reply could not be read, not 20 seconds later that the network is down.
TEST_F(SGGatewayTest, AReplyCutAtTheClientsLimitShowsNoDataAtOnce) {
    ScriptedReply huge =
        ScriptedReply::json(R"({"success":true,"obj":[")" + std::string(9 << 20, 'x') + R"("]})");
    huge.chunked = true;
    server.reply("UserAction_findCommUser.action", huge);
    send("UserAction_findCommUser.action", {{"watchid", "w1"}});
    ASSERT_TRUE(waitUntil([&] { return !alerts().empty(); }));
    EXPECT_EQ(alerts(), std::vector{noDataAlert()});
    EXPECT_FALSE(spinning());
    advance(SGGatewayApi::kTimeoutSeconds + 1);
    EXPECT_EQ(alerts(), std::vector{noDataAlert()});
    EXPECT_TRUE(screen->replies.empty());
}

TEST_F(SGGatewayTest, EmptyReplyStopsTheSpinnerAndCallsNothing) {
    // Unicode's blanks too: the ideographic and no-break spaces, the line separator.
    for (const char* body : {"", " \r\n\t ", "\u3000\u00A0 \u2028\n\u0085"}) {
        server.reply("FeedBackAction_add.action", ScriptedReply::json(body));
        send("FeedBackAction_add.action", kit::Json::object());
        ASSERT_TRUE(spinning());
        ASSERT_TRUE(waitForSpinnerToStop());
    }
    advance(SGGatewayApi::kTimeoutSeconds + 1);
    EXPECT_TRUE(screen->replies.empty());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(SGGatewayTest, ReplyThatIsNotJsonShowsNoDataAndCallsNothing) {
    ScriptedReply page;
    page.status = 500;
    page.contentType = "text/html";
    page.body = "<html><body>Internal Server Error</body></html>";
    server.reply("UserAction_userLoginFor2.action", page);
    send("UserAction_userLoginFor2.action", {{"mobilenumber", "13800138000"}});
    ASSERT_TRUE(waitUntil([&] { return !alerts().empty(); }));
    EXPECT_FALSE(spinning());
    advance(SGGatewayApi::kTimeoutSeconds + 1);
    EXPECT_TRUE(screen->replies.empty());
    EXPECT_EQ(alerts(), std::vector{noDataAlert()});
}

TEST_F(SGGatewayTest, TwentySecondsOfSilenceShowTheNetworkAlert) {
    server.reply("OrderAction_getHistoryTrack.action", ScriptedReply::silence());
    send("OrderAction_getHistoryTrack.action", {{"equipmentId", "sn1"}});
    ASSERT_TRUE(server.waitForRequests(1));
    advance(19.9);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(spinning());
    advance(0.1);
    EXPECT_EQ(alerts(), std::vector{timeoutAlert()});
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(screen->replies.empty());
}

TEST_F(SGGatewayTest, ReplyAfterTheTimeOutCallsNothing) {
    server.reply("OrderAction_getHistoryTrack.action", ScriptedReply::json(R"({"success":true})"));
    // The reply waits at the gate until the time-out has fired.
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    gate.setHolding(true);
    const auto request = sendWatched("OrderAction_getHistoryTrack.action");
    ASSERT_TRUE(waitUntil([&] { return gate.hasHeld(); }));
    advance(SGGatewayApi::kTimeoutSeconds);
    ASSERT_EQ(alerts(), std::vector{timeoutAlert()});

    advance(1);
    FuncPublic::StartActivityAnimation(*screen); // a later request's spinner is not stopped by the late reply
    gate.setHolding(false);
    EXPECT_TRUE(request.expired()) << "the late reply did not end the request";
    EXPECT_TRUE(screen->replies.empty());
    EXPECT_TRUE(spinning());
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(SGGatewayTest, ARequestAwaitsItsReplyUntilTheAnswerEndsOrTheTimeOutFires) {
    server.reply("UserAction_findPhonenumberIsExist.action", ScriptedReply::json(R"({"success":true})"));
    server.reply("UserAction_addVCode.action", ScriptedReply::json("<html>busy</html>"));
    server.reply("UserAction_addUser.action", ScriptedReply::silence());
    auto sendPending = [&](const char* action) {
        return SGGateway::defaultGateway().gateway(*screen, &ReplyScreen::ReturnInfo, kit::Json::object(),
                                                   kit::Json::object(), action, "POST");
    };
    const PendingRequest answered = sendPending("UserAction_findPhonenumberIsExist.action");
    const PendingRequest notJson = sendPending("UserAction_addVCode.action");
    const PendingRequest silent = sendPending("UserAction_addUser.action");
    EXPECT_TRUE(answered.isAwaitingReply());
    EXPECT_TRUE(notJson.isAwaitingReply());
    ASSERT_TRUE(waitUntil([&] { return !answered.isAwaitingReply() && !notJson.isAwaitingReply(); }));
    EXPECT_EQ(screen->replies.size(), 1u);
    EXPECT_TRUE(silent.isAwaitingReply());
    advance(SGGatewayApi::kTimeoutSeconds);
    EXPECT_FALSE(silent.isAwaitingReply());
    EXPECT_FALSE(PendingRequest().isAwaitingReply());
}

// Whatever ends a request lets the same request from the same screen go again at once, but silence, which
// holds it until the time-out. The sender learns, once, of every ending that hands no reply to the reply
// method; of a broken connection and of silence only when the time-out fires.
TEST_F(SGGatewayTest, EveryEndingLetsTheSameRequestGoAgainAndTellsTheSenderOfThoseWithoutAReply) {
    constexpr const char* kAction = "UserAction_updateUserIcon.action";
    struct Ending {
        const char* why;
        ScriptedReply reply;
        double seconds;
        bool unanswered;
    };
    ScriptedReply serverError = ScriptedReply::json(R"({"success":true})");
    serverError.status = 500;
    ScriptedReply cut = ScriptedReply::json(R"({"success":true})");
    cut.cutAfter = 4;
    const std::vector<Ending> endings{
        {"a reply", ScriptedReply::json(R"({"success":false,"msg":"no"})"), 0, false},
        {"not JSON", ScriptedReply::json("<html>busy</html>"), 0, true},
        {"empty", ScriptedReply::json(" "), 0, true},
        {"HTTP 500", serverError, 0, true},
        {"a reply cut short", cut, SGGatewayApi::kTimeoutSeconds, true},
        {"closed before any reply", ScriptedReply::droppedConnection(), SGGatewayApi::kTimeoutSeconds, true},
        {"silence", ScriptedReply::silence(), SGGatewayApi::kTimeoutSeconds, true},
    };
    auto sendIcon = [&] {
        return SGGateway::defaultGateway().gateway(*screen, &ReplyScreen::ReturnInfo, kit::Json::object(),
                                                   {{"id", "1"}}, kAction, "POST");
    };
    auto sent = [&] { return server.requestsFor(kAction).size(); };
    keepAConnectionAlive();
    std::size_t replies = 0;
    for (const auto& [why, reply, seconds, unanswered] : endings) {
        SCOPED_TRACE(why);
        server.reply(kAction, reply);
        server.reply(kAction, ScriptedReply::json(R"({"success":true})"));
        const std::size_t before = sent();
        int told = 0;
        sendIcon().whenUnanswered([&] { ++told; });
        ASSERT_TRUE(waitUntil(
            [&] { return sent() == before + 1 && (reply.silent || runtime.http().pendingCount() == 0); }));
        runPending();

        const PendingRequest again = sendIcon();
        if (reply.silent) {
            EXPECT_TRUE(again.isAwaitingReply()) << "the repeat waits for the request under way";
        } else {
            ASSERT_TRUE(waitUntil([&] { return sent() == before + 2 && runtime.http().pendingCount() == 0; }))
                << "the ending let the request go again";
            runPending();
            ++replies;
        }
        if (reply.dropsConnection) {
            EXPECT_GT(server.requestsFor(kAction)[before].connectionUse, 1u) << "on a kept-alive connection";
        }
        if (seconds > 0) {
            EXPECT_EQ(told, 0) << "not before the time-out";
            advance(seconds);
        }
        EXPECT_EQ(told, unanswered ? 1 : 0);
        EXPECT_EQ(sent(), before + (reply.silent ? 1 : 2)) << "each request went on the wire once";
        if (!unanswered)
            ++replies;
    }
    EXPECT_EQ(screen->replies.size(), replies);
}

TEST_F(SGGatewayTest, AScreensRepeatOfARequestAwaitingItsReplyIsNotSent) {
    server.reply("C.action", ScriptedReply::silence());
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    gate.setHolding(true);
    const auto other = std::make_shared<ReplyScreen>();
    auto sendFrom = [&](ReplyScreen& from, const char* action, kit::Json parameters = {{"id", "1"}}) {
        return SGGateway::defaultGateway().gateway(from, &ReplyScreen::ReturnInfo, kit::Json::object(),
                                                   std::move(parameters), action, "POST");
    };
    auto sent = [&](const char* action) { return server.requestsFor(action).size(); };
    // Every request sent so far has its reply held at the gate.
    auto repliesHeld = [&] {
        return waitUntil([&] { return gate.heldCount() == runtime.http().pendingCount(); });
    };

    const PendingRequest first = sendFrom(*screen, "A.action");
    const PendingRequest repeat = sendFrom(*screen, "A.action");
    sendFrom(*screen, "A.action", {{"id", "2"}});
    sendFrom(*screen, "B.action");
    sendFrom(*other, "A.action");
    ASSERT_TRUE(repliesHeld());
    EXPECT_EQ(sent("A.action"), 3u) << "once for each screen and each parameter";
    EXPECT_EQ(sent("B.action"), 1u);
    EXPECT_TRUE(repeat.isAwaitingReply()) << "the repeat answers for the request under way";

    gate.deliverHeld();
    EXPECT_FALSE(first.isAwaitingReply());
    EXPECT_FALSE(repeat.isAwaitingReply());
    EXPECT_EQ(screen->replies.size(), 3u) << "one reply per request sent";
    sendFrom(*screen, "A.action");
    ASSERT_TRUE(repliesHeld());
    EXPECT_EQ(sent("A.action"), 4u) << "an answered request lets the action go again";

    gate.setHolding(false);
    sendFrom(*screen, "C.action");
    sendFrom(*screen, "C.action");
    ASSERT_TRUE(waitUntil([&] { return sent("C.action") == 1; }));
    advance(SGGatewayApi::kTimeoutSeconds);
    sendFrom(*screen, "C.action");
    EXPECT_TRUE(waitUntil([&] { return sent("C.action") == 2; }))
        << "a timed-out request lets the action go again";
}

TEST_F(SGGatewayTest, NewContentGoesWhileTheSameAwaitsItsReply) {
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    gate.setHolding(true);
    for (int sent = 0; sent < 2; ++sent)
        SGGateway::defaultGateway().gateway(SGGateway::kNewContent, *screen, &ReplyScreen::ReturnInfo,
                                            kit::Json::object(), {{"content", "好"}}, "A.action", "POST");
    send("A.action", {{"content", "好"}});
    send("A.action", {{"content", "好"}});
    ASSERT_TRUE(waitUntil([&] { return gate.heldCount() == runtime.http().pendingCount(); }));
    EXPECT_EQ(server.requestsFor("A.action").size(), 3u) << "each new content, and one tap's";
    gate.setHolding(false);
    ASSERT_TRUE(waitUntil([&] { return screen->replies.size() == 3; }));
}

TEST_F(SGGatewayTest, UnreachableServerIsReportedTwentySecondsLaterLikeSilence) {
    settings().apiBaseUrl = "http://127.0.0.1:1/vlo2/";
    const auto request = sendWatched("UserAction_userLoginFor2.action");
    ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() == 0; })); // the refusal has arrived
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(request.expired());
    advance(SGGatewayApi::kTimeoutSeconds);
    EXPECT_EQ(alerts(), std::vector{timeoutAlert()});
}

TEST_F(SGGatewayTest, NetworkAlertsShareOneThrottle) {
    server.setDefaultReply(ScriptedReply::silence());
    send("A.action", kit::Json::object()); // times out at 20: shown
    advance(5);
    send("B.action", kit::Json::object()); // times out at 25: swallowed, re-arms at 55
    advance(SGGatewayApi::kTimeoutSeconds);
    EXPECT_EQ(alerts().size(), 1u);
    advance(11);
    send("C.action", kit::Json::object()); // times out at 56, 31 s after the swallowed one
    advance(SGGatewayApi::kTimeoutSeconds);
    EXPECT_EQ(alerts(), std::vector({timeoutAlert(), timeoutAlert()}));
}

TEST_F(SGGatewayTest, ReplyForAScreenThatIsGoneIsDroppedWithItsSpinnerStopped) {
    struct Case {
        const char* body;
        std::vector<ShownAlert> alerts;
    };
    // A reply that is not JSON still shows its alert: only the hand-over needs the screen.
    const Case cases[] = {{R"({"success":true})", {}}, {"not json", {noDataAlert()}}};
    for (const Case& c : cases) {
        const char* body = c.body;
        auto leaving = std::make_shared<ReplyScreen>();
        ScriptedReply slow = ScriptedReply::json(body);
        slow.delay = std::chrono::milliseconds(200);
        server.reply("SettingAction_getYl.action", slow);
        SGGateway::defaultGateway().gateway(*leaving, &ReplyScreen::ReturnInfo, kit::Json::object(),
                                            kit::Json::object(), "SettingAction_getYl.action", "POST");
        std::weak_ptr<ReplyScreen> watched = leaving;
        leaving.reset();
        ASSERT_TRUE(watched.expired()) << "the gateway kept its screen alive";
        ASSERT_TRUE(waitForSpinnerToStop()) << body;
        advance(SGGatewayApi::kTimeoutSeconds + 1);
        EXPECT_EQ(alerts(), c.alerts) << body;
    }
}

TEST_F(SGGatewayTest, TheTimeOutEndsTheExchangeWithASilentServer) {
    server.reply("OrderAction_getHistoryTrack.action", ScriptedReply::silence());
    const auto request = sendWatched("OrderAction_getHistoryTrack.action");
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(runtime.http().pendingCount(), 1u);
    advance(SGGatewayApi::kTimeoutSeconds);
    EXPECT_EQ(alerts(), std::vector{timeoutAlert()});
    EXPECT_EQ(runtime.http().pendingCount(), 0u);
    EXPECT_TRUE(request.expired()) << "the gateway still holds the request";
}

TEST_F(SGGatewayTest, SecretsInARepliedBodyAreMaskedInTheLog) {
    struct Case {
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"success":true,"obj":{"user":{"userid":"7","Password":"hunter2"},"list":[{"iCode":"4711"}],)"
         R"("invitationCode":"5150","vCode":"8086"}})",
         R"([{"success":true,"obj":{"user":{"userid":"7","Password":"***"},"list":[{"iCode":"***"}],)"
         R"("invitationCode":"***","vCode":"***"}}])"},
        {R"(<html>{"password": "hunter2"</html>)", "not shown: they name a secret"},
        {"password=hunter2&iCode=4711", "not shown: they name a secret"},
        {R"({"url":"http://admin:hunter2@files.example/?vCode=8086"})",
         R"([{"url":"http://***@files.example/?vCode=***"}])"},
        {"<html>503</html>", "[<html>503</html>]"},
    };
    for (const Case& c : cases) {
        server.reply("UserAction_userLoginFor2.action", ScriptedReply::json(c.body));
        support::captureStderr();
        send("UserAction_userLoginFor2.action", kit::Json::object());
        ASSERT_TRUE(waitForSpinnerToStop());
        const std::string log = support::capturedStderr();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        for (const char* secret : {"hunter2", "4711", "5150", "8086"})
            EXPECT_EQ(log.find(secret), std::string::npos) << log;
    }
}

// The invitation code is the reply's "obj", or the reply itself when the server sends it as a list.
// The code has letters: digits alone could turn up in the test server's port.
TEST_F(SGGatewayTest, AnInvitationCodeIsKeptOutOfTheLogWhateverTheReplysShape) {
    const std::pair<int, const char*> replies[] = {{200, R"({"success":1,"obj":"K4711Q"})"},
                                                   {200, R"(["K4711Q"])"},
                                                   {200, R"([{"success":1,"obj":"K4711Q"}])"},
                                                   {200, R"({"success":1,"obj":["K4711Q"]})"},
                                                   {200, "obj=K4711Q"},
                                                   {500, R"({"success":1,"obj":"K4711Q"})"}};
    for (const auto& [status, body] : replies) {
        ScriptedReply reply = ScriptedReply::json(body);
        reply.status = status;
        server.reply("UserAction_addICode.action", reply);
        support::captureStderr();
        send("UserAction_addICode.action", {{"watchid", "w1"}});
        ASSERT_TRUE(waitForSpinnerToStop()) << body;
        const std::string log = support::capturedStderr();
        EXPECT_EQ(log.find("K4711Q"), std::string::npos) << log;
    }
}

TEST_F(SGGatewayTest, TheUserPartOfTheServersAddressIsMaskedInTheLog) {
    settings().apiBaseUrl = "http://admin:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/vlo2/";
    support::captureStderr();
    send("UserAction_userLoginFor2.action", {{"mobilenumber", "13800138000"}});
    ASSERT_TRUE(waitForReply());
    const std::string log = support::capturedStderr();
    EXPECT_NE(log.find("http://***@127.0.0.1:"), std::string::npos) << log;
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
}

// A list of 100 k rows is megabytes: the log shows its start once, then its size.
TEST_F(SGGatewayTest, EachReplyIsLoggedOnceByItsStartAndSize) {
    class ReadingScreen : public ReplyScreen {
    public:
        void ReturnInfo(const kit::Json& obj) { rows = ApiReply::returnData(obj)["rows"].size(); }
        std::size_t rows = 0;
    };
    kit::Json rows = kit::Json::array();
    for (int i = 0; i < 20000; ++i)
        rows.push_back({{"interactionid", std::to_string(i)}, {"content", "第" + std::to_string(i) + "条"}});
    const std::string body = kit::Json{{"rows", rows}}.dump();
    server.reply("InteractionAction_findInteractions.action", ScriptedReply::json(body));
    auto reading = std::make_shared<ReadingScreen>();
    support::captureStderr();
    SGGateway::defaultGateway().gateway(*reading, &ReadingScreen::ReturnInfo, kit::Json::object(),
                                        kit::Json::object(), "InteractionAction_findInteractions.action",
                                        "POST");
    ASSERT_TRUE(waitUntil([&] { return reading->rows == 20000; }));
    const std::string log = support::capturedStderr();
    EXPECT_LT(log.size(), 4096u) << log.substr(0, 4096);
    const std::string start = R"({"rows":[{"interactionid":"0","content":"第0条"})";
    ASSERT_NE(log.find(start), std::string::npos) << log;
    EXPECT_EQ(log.find(start, log.find(start) + 1), std::string::npos) << "logged twice: " << log;
    EXPECT_NE(log.find("(" + std::to_string(body.size()) + " bytes)"), std::string::npos) << log;
}

TEST_F(SGGatewayTest, SpinnerSpinsOverTheTargetScreenUntilTheReply) {
    send("SafeAreaAction_list.action", kit::Json::object());
    const auto shown = spinner();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->superview(), screen->view().get());
    EXPECT_EQ(screen->view()->subviews().back(), shown);
    EXPECT_TRUE(shown->isAnimating());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(shown->style(), kit::ActivityIndicator::Style::WhiteLarge);
    EXPECT_EQ(shown->color(), kit::Color::gray(1.0 / 3.0));
    const kit::Rect bounds = kit::Application::shared().mainScreenBounds();
    EXPECT_EQ(shown->center(), (kit::Point{bounds.midX(), bounds.midY()}));

    send("SafeAreaAction_delete.action", kit::Json::object());
    EXPECT_EQ(shown->superview(), nullptr) << "a new spinner replaces the old one";
    ASSERT_TRUE(waitForReply(2));
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(spinner()->isHidden());
}

TEST_F(SGGatewayTest, DeviceRegistrationSendsWithoutSpinner) {
    server.reply("UpdateAPNSDevice.aspx", ScriptedReply::silence());
    send("UpdateAPNSDevice.aspx", kit::Json::object());
    EXPECT_EQ(spinner(), nullptr);
}

// One spinner for the process: the reply that ends one request stops the next one's too.
TEST_F(SGGatewayTest, RequestSentFromAReplyMethodHasItsSpinnerStoppedAfterThatReply) {
    class ChainScreen : public ReplyScreen {
    public:
        void ReturnInfo(kit::Json& obj) {
            replies.push_back(obj);
            SGGateway::defaultGateway().gateway(*this, &ChainScreen::ReturnInfoTwo, kit::Json::object(),
                                                kit::Json::object(), "Second.action", "POST");
            spinningInReply = ActivitySpinner::shared().current()->isAnimating();
        }
        void ReturnInfoTwo(const kit::Json& obj) { replies.push_back(obj); }
        bool spinningInReply = false;
    };
    auto chain = std::make_shared<ChainScreen>();
    server.reply("Second.action", ScriptedReply::silence());
    SGGateway::defaultGateway().gateway(*chain, &ChainScreen::ReturnInfo, kit::Json::object(),
                                        kit::Json::object(), "First.action", "POST");
    ASSERT_TRUE(waitUntil([&] { return !chain->replies.empty(); }));
    EXPECT_TRUE(chain->spinningInReply);
    EXPECT_FALSE(spinning());
    ASSERT_TRUE(server.waitForRequests(2));
}

TEST_F(SGGatewayTest, MethodTextChoosesTheAddress) {
    settings().sideServiceUrl = server.root() + "/side/";
    send("PhotosAction_upload.action", {{"userid", "4 2"}}, "POSTtwo");
    ASSERT_TRUE(waitForReply(1));
    EXPECT_EQ(server.lastRequest().path, "/side/PhotosAction_upload.action");
    EXPECT_EQ(server.lastRequest().body, "userid=4%202");

    send("PhotosAction_upload.action", {{"userid", "4 2"}}, "GET");
    ASSERT_TRUE(waitForReply(2));
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/vlo2/PhotosAction_upload.action");
    EXPECT_EQ(request.rawQuery, "userid=4%202");
    EXPECT_EQ(request.body, "userid=4%202");
}

TEST_F(SGGatewayTest, CodeIsReplacedByTheDigestAndSecretsAreMaskedInTheLog) {
    settings().requestSigningSecret = "test-signing-secret";
    kit::Json parameters = kit::Json::object();
    parameters["mobilenumber"] = "13800138000";
    parameters["Password"] = "pw";
    parameters["flag"] = "nn";
    parameters["code"] = "1234";
    support::captureStderr();
    send("UserAction_register.action", parameters);
    const std::string log = support::capturedStderr();
    ASSERT_TRUE(waitForReply());

    // md5("13800138000" "pw" "1234" "test-signing-secret"): every value but "nn", then the secret.
    EXPECT_EQ(server.lastRequest().body,
              "mobilenumber=13800138000&Password=pw&flag=nn&code=37a462d29136e26fb28b6eb30497eeb1");
    EXPECT_NE(
        log.find("/vlo2/UserAction_register.action?mobilenumber=13800138000&Password=***&flag=nn&code=***"),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("pw&"), std::string::npos) << log;
    EXPECT_EQ(log.find("37a462d2"), std::string::npos) << log;
}

TEST_F(SGGatewayTest, ParametersWithoutCodeAreNotSigned) {
    settings().requestSigningSecret = "test-signing-secret";
    send("UserAction_userLoginFor2.action", {{"mobilenumber", "13800138000"}, {"vCode", "9"}});
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(server.lastRequest().body, "mobilenumber=13800138000&vCode=9");
}

TEST_F(SGGatewayTest, RefusesContextOrParametersThatAreNotDictionaries) {
    EXPECT_THROW(send("A.action", kit::Json::array({"a"})), std::invalid_argument);
    EXPECT_THROW(send("A.action", kit::Json::object(), "POST", "text"), std::invalid_argument);
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
