/*
 * Shows the text handed over under "sn" and checks it with the server when 确定 is pressed. A
 * validated text leads to a second request that binds the watch to the stored user id. A bind
 * reply that carries an "obj" with a serial is appended to the stored watch list, and an alert
 * leads on to the child's details. A validate reply whose message is exactly kHasAdministrator
 * leads through another alert to AddWatchOneVC. Any other reply is handed to ReplyNotice.
 * alertView tells the two alerts apart by their tags.
 */
#include "account/ScanResultVC.h"

#include "account/AddBabyInfoTwoVC.h"
#include "account/AddWatchOneVC.h"
#include "account/BarScreenLook.h"
#include "account/StoredWatchList.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

namespace {

// The validate reply's message is compared with this text as a whole string, so any other wording
// falls through to the generic notice.
constexpr const char* kHasAdministrator = "该设备已激活";

} // namespace

void ScanResultVC::setHandOver(const kit::Json& values) {
    // No image is handed over, so InitView gets nullptr for the picture.
    InitView(FuncPublic::IsNull(values, "sn"), nullptr);
}

void ScanResultVC::viewDidLoad() {
    BarScreenLook::prepare(*this, kit::Color::rgb(249, 249, 249));
}

void ScanResultVC::viewWillAppear(bool /*animated*/) {
    BarScreenLook::buildBar(*this, "扫描结果", &ScanResultVC::PressBack);
}

void ScanResultVC::viewDidAppear(bool /*animated*/) {
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
}

void ScanResultVC::PressDone() {
    action();
}

void ScanResultVC::InitView(const std::string& text, const kit::ImagePtr& image) {
    kit::View& root = *view();
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{135, 30, 50, 50});
    picture->setImage(image);
    root.addSubview(picture);
    // Both server requests send sn, so the text on the label is the text that is checked and
    // bound.
    sn = text;
    auto label = std::make_shared<kit::Label>(kit::Rect{10, 100, 300, 38}, sn);
    FuncPublic::ChangeLable(*label, "Arial", 1, 1, 1, 16);
    label->setBackgroundColor(kit::Color::rgb(129, 129, 129));
    label->setTextAlignment(kit::TextAlignment::Center);
    root.addSubview(label);
    BarScreenLook::wideButton(root, {20, 155, 280, 42}, "确定", kit::Color::rgb(49, 155, 194),
                              screenAction(*this, &ScanResultVC::PressConform));
}

void ScanResultVC::PressConform(kit::Control& /*sender*/) {
    // The reply comes back to ReturnInfo, which decides between binding, the administrator alert
    // and a notice.
    SGGateway::defaultGateway().gateway(*this, &ScanResultVC::ReturnInfo, kit::Json::object(), {{"sn", sn}},
                                        "UserAction_validateSn.action", "POST");
}

void ScanResultVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (ApiReply::isOne(reply)) {
        // The bind pairs the signed-in user's stored id with the scanned text, which is sent as
        // "watchid".
        kit::Json parameters = {
            {"userid", RecordStore::userField("userid")},
            {"watchid", sn},
        };
        SGGateway::defaultGateway().gateway(*this, &ScanResultVC::ReturnInfoFive, kit::Json::object(),
                                            std::move(parameters), "UserAction_bindUserWatch.action", "POST");
    } else if (ApiReply::message(reply) == kHasAdministrator) {
        showAlert(
            "当前手表已被绑定，我们已向手表管理发送通知，请向手表管理员获取邀请码进行注册或绑定该设备。",
            kHasAdministratorAlertTag);
    } else {
        ReplyNotice::show(reply, *this);
    }
}

void ScanResultVC::ReturnInfoFive(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // value() is called only on an object reply; any other reply gives a null watch, and then the
    // serial test below sends it to the notice.
    const kit::Json watch = reply.is_object() ? reply.value("obj", kit::Json()) : kit::Json();
    // Only a bound watch that has a serial becomes a record.
    if (!ApiReply::isOne(reply) || FuncPublic::IsNull(watch, "sn").empty()) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // The scanned text is kept as "watchid" and the server's serial separately as "sn". The
    // nickname starts as 宝贝, and usertype "1" is the administrator role that familyVC checks.
    StoredWatchList::append({{"badynick", "宝贝"},
                             {"relationship", ""},
                             {"watchphonenumber", FuncPublic::IsNull(watch, "watchphonenumber")},
                             {"usertype", "1"},
                             {"sn", FuncPublic::IsNull(watch, "sn")},
                             {"watchid", sn}});
    showAlert("注册成功,去完善宝贝资料", kBoundAlertTag);
}

void ScanResultVC::showAlert(const std::string& message, int tag) {
    // The screen is passed as the alert's delegate through shared_from_this, so it must already be
    // owned by a shared_ptr when an alert is shown.
    auto alert = std::make_shared<platform::AlertView>(
        "", message, std::static_pointer_cast<ScanResultVC>(shared_from_this()),
        std::optional<std::string>("确定"));
    alert->setTag(tag);
    alert->show();
}

void ScanResultVC::alertView(platform::AlertView& alertView, int /*buttonIndex*/) {
    // The button index is ignored: each alert has only 确定, and dismissing it goes on to the screen
    // that its tag picks.
    if (alertView.tag() == kHasAdministratorAlertTag)
        FuncPublic::PushAnimation(*this, std::make_shared<AddWatchOneVC>());
    else if (alertView.tag() == kBoundAlertTag)
        FuncPublic::PushAnimation(*this, std::make_shared<AddBabyInfoTwoVC>());
}

void ScanResultVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
