#pragma once

#include "common/PendingRequest.h"
#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>

// The welcome screen: asks for the mobile number and whether it has an account yet, then goes on to
// registration (no account) or to sign-in. It has no back control.
class VerifyMobileVC : public kit::ViewController {
public:
    static constexpr int kNumberTag = 2101;
    static constexpr int kSubmitTag = 2102;
    static constexpr const char* kCheckAction = "UserAction_findPhonenumberIsExist.action";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The controls' one action, told apart by the sender: the continue control checks the number.
    void click(kit::Control& sender);
    // The reply of the number check: a true "success" means the number has no account yet.
    void ReturnInfo(kit::Json& obj);

    std::shared_ptr<kit::TextField> phoneTextField;
    std::shared_ptr<kit::Button> btnSubmit;

private:
    void checkNumber();

    PendingRequest m_check;
};
