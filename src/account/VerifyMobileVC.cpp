/*
 * Builds a one-field form with a continue button and submits the typed number through
 * NumberSubmission with kCheckAction. On the reply it pushes RegisterVC or Login2VC, carrying the
 * number that was sent.
 */
#include "account/VerifyMobileVC.h"

#include "account/AccountForm.h"
#include "account/Login2VC.h"
#include "account/NumberSubmission.h"
#include "account/RegisterVC.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "platform/KeyboardAvoider.h"

using account::AccountForm;

void VerifyMobileVC::viewDidLoad() {
    AccountForm::prepare(*this);
    kit::View& form = *view();
    phoneTextField = AccountForm::field(form, AccountForm::row(0), "请输入手机号", kNumberTag,
                                        kit::KeyboardType::NumberPad);
    btnSubmit = AccountForm::button(form, AccountForm::row(1), "下一步", kSubmitTag,
                                    AccountForm::action(*this, &VerifyMobileVC::click));
    platform::KeyboardAvoider::shared().avoid(view(), phoneTextField);
}

void VerifyMobileVC::viewWillAppear(bool /*animated*/) {
    AccountForm::buildBar(*this, "欢迎使用朗禾伴");
}

void VerifyMobileVC::click(kit::Control& sender) {
    // The sender is compared by identity, so any other control sharing this action does nothing.
    if (&sender == btnSubmit.get())
        checkNumber();
}

void VerifyMobileVC::checkNumber() {
    // The reply comes back to ReturnInfo with the number that was sent, which
    // NumberSubmission::sentNumber reads from it.
    account::NumberSubmission::submit(*this, m_check, phoneTextField->text(), &VerifyMobileVC::ReturnInfo,
                                      kCheckAction);
}

// Goes on with the number that was checked, not with what the field holds by now.
void VerifyMobileVC::ReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    const std::string number = account::NumberSubmission::sentNumber(obj);
    kit::ViewControllerPtr next;
    // Only a true reply leads to registration; every other reply, failures included, leads to
    // sign-in.
    if (ApiReply::isTrue(reply)) {
        auto registration = std::make_shared<RegisterVC>();
        registration->phone = number;
        next = registration;
    } else {
        auto signIn = std::make_shared<Login2VC>();
        signIn->phone = number;
        next = signIn;
    }
    FuncPublic::PushAnimation(*this, std::move(next));
}
