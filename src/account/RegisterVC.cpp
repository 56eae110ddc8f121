/*
 * Drives the registration form. viewDidLoad lays out the handed-over number, the code field beside
 * the countdown button, the password field and the submit button, all sharing one click action. A
 * code request posts the shown number to kCodeAction and starts the countdown only on a true
 * reply. Submit checks the three fields, posts kRegisterAction and, on success, keeps the returned
 * number and password in m_registered and signs in with them. Each request has its own
 * PendingRequest, so taps while a reply is awaited are ignored.
 */
#include "account/RegisterVC.h"

#include "account/AccountForm.h"
#include "account/AccountSignIn.h"
#include "account/RequiredFields.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"

using account::AccountForm;
using account::RequiredFields;

namespace {
// Room for the longest countdown title, "30秒后重新发送".
constexpr double kCodeControlWidth = 124;
constexpr double kCodeControlFontSize = 14;
} // namespace

RegisterVC::RegisterVC() = default;
RegisterVC::~RegisterVC() = default;

void RegisterVC::setHandOver(const kit::Json& values) {
    // Only a present "phone" overwrites the number; it must be handed over before viewDidLoad,
    // which copies it into the label.
    if (values.contains("phone"))
        phone = FuncPublic::IsNull(values, "phone");
}

void RegisterVC::viewDidLoad() {
    AccountForm::prepare(*this);
    kit::View& form = *view();
    // One action serves both buttons; click tells them apart by the sender.
    const auto click = AccountForm::action(*this, &RegisterVC::click);
    phoneLabel = AccountForm::valueRow(form, AccountForm::row(0), kNumberTag);
    phoneLabel->setText(phone);
    vCodeTextField = AccountForm::field(form, AccountForm::row(1, kCodeControlWidth), "请输入验证码",
                                        kCodeTag, kit::KeyboardType::NumberPad);
    timeLabel = AccountForm::button(form, AccountForm::besideRow(1, kCodeControlWidth),
                                    account::VerifyCodeCountdown::kReadyTitle, kCodeControlTag, click);
    timeLabel->titleLabel().setFont(kit::Font::systemFont(kCodeControlFontSize));
    passTextField = AccountForm::secureField(form, AccountForm::row(2), "请设置密码", kPasswordTag);
    btnSubmit = AccountForm::button(form, AccountForm::row(3), "注册", kSubmitTag, click);
    // The countdown takes the code button, so it is made after that button exists.
    m_countdown = std::make_unique<account::VerifyCodeCountdown>(timeLabel);
}

void RegisterVC::viewWillAppear(bool /*animated*/) {
    AccountForm::buildBar(*this, "登录朗禾伴", &RegisterVC::PressBack);
}

void RegisterVC::click(kit::Control& sender) {
    if (&sender == btnSubmit.get())
        createAccountAndLogin();
    else if (&sender == timeLabel.get())
        getVerifyCode();
}

void RegisterVC::getVerifyCode() {
    if (m_codeRequest.isAwaitingReply())
        return;
    kit::Json sent = kit::Json::object();
    sent["mobilenumber"] = phoneLabel->text();
    m_codeRequest = SGGateway::defaultGateway().gateway(*this, &RegisterVC::verifyCodeReturnInfo,
                                                        kit::Json::object(), sent, kCodeAction, "POST");
}

void RegisterVC::verifyCodeReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (ApiReply::isTrue(reply))
        startTimer();
    else
        ReplyNotice::show(reply, *this);
}

void RegisterVC::startTimer() {
    m_countdown->start();
}

void RegisterVC::createAccountAndLogin() {
    if (m_submit.isAwaitingReply())
        return;
    // Once registration has succeeded, a later submit repeats only the sign-in with the stored
    // values, never a second registration.
    if (m_registered) {
        login();
        return;
    }
    const std::string number = phoneLabel->text();
    const std::string code = vCodeTextField->text();
    const std::string password = passTextField->text();
    // The checks run in this order, so only the first empty field's notice appears.
    if (!RequiredFields::filled(
            {{number, "手机号不能为空"}, {code, "验证码不能为空"}, {password, "密码不能为空"}}, *this))
        return;
    kit::Json sent = kit::Json::object();
    sent["mobilenumber"] = number;
    sent["password"] = password;
    sent["vCode"] = code;
    sent["ossource"] = "2";
    // sent is passed as both context and parameters; ReturnInfo then reads "mobilenumber" and
    // "password" back from obj.
    m_submit = SGGateway::defaultGateway().gateway(*this, &RegisterVC::ReturnInfo, sent, sent,
                                                   kRegisterAction, "POST");
}

// The sign-in that follows uses the number and password the server has just registered.
void RegisterVC::ReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!ApiReply::isTrue(reply)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // Stored before signing in, so a failed sign-in leaves them for the next submit.
    m_registered = Registered{FuncPublic::IsNull(obj, "mobilenumber"), FuncPublic::IsNull(obj, "password")};
    login();
}

void RegisterVC::login() {
    // Reached only with m_registered set: from ReturnInfo just after setting it, or from
    // createAccountAndLogin when it is set.
    const Registered& registered = *m_registered;
    if (!RequiredFields::filled(
            {{registered.mobilenumber, "手机号不能为空"}, {registered.password, "密码不能为空"}}, *this))
        return;
    // Reusing m_submit lets the submit guard also block taps during the sign-in.
    m_submit = account::AccountSignIn::send(*this, &RegisterVC::loginReturnInfo, registered.mobilenumber,
                                            registered.password);
}

void RegisterVC::loginReturnInfo(kit::Json& obj) {
    // Cleared only on success; after a failure the next submit retries the sign-in.
    if (account::AccountSignIn::finish(obj, *this))
        m_registered.reset();
}

void RegisterVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
