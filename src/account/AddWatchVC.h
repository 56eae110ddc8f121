#pragma once

#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// "添加手表": opens the scanner on the card in the watch's box and asks the server whether the serial
// read may be bound by this user; if so, the binding form follows. From the home screen (no watch yet)
// the screen has no back control and offers to change the account; opened from the settings screen
// (source "2") it has a back control instead.
class AddWatchVC : public kit::ViewController {
public:
    static constexpr int kScanButtonTag = 2151;
    static constexpr int kChangeAccountTag = 2152;

    // "2" when the settings screen opens the screen.
    void setSource(std::string source) { m_source = std::move(source); }
    // The values handed over before the screen is shown: "source".
    void setHandOver(const kit::Json& values);
    const std::string& source() const { return m_source; }
    const std::string& scannedSn() const { return sn; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void click(kit::Control& sender);
    void PresAdd(kit::Control& sender);
    void validSn(const std::string& text);
    void ReturnInfo(const kit::Json& obj);
    void PressBack(kit::Control& sender);

private:
    kit::Json user;
    std::string sn;
    std::shared_ptr<kit::Button> scanLabel;
    std::shared_ptr<kit::Button> changeAccount;
    std::string m_source;
};
