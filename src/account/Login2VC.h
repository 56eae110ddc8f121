#pragma once

#include "common/PendingRequest.h"
#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// The sign-in screen: the number handed over by the welcome screen (which may be edited) and the
// password. A successful sign-in stores the records and returns to the home screen.
class Login2VC : public kit::ViewController {
public:
    static constexpr int kNumberTag = 2111;
    static constexpr int kPasswordTag = 2112;
    static constexpr int kSignInTag = 2113;
    static constexpr int kForgottenTag = 2114;

    // The values handed over before the screen is shown: "phone".
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The controls' one action, told apart by the sender: sign-in, or the forgotten-password screen.
    void click(kit::Control& sender);
    void ReturnInfo(kit::Json& obj);
    void PressBack(kit::Control& sender);

    // The number handed over; it fills the number field once, when the view loads.
    std::string phone;
    std::shared_ptr<kit::TextField> phoneTextField;
    std::shared_ptr<kit::TextField> passTextField;
    std::shared_ptr<kit::Button> loginBtn;
    std::shared_ptr<kit::Button> forgetBtn;

private:
    void signIn();

    PendingRequest m_signIn;
};
