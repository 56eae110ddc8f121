/*
 * Builds the first step of a password reset: a number field and a submit button on the shared
 * account form. The button sends the number through NumberSubmission with the code action. An
 * accepted reply pushes the reset screen, carrying the number that the request held. m_codeRequest
 * holds the request in flight, so a second tap sends nothing until that request ends.
 */
#include "account/GetVerifyCodeVC.h"

#include "account/AccountForm.h"
#include "account/NumberSubmission.h"
#include "account/RestPasswordVC.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/ReplyNotice.h"

using account::AccountForm;

void GetVerifyCodeVC::viewDidLoad() {
    AccountForm::prepare(*this);
    kit::View& form = *view();
    phoneTextField = AccountForm::field(form, AccountForm::row(0), "请输入手机号", kNumberTag,
                                        kit::KeyboardType::NumberPad);
    btnSubmit = AccountForm::button(form, AccountForm::row(1), "获取验证码", kSubmitTag,
                                    AccountForm::action(*this, &GetVerifyCodeVC::click));
}

void GetVerifyCodeVC::viewWillAppear(bool /*animated*/) {
    AccountForm::buildBar(*this, "验证码", &GetVerifyCodeVC::PressBack);
}

void GetVerifyCodeVC::click(kit::Control& sender) {
    // Only the submit button starts a request; any other sender routed here does nothing.
    if (&sender == btnSubmit.get())
        getVerifyCode();
}

void GetVerifyCodeVC::getVerifyCode() {
    account::NumberSubmission::submit(*this, m_codeRequest, phoneTextField->text(),
                                      &GetVerifyCodeVC::verifyCodeReturnInfo, kCodeAction);
}

void GetVerifyCodeVC::verifyCodeReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // A refusal shows the server's notice and leaves the screen as it is, so the person can
    // correct the number and try again.
    if (!ApiReply::isTrue(reply)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    auto reset = std::make_shared<RestPasswordVC>();
    // Read from the request's context, not from the field, so an edit made while waiting cannot
    // change the number that the reset screen gets.
    reset->mobile = account::NumberSubmission::sentNumber(obj);
    FuncPublic::PushAnimation(*this, std::move(reset));
}

void GetVerifyCodeVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
