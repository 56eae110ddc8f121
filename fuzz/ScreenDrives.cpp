/*
 * Holds two fixed lists of screen drives, each a name, a shell script and an optional start
 * function. gatewayDrives and blockDrives expose them as spans without copying. runDrive runs a
 * drive against a FuzzApplication and aborts the process when the drive caused no request on its
 * reply server. Drives are meant to run from the home screen of a signed-in user, as the header's
 * comment describes.
 */
#include "ScreenDrives.h"

#include "FuzzApplication.h"
#include "common/WQBaiscApi.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

namespace {

// The silent sign-in of the launch, which no screen starts.
void signInSilently(FuzzApplication&) {
    // Both callbacks ignore their results: the drive only needs the request to go out, and the
    // reply is read elsewhere.
    WQBaiscApi::sharedInstance().updateByMobile(
        "13800000000", "secret", [](const kit::Json&) {}, [](const ApiError&) {});
}

// Scripts are newline-separated shell commands; "open" names a screen and may carry a JSON
// argument, then "type" and "tap" act on labelled fields and buttons. Several drives open a screen
// and then tap a button so that the request comes from the action, not only from the screen
// showing.
constexpr std::array kGatewayDrives{
    // Account and binding.
    ScreenDrive{"number check", "open VerifyMobileVC\ntype \"请输入手机号\" 13800000001\ntap \"下一步\"\n"},
    ScreenDrive{"sign-in", "open Login2VC\ntype \"请输入手机号\" 13800000001\ntype \"请输入密码\" secret\n"
                           "tap \"登录\"\n"},
    ScreenDrive{"verification code", "open RegisterVC {\"phone\": \"13800000001\"}\ntap \"发送验证码\"\n"},
    ScreenDrive{"registration", "open RegisterVC {\"phone\": \"13800000001\"}\ntype \"请输入验证码\" 1234\n"
                                "type \"请设置密码\" secret\ntap \"注册\"\n"},
    ScreenDrive{"password reset", "open RestPasswordVC {\"mobile\": \"13800000001\"}\ntype \"验证码\" 1234\n"
                                  "type \"密码\" abc\ntype \"再次输入密码\" abc\ntap \"确定\"\n"},
    ScreenDrive{"scanned serial", "open ScanResultVC {\"sn\": \"SN-9\"}\ntap \"确定\"\n"},
    ScreenDrive{"child's profile", "open PersonVC\n"},
    ScreenDrive{"family members", "open familyVC\n"},
    ScreenDrive{"invitation code", "open AddNewPartner\n"},
    // Position.
    ScreenDrive{"day track", "open LocationHistoryVC\n"},
    ScreenDrive{"location mode", "open LocationModelVC\n"},
    ScreenDrive{"location mode change", "open LocationModelVC\ntap \"追踪模式\"\n"},
    ScreenDrive{"safe areas", "open SafeAreaVC\n"},
    // Settings.
    ScreenDrive{"settings hub", "open SettingVC\n"},
    ScreenDrive{"alarms", "open AlarmTwoVC\n"},
    ScreenDrive{"alarm deletion", "open EditAlarmVC {\"info\": {\"settingid\": \"3\", \"settingcontent\": "
                                  "\"063011213141516171_闹钟\", \"settinginvalid\": \"1\"}}\ntap \"删除\"\n"},
    ScreenDrive{"phone book", "open ContactVC\n"},
    ScreenDrive{"phone-book entry", "open EditContactVC {\"watchid\": \"3\", \"name\": \"奶奶\", \"phone\": "
                                    "\"13800000003\"}\ntap \"保存\"\n"},
    ScreenDrive{"family numbers", "open FamliyNumberVC\n"},
    ScreenDrive{"volume", "open OtherFunctionVC\n"},
    // Growth and discovery.
    ScreenDrive{"red flowers", "open RedListVC\n"},
    ScreenDrive{"target history", "open TargetListVC\n"},
    ScreenDrive{"target detail", "open TargetDetailVC {\"ids\": \"5\"}\n"},
    ScreenDrive{"service chat", "open ServerVC\n"},
    ScreenDrive{"album", "open AlbumVC\n"},
    ScreenDrive{"handbook", "open DictionaryVC\n"},
    ScreenDrive{"interaction feed", "open GrowthInteraVC\n"},
};

// The first drive has an empty script and works only through its start function; "step count" and
// "settings hub" run the same script.
constexpr std::array kBlockDrives{
    ScreenDrive{"silent sign-in", "", signInSilently},
    ScreenDrive{"position", "open Location2VC\n"},
    ScreenDrive{"step count", "open SettingVC\n"},
    ScreenDrive{"switches", "open SystemVC\n"},
    ScreenDrive{"quiet times", "open ContextualVC\n"},
    ScreenDrive{"find the watch", "open OtherFunctionVC\ntap \"寻找手表\"\n"},
};

} // namespace

std::span<const ScreenDrive> gatewayDrives() {
    return kGatewayDrives;
}

std::span<const ScreenDrive> blockDrives() {
    return kBlockDrives;
}

void runDrive(FuzzApplication& application, const ScreenDrive& drive) {
    // The count is taken before the start function runs, so requests sent by the function count
    // toward the drive.
    const std::size_t before = application.server().requestCount();
    if (drive.start)
        drive.start(application);
    application.run(drive.script);
    // A drive whose count did not change ends the run here, naming the drive on stderr.
    if (application.server().requestCount() == before) {
        std::fprintf(stderr, "fuzzing: the drive \"%s\" sent no request\n", drive.name);
        std::abort();
    }
}

} // namespace fuzzing
