/*
 * Runs the child details form on the backdrop look: a round head picture with an invisible button
 * for choosing a new one, a nickname field, and birthday and relationship fields filled only from
 * the date and picker wheels. kind records which wheel was opened last, so PressDone knows which
 * field gets the result. PresLogin validates the three fields and sends them with the head picture
 * to "UserAction_updateUserInfo.action". It passes the watch and the sent values as context, which
 * ReturnInfoTwo receives back as obj. On a reply that isOne accepts, the stored watch list entries
 * are changed and the form goes home after the base form's delay.
 */
#include "account/ChildDetailsForm.h"

#include "account/BackdropFormLook.h"
#include "account/HeadImageChoice.h"
#include "account/HeadImagePayload.h"
#include "account/Relationships.h"
#include "account/StoredWatchList.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/StoreKey.h"

ChildDetailsForm::~ChildDetailsForm() {
    // The field keeps a delegate pointer to this form; clearing it stops callbacks into a form
    // that is being destroyed.
    if (account)
        account->setDelegate(nullptr);
}

std::shared_ptr<ChildDetailsForm> ChildDetailsForm::self() {
    // Requires the form to be owned by a shared_ptr; the head-picture helpers take it in that
    // form.
    return std::static_pointer_cast<ChildDetailsForm>(shared_from_this());
}

void ChildDetailsForm::viewDidLoad() {
    BackdropFormLook::prepare(*this);
    kit::View& root = *view();
    const double s = BackdropFormLook::top();
    BackdropFormLook::title(root, "填写资料", kit::Color::white());

    header = std::make_shared<kit::ImageView>(kit::Rect{123, s + 42, 74, 74});
    header->setImage(kit::Image::named("icon_avatar_boy"));
    header->setClipsToBounds(true);
    // A radius of 37 on a 74-point square clips the picture to a circle.
    header->setCornerRadius(37);
    root.addSubview(header);
    BackdropFormLook::invisibleButton(root, {123, s + 30, 74, 74}, kHeadImageButtonTag,
                                      screenAction(*this, &ChildDetailsForm::PressUpLoad));
    const kit::Rect caption{10, s + 120, 300, 30};
    FuncPublic::InstanceLabel("上传头像", caption, caption, "Arial", 255, 255, 255, 14, root, 1, 0, 1);

    for (const double y : {s + 150, s + 196, s + 242})
        BackdropFormLook::strip(root, y);
    const kit::Color black = kit::Color::rgb(1, 1, 1);
    account = BackdropFormLook::field(root, {20, s + 150, 270, 45}, "宝贝昵称", black);
    account->setDelegate(this);
    confirm = BackdropFormLook::field(root, {20, s + 196, 270, 45}, "宝贝生日", black);
    // Disabled so no keyboard opens; the invisible button laid over it opens the date wheel
    // instead.
    confirm->setEnabled(false);
    BackdropFormLook::invisibleButton(root, {20, s + 196, 270, 45}, kBirthdayButtonTag,
                                      screenAction(*this, &ChildDetailsForm::PressChooseborth));
    pass = BackdropFormLook::field(root, {20, s + 242, 270, 45}, "宝贝关系", black);
    pass->setEnabled(false);
    BackdropFormLook::invisibleButton(root, {48, s + 242, 270, 45}, kRelationshipButtonTag,
                                      screenAction(*this, &ChildDetailsForm::PresChoosen));
    BackdropFormLook::finalButton(root, {15, s + 312, 290, 42}, "完  成",
                                  screenAction(*this, &ChildDetailsForm::PresLogin));
}

void ChildDetailsForm::PressUpLoad() {
    HeadImageChoice::offer(*this, self());
}

void ChildDetailsForm::actionSheet(platform::ActionSheet& /*sheet*/, int buttonIndex) {
    HeadImageChoice::open(*this, self(), buttonIndex);
}

void ChildDetailsForm::GetImage(const kit::ImagePtr& image) {
    // A null image leaves the current picture in place.
    if (image)
        header->setImage(image);
}

void ChildDetailsForm::PressChooseborth(kit::Control& /*sender*/) {
    // Hides the keyboard and the other wheel first, so only the date wheel is on screen.
    HideAll();
    kind = 1;
    // An empty birthday opens the wheel at its default; otherwise the wheel opens on the date
    // already shown.
    if (confirm->text().empty())
        ShowDatePicker();
    else
        ShowDatePicker_NormalTwo(confirm->text());
}

void ChildDetailsForm::PresChoosen(kit::Control& /*sender*/) {
    SetPickerViewParam(1, Relationships::choices());
    ReloadPickerView();
    ShowPickerView(pass->text());
    kind = 2;
}

void ChildDetailsForm::PressDone() {
    HideAll();
    // kind 1 means the date wheel was opened last; any other value puts the picker's row into the
    // relationship field.
    if (kind == 1)
        confirm->setText(GetDateInfoTwo());
    else
        pass->setText(GetPickerViewInfo());
}

void ChildDetailsForm::HideAll() {
    account->resignFirstResponder();
    HideDatePicker();
    HidePickerView();
    if (myToolBar)
        myToolBar->setHidden(true);
}

void ChildDetailsForm::PresLogin(kit::Control& /*sender*/) {
    // Stops at the first field that Validate rejects, checking nickname, then birthday, then
    // relationship.
    if (!FuncPublic::Validate(account->text(), 3, "宝贝昵称", *this) ||
        !FuncPublic::Validate(confirm->text(), 3, "宝贝生日", *this) ||
        !FuncPublic::Validate(pass->text(), 3, "宝贝关系", *this))
        return;
    // Read once, so the request and the context stored for the reply name the same watch even if
    // the current watch changes before the reply arrives.
    const kit::Json watch = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
    const kit::ImagePtr image = header->image();
    kit::Json parameters = {
        {"userid", RecordStore::userField("userid")},
        {"watchid", FuncPublic::IsNull(watch, "watchid")},
        {"relationship", pass->text()},
        {"badynick", account->text()},
        {"babybirthday", confirm->text()},
        {"iconurl", image ? HeadImagePayload::text(*image) : std::string()},
    };
    // The reply stores what this request sent, for the watch it was sent for.
    kit::Json sent = {{"watch", watch},
                      {"relationship", pass->text()},
                      {"badynick", account->text()},
                      {"birthday", confirm->text()}};
    SGGateway::defaultGateway().gateway(*this, &ChildDetailsForm::ReturnInfoTwo, std::move(sent),
                                        std::move(parameters), "UserAction_updateUserInfo.action", "POST");
}

void ChildDetailsForm::ReturnInfoTwo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    ReplyNotice::show(reply, *this);
    // The notice shows for every reply, but the stored list changes only when isOne accepts it.
    if (!ApiReply::isOne(reply))
        return;
    // Values come from obj, which holds what was sent, not from the fields, which may have changed
    // since. Only the icon comes from the reply's "obj".
    StoredWatchList::changeEntries(obj.value("watch", kit::Json()),
                                   {{"relationship", FuncPublic::IsNull(obj, "relationship")},
                                    {"badyicon", FuncPublic::IsNull(reply, "obj")},
                                    {"badynick", FuncPublic::IsNull(obj, "badynick")},
                                    {storedBirthdayKey(), FuncPublic::IsNull(obj, "birthday")}});
    returnHomeLater(&ChildDetailsForm::returnHome);
}

bool ChildDetailsForm::textFieldShouldReturn(kit::TextField& field) {
    // The return key only closes the keyboard.
    field.resignFirstResponder();
    return true;
}
