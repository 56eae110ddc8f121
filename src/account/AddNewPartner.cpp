/*
 * Runs the invitation screen. Each appearance rebuilds the bar and, until a code is held, asks the
 * server for one. ReturnInfo keeps the first good code and shows it with a send button. PresLogin
 * opens the text composer with that code, with this screen as the composer's delegate. yanText is
 * the state these steps share, empty until a code arrives.
 */
#include "account/AddNewPartner.h"

#include "account/BarScreenLook.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/StoreKey.h"
#include "kit/Label.h"
#include "platform/MessageComposeViewController.h"

void AddNewPartner::viewDidLoad() {
    BarScreenLook::prepare(*this, kit::Color::rgb(249, 249, 249));
}

void AddNewPartner::viewWillAppear(bool /*animated*/) {
    BarScreenLook::buildBar(*this, "发送邀请", &AddNewPartner::PressBack);
    // Once a code is held, later appearances send no request, so the code shown stays fixed.
    if (yanText)
        return;
    // The watch id is read from the stored current-watch record; an empty value is still sent.
    kit::Json parameters = {
        {"userid", RecordStore::userField("userid")},
        {"watchid", FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "watchid")},
    };
    // The context is an empty object because the reply uses nothing of what was sent.
    SGGateway::defaultGateway().gateway(*this, &AddNewPartner::ReturnInfo, kit::Json::object(),
                                        std::move(parameters), "UserAction_addICode.action", "POST");
}

void AddNewPartner::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    const std::string code = FuncPublic::IsNull(reply, "obj");
    // A reply counts only when its flag is one and obj holds a non-empty code. Otherwise the
    // reply's notice is shown and nothing is kept.
    if (!ApiReply::isOne(reply) || code.empty()) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // A second request sent before the first answered brings nothing more.
    if (yanText)
        return;
    yanText = code;
    showCode();
}

void AddNewPartner::showCode() {
    kit::View& root = *view();
    const kit::Rect codeFrame{15, 20, 290, 42};
    auto codeLabel = FuncPublic::InstanceLabel("邀请码:" + *yanText, codeFrame, codeFrame, "Arial", 255, 255,
                                               255, 14, root, 0, 0, 1);
    codeLabel->setBackgroundColor(kit::Color::rgb(0, 138, 201));
    const kit::Rect textFrame{15, 80, 290, 56};
    FuncPublic::InstanceLabel(
        "对方在朗禾伴应用中输入邀请码完成验证后，就能看到宝贝和互动圈中得照片及最新动态了！", textFrame,
        textFrame, "Arial", 55, 55, 55, 13, root, 0, 0, 2);
    auto button =
        BarScreenLook::wideButton(root, {15, 160, 290, 42}, "通过短信邀请", kit::Color::rgb(11, 200, 240),
                                  screenAction(*this, &AddNewPartner::PresLogin));
    button->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 18));
    button->setCornerRadius(6);
}

void AddNewPartner::PresLogin(kit::Control& /*sender*/) {
    // The guard keeps a message from being composed without a code.
    if (!yanText)
        return;
    auto composer = std::make_shared<platform::MessageComposeViewController>();
    // shared_from_this requires that this screen is owned by a shared_ptr.
    composer->setMessageComposeDelegate(std::static_pointer_cast<AddNewPartner>(shared_from_this()));
    composer->setBody("朗禾伴邀请码: " + *yanText);
    presentViewController(composer, true);
}

void AddNewPartner::messageComposeViewController(platform::MessageComposeViewController& controller,
                                                 platform::MessageComposeResult result) {
    if (result == platform::MessageComposeResult::Sent)
        FuncPublic::ShowHUD("短信发送成功", *this);
    // The composer is dismissed on every result; only Sent shows the notice.
    controller.dismissViewController(true);
}

void AddNewPartner::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
