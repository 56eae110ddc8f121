#pragma once

#include "kit/Control.h"
#include "kit/Json.h"
#include "kit/ViewController.h"
#include "platform/MessageComposeViewControllerDelegate.h"

#include <optional>
#include <string>

// "发送邀请": asks the server for an invitation code to the current watch, shows it, and sends it by text
// message through the composer. The code is a secret: no log line carries it.
class AddNewPartner : public kit::ViewController, public platform::MessageComposeViewControllerDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The code once the server gave one.
    const std::optional<std::string>& code() const { return yanText; }

    void ReturnInfo(const kit::Json& obj);
    void PresLogin(kit::Control& sender);
    void messageComposeViewController(platform::MessageComposeViewController& controller,
                                      platform::MessageComposeResult result) override;
    void PressBack(kit::Control& sender);

private:
    void showCode();

    std::optional<std::string> yanText;
};
