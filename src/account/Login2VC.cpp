/*
 * Builds the sign-in form on the shared account form: number, password, a sign-in button and a
 * forgotten-password link. Both buttons go through click. The credentials go out through
 * AccountSignIn, whose finish handles the reply. m_signIn holds the request in flight, so repeated
 * taps send nothing until it ends.
 */
#include "account/Login2VC.h"

#include "account/AccountForm.h"
#include "account/AccountSignIn.h"
#include "account/GetVerifyCodeVC.h"
#include "account/RequiredFields.h"
#include "common/FuncPublic.h"

using account::AccountForm;

namespace {
constexpr double kForgottenWidth = 100;
constexpr double kForgottenHeight = 30;
} // namespace

void Login2VC::setHandOver(const kit::Json& values) {
    // A hand-over without "phone" leaves any number set earlier in place.
    if (values.contains("phone"))
        phone = FuncPublic::IsNull(values, "phone");
}

void Login2VC::viewDidLoad() {
    AccountForm::prepare(*this);
    kit::View& form = *view();
    const auto click = AccountForm::action(*this, &Login2VC::click);
    phoneTextField = AccountForm::field(form, AccountForm::row(0), "请输入手机号", kNumberTag,
                                        kit::KeyboardType::NumberPad);
    // The field is filled only here, so setHandOver must run before the view loads for the number
    // to show.
    phoneTextField->setText(phone);
    passTextField = AccountForm::secureField(form, AccountForm::row(1), "请输入密码", kPasswordTag);
    loginBtn = AccountForm::button(form, AccountForm::row(2), "登录", kSignInTag, click);
    // The link sits beside row 3, 100 wide, with its height cut to 30.
    kit::Rect forgotten = AccountForm::besideRow(3, kForgottenWidth);
    forgotten.height = kForgottenHeight;
    forgetBtn = AccountForm::linkButton(form, forgotten, "忘记密码?", kForgottenTag, click);
}

void Login2VC::viewWillAppear(bool /*animated*/) {
    AccountForm::buildBar(*this, "登录朗禾伴", &Login2VC::PressBack);
}

void Login2VC::click(kit::Control& sender) {
    if (&sender == loginBtn.get())
        signIn();
    else if (&sender == forgetBtn.get())
        FuncPublic::PushAnimation(*this, std::make_shared<GetVerifyCodeVC>());
}

void Login2VC::signIn() {
    if (m_signIn.isAwaitingReply())
        return;
    const std::string number = phoneTextField->text();
    const std::string password = passTextField->text();
    // Both fields must be non-empty; otherwise RequiredFields shows the matching notice and
    // nothing is sent.
    if (!account::RequiredFields::filled({{number, "手机号不能为空"}, {password, "密码不能为空"}}, *this))
        return;
    // The returned request is kept so that the guard above sees it while it waits for a reply.
    m_signIn = account::AccountSignIn::send(*this, &Login2VC::ReturnInfo, number, password);
}

void Login2VC::ReturnInfo(kit::Json& obj) {
    account::AccountSignIn::finish(obj, *this);
}

void Login2VC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
