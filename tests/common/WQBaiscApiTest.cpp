#include "common/WQBaiscApi.h"

#include "common/MBBase64.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "support/ApiServerTest.h"
#include "support/CapturedStderr.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using Parameters = std::map<std::string, std::string>;

class WQBaiscApiTest : public support::ApiServerTest {
protected:
    WQBaiscApi& api() { return WQBaiscApi::sharedInstance(); }
    ApiSuccessHandler onSuccess() {
        return [this](const kit::Json& reply) { replies.push_back(reply); };
    }
    ApiFailureHandler onFailure() {
        return [this](const ApiError& error) { errors.push_back(error); };
    }
    bool waitForOutcome() {
        return waitUntil([&] { return replies.size() + errors.size() > 0; });
    }
    void forgetOutcomes() {
        replies.clear();
        errors.clear();
    }

    std::vector<kit::Json> replies;
    std::vector<ApiError> errors;
};

TEST_F(WQBaiscApiTest, SilentSignInSendsSortedOnceEscapedQueryAndThePasswordArrivesIntact) {
    const std::string password = "a&b=c+d%e f中文";
    support::captureStderr();
    api().updateByMobile("13800138000", password, onSuccess(), onFailure());
    ASSERT_TRUE(waitForOutcome());
    const std::string logged = support::capturedStderr();

    ASSERT_EQ(replies.size(), 1u);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/vlo2/UserAction_userLoginFor2.action");
    EXPECT_EQ(request.rawQuery, "Password=a%26b%3Dc%2Bd%25e%20f%E4%B8%AD%E6%96%87&mobilenumber=13800138000");
    EXPECT_EQ(request.queryMap(), (Parameters{{"Password", password}, {"mobilenumber", "13800138000"}}));
    EXPECT_TRUE(request.body.empty());

    EXPECT_NE(logged.find("Password=***&mobilenumber=13800138000"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("a%26b"), std::string::npos) << logged;
}

TEST_F(WQBaiscApiTest, VoiceUploadIsAFormPostWhoseBase64TextArrivesEscapedTwice) {
    // These bytes give the Base64 text "++++/w==".
    const std::string voice = MBBase64::base64Encoding("\xfb\xef\xbe\xff");
    ASSERT_EQ(voice, "%2B%2B%2B%2B%2Fw%3D%3D");
    api().uploadVoiceMessageBySn("SN-1", "42", voice, 7, "", onSuccess(), onFailure());
    ASSERT_TRUE(waitForOutcome());

    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/vlo2/MessagesAction_addMessage.action");
    EXPECT_EQ(request.rawQuery, "");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(
        request.body,
        "equipmentId=SN-1&message=&sendid=42&timelength=7&voicepath=%252B%252B%252B%252B%252Fw%253D%253D");
    const auto form = request.form();
    ASSERT_EQ(form.count("voicepath"), 1u);
    EXPECT_EQ(form.find("voicepath")->second, voice);
}

TEST_F(WQBaiscApiTest, SafeAreaSendsSixParametersWithoutAnIdAndSevenWithOne) {
    api().saveSafeAreaWithName("学校", "深圳市南山区", 113.943795, 22.54, 300, "SN-1", std::nullopt,
                               onSuccess(), onFailure());
    ASSERT_TRUE(waitForOutcome());
    const Parameters sixParameters{{"saferegionname", "学校"},  {"saferegionaddress", "深圳市南山区"},
                                   {"longitude", "113.943795"}, {"latitude", "22.54"},
                                   {"radius", "300"},           {"equipmentId", "SN-1"}};
    EXPECT_EQ(server.lastRequest().queryMap(), sixParameters);

    forgetOutcomes();
    api().saveSafeAreaWithName("学校", "深圳市南山区", 113.943795, 22.54, 300, "SN-1", std::string("17"),
                               onSuccess(), onFailure());
    ASSERT_TRUE(waitForOutcome());
    Parameters sevenParameters = sixParameters;
    sevenParameters["saferegionid"] = "17";
    EXPECT_EQ(server.lastRequest().queryMap(), sevenParameters);
}

struct OperationCase {
    const char* name;
    std::function<void(WQBaiscApi&, ApiSuccessHandler, ApiFailureHandler)> call;
    const char* method;
    const char* action;
    Parameters parameters;
};

TEST_F(WQBaiscApiTest, EveryOperationSendsItsActionMethodAndParameters) {
    using S = ApiSuccessHandler;
    using F = ApiFailureHandler;
    const std::vector<OperationCase> cases{
        {"updateByMobile",
         [](WQBaiscApi& a, S s, F f) { a.updateByMobile("138", "pw", s, f); },
         "GET",
         "UserAction_userLoginFor2.action",
         {{"mobilenumber", "138"}, {"Password", "pw"}}},
        {"getPMSwitchBySn",
         [](WQBaiscApi& a, S s, F f) { a.getPMSwitchBySn("SN", "8", s, f); },
         "GET",
         "SettingAction_getPMSwitch.action",
         {{"equipmentId", "SN"}, {"settingtype", "8"}}},
        {"savePositionAndMonitorSwitchBySn",
         [](WQBaiscApi& a, S s, F f) { a.savePositionAndMonitorSwitchBySn("SN", "8", "1", s, f); },
         "GET",
         "SettingAction_savePositionAndMonitorSwitch.action",
         {{"equipmentId", "SN"}, {"settingtype", "8"}, {"settingcontent", "1"}}},
        {"findWatchBySn",
         [](WQBaiscApi& a, S s, F f) { a.findWatchBySn("SN", s, f); },
         "GET",
         "OrderAction_findWatch.action",
         {{"equipmentId", "SN"}}},
        {"offWatchBySn",
         [](WQBaiscApi& a, S s, F f) { a.offWatchBySn("SN", s, f); },
         "GET",
         "OrderAction_offWatch.action",
         {{"equipmentId", "SN"}}},
        {"getStepBySn",
         [](WQBaiscApi& a, S s, F f) { a.getStepBySn("SN", s, f); },
         "GET",
         "OrderAction_getStep.action",
         {{"equipmentId", "SN"}}},
        {"callQueryBillBySn",
         [](WQBaiscApi& a, S s, F f) { a.callQueryBillBySn("SN", "YE", s, f); },
         "GET",
         "OrderAction_getBill.action",
         {{"equipmentId", "SN"}, {"param", "YE"}}},
        {"callListenBySn",
         [](WQBaiscApi& a, S s, F f) { a.callListenBySn("SN", "139", s, f); },
         "GET",
         "OrderAction_listeningToWatch.action",
         {{"equipmentId", "SN"}, {"mobilenumber", "139"}}},
        {"callPositionBySn",
         [](WQBaiscApi& a, S s, F f) { a.callPositionBySn("SN", "139", s, f); },
         "GET",
         "OrderAction_getBadyPosition.action",
         {{"equipmentId", "SN"}, {"mobilenumber", "139"}}},
        {"uploadVoiceMessageBySn",
         [](WQBaiscApi& a, S s, F f) { a.uploadVoiceMessageBySn("SN", "5", "QUJD", 4294967295u, "", s, f); },
         "POST",
         "MessagesAction_addMessage.action",
         {{"equipmentId", "SN"},
          {"sendid", "5"},
          {"voicepath", "QUJD"},
          {"timelength", "4294967295"},
          {"message", ""}}},
        {"uploadTxtMessageBySn",
         [](WQBaiscApi& a, S s, F f) { a.uploadTxtMessageBySn("SN", "5", "你好 &", s, f); },
         "POST",
         "MessagesAction_addWritingMessage.action",
         {{"equipmentId", "SN"}, {"sendid", "5"}, {"message", "你好 &"}}},
        {"saveSafeAreaWithName",
         [](WQBaiscApi& a, S s, F f) { a.saveSafeAreaWithName("n", "ad", 1.5, -2.25, 500, "SN", "9", s, f); },
         "GET",
         "SaferegionAction_save.action",
         {{"saferegionname", "n"},
          {"saferegionaddress", "ad"},
          {"longitude", "1.5"},
          {"latitude", "-2.25"},
          {"radius", "500"},
          {"equipmentId", "SN"},
          {"saferegionid", "9"}}},
        {"getContextualListBySn",
         [](WQBaiscApi& a, S s, F f) { a.getContextualListBySn("SN", s, f); },
         "GET",
         "SettingAction_getProfilesList.action",
         {{"equipmentId", "SN"}}},
        {"saveContextualBySn",
         [](WQBaiscApi& a, S s, F f) { a.saveContextualBySn("SN", "c", "4", s, f); },
         "GET",
         "SettingAction_saveSetting.action",
         {{"equipmentId", "SN"}, {"settingcontent", "c"}, {"settingtype", "4"}}},
        {"updateContextualBySettingId_settingcontent",
         [](WQBaiscApi& a, S s, F f) { a.updateContextualBySettingId_settingcontent("3", "c", s, f); },
         "GET",
         "SettingAction_updateSetting.action",
         {{"settingid", "3"}, {"settingcontent", "c"}}},
        {"updateContextualBySettingId_settinginvalid",
         [](WQBaiscApi& a, S s, F f) { a.updateContextualBySettingId_settinginvalid("3", "0", s, f); },
         "GET",
         "SettingAction_updateSettingInvalid.action",
         {{"settingid", "3"}, {"settinginvalid", "0"}}},
        {"deleteContextualBySettingId",
         [](WQBaiscApi& a, S s, F f) { a.deleteContextualBySettingId("3", s, f); },
         "GET",
         "SettingAction_delete.action",
         {{"id", "3"}}},
    };
    for (const auto& operation : cases) {
        SCOPED_TRACE(operation.name);
        forgetOutcomes();
        operation.call(api(), onSuccess(), onFailure());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(replies.size(), 1u);
        const auto request = server.lastRequest();
        EXPECT_EQ(request.method, operation.method);
        EXPECT_EQ(request.path, std::string("/vlo2/") + operation.action);
        if (std::string(operation.method) == "GET") {
            EXPECT_EQ(request.queryMap(), operation.parameters);
            EXPECT_TRUE(request.body.empty());
        } else {
            EXPECT_EQ(request.rawQuery, "");
            EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
            const auto form = request.form();
            EXPECT_EQ(Parameters(form.begin(), form.end()), operation.parameters);
        }
    }
}

TEST_F(WQBaiscApiTest, AddressesComeFromTheSettingsWhenTheRequestIsMade) {
    EXPECT_EQ(WQBaiscApi::requestUrlWithAction("/OrderAction_findWatch.action"),
              server.root() + "/vlo2/OrderAction_findWatch.action");
    auto other = std::make_shared<AppSettings>();
    other->apiBaseUrl = "http://api.example.test:8080/vlo2/";
    runtime.install(other);
    EXPECT_EQ(WQBaiscApi::requestUrlWithAction("/OrderAction_findWatch.action"),
              "http://api.example.test:8080/vlo2/OrderAction_findWatch.action");
}

TEST_F(WQBaiscApiTest, TheUserPartOfTheAddressIsMaskedInTheLogAndInFailures) {
    auto withUser = std::make_shared<AppSettings>();
    withUser->apiBaseUrl = "http://admin:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/vlo2/";
    runtime.install(withUser);
    support::ScriptedReply refused = support::ScriptedReply::json(R"({"success":false})");
    refused.status = 403;
    server.reply("OrderAction_getStep.action", refused);
    support::captureStderr();
    api().getStepBySn("SN", onSuccess(), onFailure());
    ASSERT_TRUE(waitForOutcome());
    const std::string log = support::capturedStderr();
    ASSERT_EQ(errors.size(), 1u);
    for (const std::string& text : {log, errors.front().message}) {
        EXPECT_NE(text.find("http://***@127.0.0.1:"), std::string::npos) << text;
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    }
}

struct ReplyCase {
    const char* name;
    int status;
    const char* contentType;
    const char* body;
    std::optional<ApiError::Kind> error; // none: the success handler gets the body as JSON
};

class WQBaiscApiReplyTest : public WQBaiscApiTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(WQBaiscApiReplyTest, ReachesTheRightHandler) {
    const auto& reply = GetParam();
    support::ScriptedReply scripted;
    scripted.status = reply.status;
    scripted.contentType = reply.contentType;
    scripted.body = reply.body;
    server.reply("OrderAction_findWatch.action", scripted);

    api().findWatchBySn("SN", onSuccess(), onFailure());
    ASSERT_TRUE(waitForOutcome());
    if (!reply.error) {
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(replies.front(), kit::Json::parse(reply.body));
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(errors.front().kind, *reply.error);
    EXPECT_EQ(errors.front().status, reply.status);
    EXPECT_EQ(errors.front().contentType, reply.contentType);
    EXPECT_NE(errors.front().message.find("/vlo2/OrderAction_findWatch.action"), std::string::npos)
        << errors.front().message;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WQBaiscApiReplyTest,
    ::testing::Values(
        ReplyCase{"JsonAsHtml", 200, "text/html", R"({"success":true,"msg":"ok","obj":"x"})", std::nullopt},
        ReplyCase{"ArrayWithCharset", 200, "application/json; charset=utf-8", R"([{"a":"中"},2])",
                  std::nullopt},
        ReplyCase{"JsonAsPlainText", 201, "text/plain", R"({"success":1})", std::nullopt},
        ReplyCase{"JsonAsJavascript", 200, "text/javascript", R"({})", std::nullopt},
        ReplyCase{"HtmlPage", 200, "text/html", "<html><body>维护中</body></html>", ApiError::Kind::NotJson},
        ReplyCase{"BareValue", 200, "application/json", "true", ApiError::Kind::NotJson},
        ReplyCase{"EmptyBody", 200, "application/json", "", ApiError::Kind::NotJson},
        ReplyCase{"UnacceptedType", 200, "application/xml", R"({"success":true})",
                  ApiError::Kind::BadContentType},
        ReplyCase{"ServerError", 500, "text/html", "<html>500</html>", ApiError::Kind::BadStatus},
        ReplyCase{"ServerErrorWithJson", 500, "application/json", R"({"success":false})",
                  ApiError::Kind::BadStatus}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WQBaiscApiTest, ACommandOnTheWireIsSentOnceAndItsAnswerReachesEveryCaller) {
    constexpr const char* kListen = "OrderAction_listeningToWatch.action";
    constexpr const char* kText = "MessagesAction_addWritingMessage.action";
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    gate.setHolding(true);
    api().callListenBySn("SN", "138", onSuccess(), onFailure());
    api().callListenBySn("SN", "138", onSuccess(), onFailure());
    api().callListenBySn("SN", "139", onSuccess(), onFailure());
    for (int typed = 0; typed < 2; ++typed)
        api().uploadTxtMessageBySn("SN", "7", "好", onSuccess(), onFailure());
    ASSERT_TRUE(server.waitForRequests(4));
    ASSERT_TRUE(waitUntil([&] { return gate.heldCount() == runtime.http().pendingCount(); }));
    EXPECT_EQ(server.requestsFor(kListen).size(), 2u) << "once for each number";
    EXPECT_EQ(server.requestsFor(kText).size(), 2u) << "each message is new content";

    gate.setHolding(false);
    ASSERT_TRUE(waitUntil([&] { return replies.size() == 5; }));
    api().callListenBySn("SN", "138", onSuccess(), onFailure());
    EXPECT_TRUE(server.waitForRequests(5)) << "an answered command goes again";
}

TEST_F(WQBaiscApiTest, WhateverEndsACommandItGoesAgainOnTheNextCall) {
    constexpr const char* kFind = "OrderAction_findWatch.action";
    support::ScriptedReply errorStatus = support::ScriptedReply::json(R"({"success":true})");
    errorStatus.status = 500;
    support::ScriptedReply page = support::ScriptedReply::json("<html>busy</html>");
    page.contentType = "text/html";
    support::ScriptedReply cut = support::ScriptedReply::json(R"({"success":true,"msg":"found"})");
    cut.cutAfter = 8;
    support::ScriptedReply refusal = support::ScriptedReply::json(R"({"success":false,"msg":"离线"})");
    const struct {
        const char* name;
        support::ScriptedReply reply;
        bool timesOut;
    } endings[] = {{"refusal", refusal, false},
                   {"closed before any reply", support::ScriptedReply::droppedConnection(), false},
                   {"HTTP 500", errorStatus, false},
                   {"not JSON", page, false},
                   {"cut body", cut, false},
                   {"time-out", support::ScriptedReply::silence(), true}};
    keepAConnectionAlive();
    for (const auto& [name, reply, timesOut] : endings) {
        SCOPED_TRACE(name);
        forgetOutcomes();
        server.reply(kFind, reply);
        const std::size_t before = server.requestsFor(kFind).size();
        api().findWatchBySn("SN", onSuccess(), onFailure());
        api().findWatchBySn("SN", onSuccess(), onFailure());
        ASSERT_TRUE(waitUntil([&] { return server.requestsFor(kFind).size() == before + 1; }));
        if (timesOut)
            advance(60);
        ASSERT_TRUE(waitUntil([&] { return replies.size() + errors.size() == 2; })) << "both callers hear it";
        EXPECT_EQ(server.requestsFor(kFind).size(), before + 1);
        if (reply.dropsConnection) {
            EXPECT_GT(server.requestsFor(kFind)[before].connectionUse, 1u) << "on a kept-alive connection";
        }
        server.reply(kFind, support::ScriptedReply::json(R"({"success":true})"));
        api().findWatchBySn("SN", onSuccess(), onFailure());
        EXPECT_TRUE(waitUntil([&] { return server.requestsFor(kFind).size() == before + 2; }));
        ASSERT_TRUE(waitUntil([&] { return replies.size() + errors.size() == 3; }));
    }
}

// The uploads are posts: one the server read before its kept-alive connection closed without a reply may
// have been stored, so it is not sent again behind the caller's back. The caller hears of it, and the next
// upload goes.
TEST_F(WQBaiscApiTest, AnUploadDroppedOnAKeptAliveConnectionGoesOnceAndTheNextOneGoes) {
    const struct {
        const char* action;
        std::function<void()> upload;
    } uploads[] = {
        {"MessagesAction_addWritingMessage.action",
         [this] { api().uploadTxtMessageBySn("SN", "7", "好", onSuccess(), onFailure()); }},
        {"MessagesAction_addMessage.action",
         [this] {
             api().uploadVoiceMessageBySn("SN", "7", "%2B%2Fw%3D%3D", 3, "", onSuccess(), onFailure());
         }},
    };
    keepAConnectionAlive();
    for (const auto& [action, upload] : uploads) {
        SCOPED_TRACE(action);
        forgetOutcomes();
        server.reply(action, support::ScriptedReply::droppedConnection());
        server.reply(action, support::ScriptedReply::json(R"({"success":true})"));
        upload();
        ASSERT_TRUE(waitForOutcome());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front().kind, ApiError::Kind::Transport);
        EXPECT_EQ(errors.front().status, 0);
        const auto sent = server.requestsFor(action);
        ASSERT_EQ(sent.size(), 1u) << "not sent again";
        EXPECT_EQ(sent.front().method, "POST");
        EXPECT_GT(sent.front().connectionUse, 1u) << "on a kept-alive connection";

        upload();
        ASSERT_TRUE(waitUntil([&] { return replies.size() == 1; }));
        EXPECT_EQ(server.requestsFor(action).size(), 2u);
    }
}

TEST_F(WQBaiscApiTest, ARefusedConnectionReachesTheFailureHandler) {
    server.stop();
    api().getStepBySn("SN", onSuccess(), onFailure());
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().kind, ApiError::Kind::CannotConnect);
    EXPECT_EQ(errors.front().status, 0);
}

TEST_F(WQBaiscApiTest, SixtySecondsOfSilenceFailWithATimeOut) {
    server.reply("OrderAction_getStep.action", support::ScriptedReply::silence());
    api().getStepBySn("SN", onSuccess(), onFailure());
    ASSERT_TRUE(server.waitForRequests(1));

    advance(59.9);
    EXPECT_TRUE(errors.empty() && replies.empty()) << "the gateway's 20 seconds do not apply here";
    advance(0.2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().kind, ApiError::Kind::TimedOut);
    EXPECT_TRUE(replies.empty());
}

TEST_F(WQBaiscApiTest, AReplyBodyBeyondEightMegabytesEndsTheExchangeWithAnError) {
    for (bool chunked : {false, true}) {
        support::ScriptedReply endless = support::ScriptedReply::json(
            R"({"success":true,"obj":")" + std::string(9 * 1024 * 1024, 'x') + R"("})");
        endless.chunked = chunked;
        server.reply("OrderAction_getStep.action", endless);
        api().getStepBySn("SN", onSuccess(), onFailure());
        ASSERT_TRUE(waitForOutcome());
        ASSERT_EQ(errors.size(), 1u) << "chunked: " << chunked;
        EXPECT_EQ(errors.front().kind, ApiError::Kind::TooLarge);
        EXPECT_NE(errors.front().message.find("larger than 8388608 bytes"), std::string::npos)
            << errors.front().message;
        forgetOutcomes();
    }
}

class WQBaiscApiDownloadTest : public WQBaiscApiTest {
protected:
    WQBaiscApiDownloadTest() {
        for (int i = 0; i < 200 * 1024; ++i)
            amr.push_back(static_cast<char>(i * 31 % 256));
        std::ofstream(home.path() / "served.amr", std::ios::binary) << amr;
        savedPath = home.path() / "chatbuffer.amr";
        std::ofstream(savedPath, std::ios::binary) << "an older, longer file that must not survive in part";
    }

    // Serves the AMR file at its server path, with or without a Content-Length, and downloads it.
    std::vector<double> download(bool chunked) {
        support::ScriptedReply file;
        file.file = home.path() / "served.amr";
        file.contentType = "application/octet-stream";
        file.chunked = chunked;
        server.reply("/vlo2/upload/voice/20261212.amr", file);
        std::vector<double> progress;
        api().downloadFileByUrl("/upload/voice/20261212.amr", savedPath, onSuccess(), onFailure(),
                                [&](double fraction) { progress.push_back(fraction); });
        EXPECT_TRUE(waitForOutcome());
        return progress;
    }

    std::string saved() const {
        std::ifstream in(savedPath, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string amr;
    std::filesystem::path savedPath;
};

TEST_F(WQBaiscApiDownloadTest, StreamsTheFileReplacingTheOldOneAndReportsProgress) {
    const std::vector<double> progress = download(false);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies.front().is_null());
    EXPECT_EQ(saved(), amr);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/vlo2/upload/voice/20261212.amr");
    EXPECT_TRUE(request.body.empty());
}

TEST_F(WQBaiscApiDownloadTest, WithoutAnnouncedLengthProgressIsReportedAfterEachChunkAsUnknown) {
    const std::vector<double> progress = download(true);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(saved(), amr);
    ASSERT_GE(progress.size(), 2u) << "a report per chunk";
    EXPECT_TRUE(std::all_of(progress.begin(), progress.end(), [](double f) { return std::isnan(f); }));
}

TEST_F(WQBaiscApiDownloadTest, AFailedDownloadKeepsTheOldFile) {
    const std::string before = saved();
    support::ScriptedReply missing;
    missing.status = 404;
    missing.contentType = "text/html";
    missing.body = "<html>404</html>";
    server.reply("20261212.amr", missing);

    api().downloadFileByUrl("/upload/voice/20261212.amr", savedPath, onSuccess(), onFailure(), nullptr);
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().kind, ApiError::Kind::BadStatus);
    EXPECT_EQ(errors.front().status, 404);
    EXPECT_EQ(saved(), before);
}

} // namespace
