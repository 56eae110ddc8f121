#pragma once

#include "common/PendingRequest.h"
#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>

// The first step of a password reset: the number to which the server sends a verification code; then
// the reset screen follows.
class GetVerifyCodeVC : public kit::ViewController {
public:
    static constexpr int kNumberTag = 2131;
    static constexpr int kSubmitTag = 2132;
    static constexpr const char* kCodeAction = "UserAction_addVCode.action";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void click(kit::Control& sender);
    void getVerifyCode();
    // On success the reset screen, for the number the code was sent to.
    void verifyCodeReturnInfo(kit::Json& obj);
    void PressBack(kit::Control& sender);

    std::shared_ptr<kit::TextField> phoneTextField;
    std::shared_ptr<kit::Button> btnSubmit;

private:
    PendingRequest m_codeRequest;
};
