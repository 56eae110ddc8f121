#include "app/WatchApp.h"
#include "kit/Runtime.h"
#include "platform/QRCodeGenerator.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using support::ScriptedReply;

// The roads that end on the home screen, driven from the shell through the whole application: the stack
// the parent is left with, and what the server was asked on the way.
class ReturnHomeShellTest : public ::testing::Test {
protected:
    ReturnHomeShellTest() {
        storeSignedIn();
        kit::Runtime before({home.path(), true});
        const auto png = platform::QRCodeGenerator::qrImageForString("W-9", 200)->encodePng();
        std::ofstream(code, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // A signed-in user with two watches; the first is current.
    void storeSignedIn() {
        kit::Runtime before({home.path(), true});
        const kit::Json first{{"sn", "SN1"}, {"watchid", "1"}, {"badynick", "豆豆"}, {"usertype", "1"}};
        const kit::Json second{{"sn", "SN2"}, {"watchid", "2"}, {"badynick", "乙"}, {"usertype", "1"}};
        before.userDefaults().set("user", {{"userid", "7"}, {"mobilenumber", "13800000000"}});
        before.userDefaults().set("userWatchs0", first);
        before.userDefaults().set("copy_userWatchs0", first);
        before.userDefaults().set("copy_userWatchs1", second);
        before.userDefaults().set("watchCount", "2");
    }

    // Runs the script after the launch and gives what the shell printed.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        const int status = WatchApp::main(
            {"--home", home.path().string(), "--virtual-clock", "--api", server.root() + "/vlo2/"}, "/unused",
            in, out, err);
        EXPECT_EQ(status, 0) << err.str();
        return out.str();
    }

    // The last stack `show` printed.
    static std::string lastStack(const std::string& printed) {
        const auto start = printed.rfind("stack:");
        if (start == std::string::npos)
            return "(no stack shown)";
        return printed.substr(start, printed.find('\n', start) - start);
    }

    support::TemporaryHome home;
    support::TestApiServer server;
    const std::string code = (home.path() / "code.png").string();
    // The older binding flow up to its scan result, the text read confirmed.
    const std::string scanned = "open AddWatchTwoVC\ntap \"开始扫描二维码\"\nwait 1\nscan " + code +
                                "\nwait 1\ntap \"确定\"\nwait 1\nalert 确定\nwait 1\n";
};

TEST_F(ReturnHomeShellTest, TheOlderBindingFlowEndsOnTheHomeScreenAlone) {
    server.reply("UserAction_bindUserWatch.action",
                 ScriptedReply::json(R"({"success":1,"msg":"绑定成功","obj":{"sn":"SN-9"}})"));
    server.reply("UserAction_updateUserInfo.action",
                 ScriptedReply::json(R"({"success":1,"msg":"保存成功","obj":"/i/9.jpg"})"));
    const std::string printed =
        run(scanned + "type \"宝贝昵称\" 小明\ntap #2192\ndate 2015-06-01\ntap \"完成\"\n"
                      "tap #2193\ntap \"妈妈\"\ntap \"完成\"\ntap \"完  成\"\nwait 2\nshow\n"
                      "tap \"确定\"\nwait 1\ndefaults watchCount\n");
    EXPECT_EQ(lastStack(printed), "stack: RootMessageViewVC") << printed;
    EXPECT_NE(printed.find("error: nothing on screen shows \"确定\""), std::string::npos)
        << "the scan result's button is gone with its screen:\n"
        << printed;
    EXPECT_EQ(server.requestsFor("UserAction_bindUserWatch.action").size(), 1u);
    EXPECT_EQ(server.requestsFor("UserAction_updateUserInfo.action").size(), 1u);
    EXPECT_NE(printed.find("\n\"3\"\n"), std::string::npos) << printed;
}

TEST_F(ReturnHomeShellTest, TheInvitationCodeEndsOnTheHomeScreenAlone) {
    server.reply("UserAction_validateSn.action",
                 ScriptedReply::json(R"({"success":false,"msg":"该设备已激活"})"));
    server.reply("UserAction_iCodeUserWatch.action",
                 ScriptedReply::json(R"({"success":1,"obj":{"sn":"SN-5","watchid":5,"badynick":"小红"}})"));
    server.reply("UserAction_updateRelationship.action", ScriptedReply::json(R"({"success":1,"msg":"好"})"));
    const std::string printed =
        run(scanned +
            "type \"请输入邀请码\" 1234\ntap \"下一步\"\nwait 1\ntap \"妈妈\"\ntap \"完成\"\nwait 2\nshow\n");
    EXPECT_EQ(lastStack(printed), "stack: RootMessageViewVC") << printed;
    EXPECT_EQ(server.requestsFor("UserAction_iCodeUserWatch.action").size(), 1u);
    EXPECT_EQ(server.requestsFor("UserAction_updateRelationship.action").size(), 1u);
}

// The other screens that post "GotoRoot" on their way home, reached from the settings tab as a parent would.
TEST_F(ReturnHomeShellTest, LeavingAWatchAndSigningOutEndOnTheHomeScreen) {
    const std::pair<std::string, std::string> roads[] = {
        {"tap \"设置\"\nwait 1\ntap \"豆豆\"\nwait 1\ntap \"解除绑定\"\nwait 1\nshow\n",
         "stack: RootMessageViewVC"},
        // With nobody signed in the home screen goes on to the welcome screen.
        {"tap \"设置\"\nwait 1\ntap \"系统设置\"\nwait 1\ntap \"退出登录\"\nwait 1\nshow\n",
         "stack: RootMessageViewVC > VerifyMobileVC"},
    };
    for (const auto& [script, stack] : roads) {
        SCOPED_TRACE(stack);
        storeSignedIn();
        const std::string printed = run(script);
        EXPECT_EQ(lastStack(printed), stack) << printed;
    }
}

} // namespace
