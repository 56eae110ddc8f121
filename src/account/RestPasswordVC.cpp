/*
 * Runs the second step of a password reset. viewDidLoad lays out the code, password and
 * confirmation fields with a submit button. rest checks the fields, compares the two passwords and
 * posts the reset with the handed-over number. The reply shows either a success notice or the
 * server's message, and the screen stays open in both cases.
 */
#include "account/RestPasswordVC.h"

#include "account/AccountForm.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"

using account::AccountForm;

namespace {
// Emptiness only.
constexpr int kFilledCheck = 3;
} // namespace

void RestPasswordVC::setHandOver(const kit::Json& values) {
    if (values.contains("mobile"))
        mobile = FuncPublic::IsNull(values, "mobile");
}

void RestPasswordVC::viewDidLoad() {
    AccountForm::prepare(*this);
    kit::View& form = *view();
    verifyCodeTextField =
        AccountForm::field(form, AccountForm::row(0), "验证码", kCodeTag, kit::KeyboardType::NumberPad);
    passwordTextField = AccountForm::secureField(form, AccountForm::row(1), "密码", kPasswordTag);
    confirmPasswordTextField =
        AccountForm::secureField(form, AccountForm::row(2), "再次输入密码", kConfirmTag);
    btnSumbit = AccountForm::button(form, AccountForm::row(3), "确定", kSubmitTag,
                                    AccountForm::action(*this, &RestPasswordVC::click));
}

void RestPasswordVC::viewWillAppear(bool /*animated*/) {
    AccountForm::buildBar(*this, "设置密码", &RestPasswordVC::PressBack);
}

void RestPasswordVC::click(kit::Control& sender) {
    if (&sender == btnSumbit.get())
        rest();
}

void RestPasswordVC::rest() {
    // A tap while the reset reply is awaited is ignored.
    if (m_reset.isAwaitingReply())
        return;
    const std::string code = verifyCodeTextField->text();
    const std::string password = passwordTextField->text();
    const std::string again = confirmPasswordTextField->text();
    // The || chain stops at the first failing check, so one notice appears, in field order.
    if (!FuncPublic::Validate(code, kFilledCheck, "验证码", *this) ||
        !FuncPublic::Validate(password, kFilledCheck, "密码", *this) ||
        !FuncPublic::Validate(again, kFilledCheck, "再次输入密码", *this))
        return;
    // The comparison runs only after all three fields are filled, so a mismatch notice never hides
    // an empty field.
    if (again != password) {
        FuncPublic::ShowHUD("密码不一致!", *this);
        return;
    }
    kit::Json sent = kit::Json::object();
    // mobile is sent as it stands; it stays empty when setHandOver received no "mobile".
    sent["phonenumber"] = mobile;
    sent["newpassword"] = password;
    sent["vCode"] = code;
    m_reset = SGGateway::defaultGateway().gateway(*this, &RestPasswordVC::ReturnInfoTwo, kit::Json::object(),
                                                  sent, kResetAction, "POST");
}

void RestPasswordVC::ReturnInfoTwo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // Success only shows a notice; nothing is stored and no screen is closed.
    if (ApiReply::isTrue(reply))
        FuncPublic::ShowHUD("密码修改成功", *this);
    else
        ReplyNotice::show(reply, *this);
}

void RestPasswordVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
