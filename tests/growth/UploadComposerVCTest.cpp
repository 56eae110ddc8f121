#include "common/ActivitySpinner.h"
#include "common/AppSettings.h"
#include "common/NetworkAlertThrottle.h"
#include "common/PickerDelegate.h"
#include "growth/TakeAlbumVC.h"
#include "growth/TakePicVC.h"
#include "kit/ActivityIndicator.h"
#include "kit/Label.h"
#include "kit/TextView.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "support/CapturedStderr.h"
#include "support/ScreenServerTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;

kit::ImagePtr picture(int width, int height) {
    return std::make_shared<kit::Image>(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200));
}

class UploadComposerVCTest : public support::ScreenServerTest {
protected:
    UploadComposerVCTest() {
        kit::Runtime::current().singleton<AppSettings>().uploadServerUrl = server.root() + "/upload/";
        storeSignedIn({{{"watchid", "w1"}}});
    }

    template <class Screen> std::shared_ptr<Screen> open() {
        auto screen = show(std::make_shared<Screen>());
        composer = screen;
        return screen;
    }
    void write(const std::string& text) {
        composer->textView().becomeFirstResponder();
        composer->textView().type(text);
        composer->textView().resignFirstResponder();
    }
    void publish() {
        kit::Button unused;
        composer->PressPublic(unused);
    }
    static std::vector<std::string> alertMessages() {
        std::vector<std::string> messages;
        for (const auto& dialog : platform::AlertPresenter::shared().visible())
            if (auto alert = std::dynamic_pointer_cast<platform::AlertView>(dialog))
                messages.push_back(alert->title() + "|" + alert->message());
        return messages;
    }
    static bool spinning() {
        const auto& spinner = ActivitySpinner::shared().current();
        return spinner && spinner->isAnimating();
    }

    std::shared_ptr<UploadComposerVC> composer;
};

TEST_F(UploadComposerVCTest, APostArrivesAsPartsInOrderWithItsPhotos) {
    open<TakePicVC>();
    write("宝贝第一天");
    composer->GetImage(picture(40, 30));
    composer->GetImage(picture(30, 40));
    publish();
    settle();
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/upload/InteractionAction_addInteraction.action");
    EXPECT_EQ(request.header("Content-Type"), "multipart/form-data; boundary=------------0x0x0x0x0x0x0x0x");
    ASSERT_EQ(request.parts.size(), 4u);
    EXPECT_EQ(request.parts[0].name, "content");
    EXPECT_EQ(request.parts[0].data, "宝贝第一天");
    EXPECT_EQ(request.parts[1].name, "userid");
    EXPECT_EQ(request.parts[1].data, "u1");
    for (int i = 0; i < 2; ++i) {
        const auto& part = request.parts[2 + i];
        EXPECT_EQ(part.name, "image" + std::to_string(i + 1));
        EXPECT_EQ(part.filename, "image" + std::to_string(i + 1) + ".jpg");
        EXPECT_EQ(part.contentType, "image/jpeg");
        EXPECT_TRUE(part.data.starts_with("\xFF\xD8")) << "JPEG data";
    }
}

TEST_F(UploadComposerVCTest, AnAlbumGroupSendsItsDescriptionUnderTheSpinnerWhichStops) {
    open<TakeAlbumVC>();
    server.reply("uploadPhotos.action", ScriptedReply::json(R"({"success":0,"msg":"相册已满"})"));
    write("春游");
    composer->GetImage(picture(10, 10));
    publish();
    EXPECT_TRUE(spinning());
    settle();
    EXPECT_FALSE(spinning());
    const auto request = server.lastRequest();
    EXPECT_EQ(request.action, "uploadPhotos.action");
    ASSERT_EQ(request.parts.size(), 3u);
    EXPECT_EQ(request.parts[0].name, "photosdesc");
    EXPECT_EQ(request.parts[0].data, "春游");
    EXPECT_EQ(noticeTexts(*composer->view()), std::vector<std::string>{"相册已满"});
    EXPECT_EQ(composer->photoCount(), 1);
    EXPECT_EQ(composer->textView().text(), "春游");
}

TEST_F(UploadComposerVCTest, SuccessAlertsAndReturnsToThePreviousScreen) {
    open<TakePicVC>();
    server.reply("InteractionAction_addInteraction.action",
                 ScriptedReply::json(R"({"success":1,"msg":"ok"})"));
    write("x");
    publish();
    settle();
    ASSERT_EQ(alertMessages(), std::vector<std::string>{"|发布成功"});
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    advance(1);
    EXPECT_EQ(nav->topViewController(), homeScreen);
}

TEST_F(UploadComposerVCTest, AnEmptyFieldSendsNothingThoughThePromptShows) {
    open<TakeAlbumVC>();
    EXPECT_EQ(composer->textView().placeholder(), "相册描述...");
    composer->textView().becomeFirstResponder();
    composer->textView().resignFirstResponder();
    EXPECT_EQ(composer->textView().text(), "");
    publish();
    runPending();
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"|内容不能为空哦..."});
    EXPECT_FALSE(spinning());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UploadComposerVCTest, FailuresShowTheGatewaysAlertsKeepTextAndPhotosAndLetTheNextTapSend) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool signedIn;
        bool serverSet;
        std::string alert;
        std::size_t requests;
    };
    ScriptedReply html = ScriptedReply::json("<html>busy</html>");
    html.contentType = "text/html";
    const std::string network = "网络不可用|无法与服务器通讯，请连接到移动数据网络或者WIFI";
    // An answer outside 2xx is no verdict, whatever its body says; one cut at the client's limit can
    // not be read.
    auto withStatus = [](int status) {
        ScriptedReply reply = ScriptedReply::json(R"({"success":1,"msg":"ok"})");
        reply.status = status;
        return reply;
    };
    ScriptedReply huge = ScriptedReply::json(R"({"success":1,"msg":")" + std::string(9 << 20, 'x') + "\"}");
    huge.chunked = true;
    const std::vector<Case> cases = {
        {"not JSON", html, true, true, "|没有数据!", 1},
        {"500", withStatus(500), true, true, "|没有数据!", 1},
        {"404", withStatus(404), true, true, "|没有数据!", 1},
        {"302", withStatus(302), true, true, "|没有数据!", 1},
        {"too large", huge, true, true, "|没有数据!", 1},
        {"closed before any reply", ScriptedReply::droppedConnection(), true, true, network, 1},
        {"no user", ScriptedReply::json("{}"), false, true, network, 0},
        {"no upload server", ScriptedReply::json("{}"), true, false, network, 0},
    };
    auto dismissAlerts = [] {
        while (!platform::AlertPresenter::shared().visible().empty())
            platform::AlertPresenter::shared().pressButton("确定");
        NetworkAlertThrottle::shared().OnceOk();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("uploadPhotos.action", c.reply);
        if (!c.signedIn)
            FuncPublic::SaveDictionary(kit::Json::object(), StoreKey::kUser);
        if (!c.serverSet)
            kit::Runtime::current().singleton<AppSettings>().uploadServerUrl.clear();
        keepAConnectionAlive();
        const std::size_t before = server.requestCount();
        open<TakeAlbumVC>();
        write("desc");
        composer->GetImage(picture(8, 8));
        publish();
        settle();
        EXPECT_EQ(alertMessages(), std::vector<std::string>{c.alert});
        EXPECT_EQ(server.requestCount() - before, c.requests);
        EXPECT_FALSE(spinning());
        EXPECT_EQ(composer->textView().text(), "desc");
        EXPECT_EQ(composer->photoCount(), 1);
        if (c.reply.dropsConnection) {
            EXPECT_GT(server.requests().back().connectionUse, 1u) << "on a kept-alive connection";
        }
        dismissAlerts();
        publish();
        settle();
        EXPECT_EQ(server.requestCount() - before, 2 * c.requests) << "the next tap sends it again";
        dismissAlerts();
        storeSignedIn({{{"watchid", "w1"}}});
    }
}

TEST_F(UploadComposerVCTest, TheLogShowsNeitherTheServersUserNorSecretsOfAReplyThatIsNoJson) {
    kit::Runtime::current().singleton<AppSettings>().uploadServerUrl =
        "http://admin:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/upload/";
    ScriptedReply form = ScriptedReply::json("password=s3cret&iCode=K4711Q");
    form.contentType = "text/plain";
    server.reply("InteractionAction_addInteraction.action", form);
    open<TakePicVC>();
    write("x");
    support::captureStderr();
    publish();
    settle();
    const std::string log = support::capturedStderr();
    EXPECT_NE(log.find("http://***@127.0.0.1:"), std::string::npos) << log;
    for (const char* secret : {"hunter2", "s3cret", "K4711Q"})
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"|没有数据!"});
}

TEST_F(UploadComposerVCTest, NoAnswerWithinSixtySecondsIsTheNetworkAlertAndSendIsIdleMeanwhile) {
    server.reply("InteractionAction_addInteraction.action", ScriptedReply::silence());
    open<TakePicVC>();
    write("x");
    publish();
    ASSERT_TRUE(server.waitForRequests(1));
    publish();
    EXPECT_TRUE(composer->isSending());
    advance(59);
    EXPECT_TRUE(alertMessages().empty());
    advance(2);
    EXPECT_EQ(alertMessages(),
              std::vector<std::string>{"网络不可用|无法与服务器通讯，请连接到移动数据网络或者WIFI"});
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(composer->textView().text(), "x");
}

TEST_F(UploadComposerVCTest, ASeventhPhotoIsRefused) {
    open<TakePicVC>();
    for (int i = 0; i < 7; ++i)
        composer->GetImage(picture(12, 12));
    composer->GetImage(picture(0, 12));
    EXPECT_EQ(composer->photoCount(), 6);
    EXPECT_EQ(noticeTexts(*composer->view()), std::vector<std::string>{"一次最多只能上传6张照片哦..."});
}

TEST_F(UploadComposerVCTest, TheAddSheetOpensThePickerButCancelDoesNot) {
    open<TakePicVC>();
    kit::Button unused;
    composer->PressMore(unused);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("取消"));
    runPending();
    EXPECT_EQ(composer->presentedViewController(), nullptr);
    composer->PressMore(unused);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("从手机相册选择"));
    advance(1);
    EXPECT_EQ(composer->presentedViewController(), PickerDelegate::SharedInstance().m_picker);
    ASSERT_TRUE(PickerDelegate::SharedInstance().m_picker->pickImage(picture(20, 20)));
    advance(1);
    EXPECT_EQ(composer->photoCount(), 1);
}

TEST_F(UploadComposerVCTest, TheFieldStopsAt140UnitsTypedOrPasted) {
    open<TakePicVC>();
    kit::TextView& field = composer->textView();
    field.becomeFirstResponder();
    field.type(std::string(139, 'a'));
    EXPECT_EQ(composer->counter().text(), "139/140");
    EXPECT_TRUE(field.type("b"));
    EXPECT_FALSE(field.type("c"));
    EXPECT_EQ(composer->counter().text(), "140/140");
    EXPECT_TRUE(field.deleteBackward());
    EXPECT_TRUE(field.deleteBackward());
    EXPECT_EQ(composer->counter().text(), "138/140");
    // Two units are left: one emoji of two units fits, the next would split.
    field.insertText("😀😀");
    EXPECT_EQ(field.text(), std::string(138, 'a') + "😀");
    EXPECT_EQ(composer->counter().text(), "140/140");
    EXPECT_TRUE(field.deleteBackward());
    field.insertText("好😀");
    EXPECT_EQ(field.text(), std::string(138, 'a') + "好");
    EXPECT_EQ(composer->counter().text(), "139/140");
}

} // namespace
