#pragma once

#include "common/PendingRequest.h"
#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// The second step of a password reset: the code sent by SMS and the new password twice. Nothing is
// stored on the phone; the user signs in again with the new password.
class RestPasswordVC : public kit::ViewController {
public:
    static constexpr int kCodeTag = 2141;
    static constexpr int kPasswordTag = 2142;
    static constexpr int kConfirmTag = 2143;
    static constexpr int kSubmitTag = 2144;
    static constexpr const char* kResetAction = "UserAction_resetPassword.action";

    // The values handed over before the screen is shown: "mobile".
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void click(kit::Control& sender);
    void rest();
    void ReturnInfoTwo(kit::Json& obj);
    void PressBack(kit::Control& sender);

    // The number the code was sent to.
    std::string mobile;
    std::shared_ptr<kit::TextField> verifyCodeTextField;
    std::shared_ptr<kit::TextField> passwordTextField;
    std::shared_ptr<kit::TextField> confirmPasswordTextField;
    std::shared_ptr<kit::Button> btnSumbit;

private:
    PendingRequest m_reset;
};
