/*
 * Runs binding by invitation code. viewDidLoad lays the code field and the next button on the
 * backdrop, and PresLogin posts the code. ReturnInfo appends the watch the reply names to the
 * stored list and opens the relationship wheel. PressDone sends the chosen relationship for the
 * last stored watch, and ReturnInfoFive stores the result and goes home. The last entry of the
 * stored list links the two requests.
 */
#include "account/AddWatchOneVC.h"

#include "account/BackdropFormLook.h"
#include "account/RelationshipUpdate.h"
#include "account/Relationships.h"
#include "account/StoredWatchList.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"

// The field holds this screen as a raw delegate, so the link is cut before the screen goes while
// the field may still exist.
AddWatchOneVC::~AddWatchOneVC() {
    if (account)
        account->setDelegate(nullptr);
}

void AddWatchOneVC::viewDidLoad() {
    BackdropFormLook::prepare(*this);
    kit::View& root = *view();
    // s is the backdrop layout's top offset; every y below is measured from it.
    const double s = BackdropFormLook::top();
    BackdropFormLook::title(root, "邀请验证", kit::Color::white());
    BackdropFormLook::backButton(root, screenAction(*this, &AddWatchOneVC::PressBack));
    BackdropFormLook::logo(root);
    BackdropFormLook::strip(root, s + 150);
    const kit::Rect icon{13, s + 162, 21, 21};
    FuncPublic::InstanceImageView("icon_code", "", "png", icon, icon, root, 0);
    account =
        BackdropFormLook::field(root, {48, s + 150, 270, 45}, "请输入邀请码", kit::Color::rgb(255, 152, 107));
    account->setKeyboardType(kit::KeyboardType::PhonePad);
    account->setDelegate(this);
    BackdropFormLook::finalButton(root, {15, s + 210, 290, 42}, "下一步",
                                  screenAction(*this, &AddWatchOneVC::PresLogin));
    buildFooter(root);
}

void AddWatchOneVC::buildFooter(kit::View& root) {
    const double width = root.bounds().width;
    // The footer sits 70 above the view's bottom, shifted by the same top offset. For example,
    // height 504 with top 0 gives y 434.
    const kit::Rect frame{0, root.bounds().height - 70 + BackdropFormLook::top(), width, 50};
    auto strip = std::make_shared<kit::View>(frame);
    strip->setBackgroundColor(kit::Color::white());
    strip->setAlpha(0.3);
    root.addSubview(strip);
    // The translucent strip and a clear holder share one frame, so the warning icon and text sit
    // above the strip at full opacity instead of fading with it.
    auto holder = std::make_shared<kit::View>(frame);
    holder->setBackgroundColor(kit::Color::clear());
    root.addSubview(holder);
    const kit::Rect warning{5, 11, 28, 28};
    FuncPublic::InstanceImageView("img_warning", "", "png", warning, warning, *holder, 0);
    const kit::Rect text{40, 5, 255, 40};
    FuncPublic::InstanceLabel("请向手表管理员获取邀请码进行注册或绑定该设备", text, text, "Arial", 105, 201,
                              236, 13, *holder, 0, 0, 2);
}

void AddWatchOneVC::PresLogin(kit::Control& /*sender*/) {
    // Editing ends first, so the field's text is final and the keyboard is hidden.
    view()->endEditing(true);
    // When Validate returns false, no request is sent.
    if (!FuncPublic::Validate(account->text(), 3, "邀请码", *this))
        return;
    kit::Json parameters = {
        {"userid", RecordStore::userField("userid")},
        {"iCode", account->text()},
    };
    SGGateway::defaultGateway().gateway(*this, &AddWatchOneVC::ReturnInfo, kit::Json::object(),
                                        std::move(parameters), "UserAction_iCodeUserWatch.action", "POST");
}

void AddWatchOneVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // A reply that is not an object gives a null watch, which then fails the watchid check.
    const kit::Json watch = reply.is_object() ? reply.value("obj", kit::Json()) : kit::Json();
    // Only a watch the reply names by its id becomes a record.
    if (!ApiReply::isOne(reply) || FuncPublic::IsNull(watch, "watchid").empty()) {
        ReplyNotice::show(reply, *this);
        return;
    }
    SetPickerViewParam(1, Relationships::choices());
    ReloadPickerView();
    ShowPickerView();
    // The record is stored as usertype 2 with an empty relationship, which PressDone's update
    // supplies.
    StoredWatchList::append({{"badynick", FuncPublic::IsNull(watch, "badynick")},
                             {"relationship", ""},
                             {"watchphonenumber", FuncPublic::IsNull(watch, "watchphonenumber")},
                             {"usertype", "2"},
                             {"sn", FuncPublic::IsNull(watch, "sn")},
                             {"watchid", FuncPublic::IsNull(watch, "watchid")},
                             {"badyicon", FuncPublic::IsNull(watch, "badyicon")}});
}

void AddWatchOneVC::PressDone() {
    // The last stored watch is taken as the one ReturnInfo appended. With no stored watches, a
    // null record is sent.
    const auto watches = RecordStore::storedWatches();
    RelationshipUpdate::send(*this, &AddWatchOneVC::ReturnInfoFive,
                             watches.empty() ? kit::Json() : watches.back(), GetPickerViewInfo());
}

void AddWatchOneVC::ReturnInfoFive(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // On failure the notice is shown and the wheel stays, so another choice can be sent.
    if (!RelationshipUpdate::store(reply, obj)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    FuncPublic::ShowHUD("添加成功", *this);
    returnHomeLater(&AddWatchOneVC::GoHome);
}

void AddWatchOneVC::GoHome() {
    gotoRoot();
}

void AddWatchOneVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

// The return key only hides the keyboard; the code is sent by the button.
bool AddWatchOneVC::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}
