#pragma once

#include "account/VerifyCodeCountdown.h"
#include "common/PendingRequest.h"
#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/Label.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>
#include <optional>
#include <string>

// Registration of a number that has no account yet: an SMS code (with a 30-second wait before the next),
// the code and a password; the new account is signed in at once and the home screen comes back.
class RegisterVC : public kit::ViewController {
public:
    static constexpr int kNumberTag = 2121;
    static constexpr int kCodeTag = 2122;
    static constexpr int kPasswordTag = 2123;
    static constexpr int kCodeControlTag = 2124;
    static constexpr int kSubmitTag = 2125;
    static constexpr const char* kCodeAction = "UserAction_addVCode.action";
    static constexpr const char* kRegisterAction = "UserAction_addUser.action";

    RegisterVC();
    ~RegisterVC() override;

    // The values handed over before the screen is shown: "phone".
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The controls' one action, told apart by the sender: registration, or a code request.
    void click(kit::Control& sender);
    void getVerifyCode();
    void verifyCodeReturnInfo(kit::Json& obj);
    void startTimer();
    void createAccountAndLogin();
    void ReturnInfo(kit::Json& obj);
    void loginReturnInfo(kit::Json& obj);
    void PressBack(kit::Control& sender);

    // The number handed over by the welcome screen; shown, not editable.
    std::string phone;
    std::shared_ptr<kit::Label> phoneLabel;
    std::shared_ptr<kit::TextField> vCodeTextField;
    std::shared_ptr<kit::TextField> passTextField;
    // The code control: asks for a code and shows the countdown in its title.
    std::shared_ptr<kit::Button> timeLabel;
    std::shared_ptr<kit::Button> btnSubmit;

private:
    // What the server registered, kept until the sign-in that follows has succeeded.
    struct Registered {
        std::string mobilenumber;
        std::string password;
    };

    // Signs in with the account just registered.
    void login();

    std::unique_ptr<account::VerifyCodeCountdown> m_countdown;
    PendingRequest m_codeRequest;
    // The registration or the sign-in that follows it.
    PendingRequest m_submit;
    // Set once the registration succeeded: a further submit repeats only the sign-in.
    std::optional<Registered> m_registered;
};
