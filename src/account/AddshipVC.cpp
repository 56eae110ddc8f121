/*
 * Builds the relationship form on the shared backdrop look: a read-only field showing the choice,
 * an invisible button over its strip that opens the picker wheel, and a finish button. PresChoosen
 * fills the wheel with the relationship choices, and PressDone copies the chosen row into the
 * field. PresLogin sends the choice for the stored current watch through RelationshipUpdate.
 * ReturnInfoFive stores an accepted reply, shows the notice, and pops to the root after the base
 * form's delay.
 */
#include "account/AddshipVC.h"

#include "account/BackdropFormLook.h"
#include "account/RelationshipUpdate.h"
#include "account/Relationships.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/ReplyNotice.h"
#include "common/ScreenAction.h"
#include "common/StoreKey.h"

void AddshipVC::viewDidLoad() {
    BackdropFormLook::prepare(*this);
    kit::View& root = *view();
    const double s = BackdropFormLook::top();
    BackdropFormLook::title(root, "邀请验证", kit::Color::rgb(232, 45, 32));
    BackdropFormLook::backButton(root, screenAction(*this, &AddshipVC::PressBack));
    BackdropFormLook::logo(root);
    BackdropFormLook::strip(root, s + 150);
    account = BackdropFormLook::field(root, {48, s + 150, 270, 45}, "", kit::Color::rgb(1, 1, 1));
    account->setText(kUnchosen);
    // The field is display only; taps on its strip reach the invisible button laid over the full
    // width below.
    account->setUserInteractionEnabled(false);
    BackdropFormLook::invisibleButton(root, {0, s + 150, root.bounds().width, BackdropFormLook::kStripHeight},
                                      kRelationshipButtonTag, screenAction(*this, &AddshipVC::PresChoosen));
    BackdropFormLook::finalButton(root, {15, s + 210, 290, 42}, "完成",
                                  screenAction(*this, &AddshipVC::PresLogin));
}

void AddshipVC::PresChoosen(kit::Control& /*sender*/) {
    // The wheel is refilled on every tap and opened with the field's current text.
    SetPickerViewParam(1, Relationships::choices());
    ReloadPickerView();
    ShowPickerView(account->text());
}

void AddshipVC::PressDone() {
    HidePickerView();
    if (myToolBar)
        myToolBar->setHidden(true);
    account->setText(GetPickerViewInfo());
}

void AddshipVC::PresLogin(kit::Control& /*sender*/) {
    // The field starts with kUnchosen, so still seeing that text means nothing was picked.
    if (account->text() == kUnchosen) {
        FuncPublic::ShowAlert("请您选择和宝贝的关系!");
        return;
    }
    RelationshipUpdate::send(*this, &AddshipVC::ReturnInfoFive,
                             FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), account->text());
}

void AddshipVC::ReturnInfoFive(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // When store reports failure, the form stays as it is, with no notice and no return home.
    if (!RelationshipUpdate::store(reply, obj))
        return;
    ReplyNotice::show(reply, *this);
    // Going home is delayed so the notice can be seen before the stack pops.
    returnHomeLater(&AddshipVC::popToRoot);
}

void AddshipVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
