#pragma once

#include "kit/Control.h"
#include "kit/ImageView.h"
#include "kit/ViewController.h"

#include <functional>
#include <memory>
#include <string>

// The pop-up card of the service's official account: the account's own QR code (the text of the
// "officialAccountQrText" setting) with its name below. "取 消" calls onCancel, and the screen that shows
// the card dismisses it.
class OfficialAccountCardVC : public kit::ViewController {
public:
    OfficialAccountCardVC(std::string qrText, std::string accountName);

    void loadView() override;
    void viewDidLoad() override;
    void PressCacel(kit::Control& sender);

    std::function<void()> onCancel;

    const std::shared_ptr<kit::ImageView>& codeView() const { return m_codeView; }

private:
    std::string m_qrText;
    std::string m_accountName;
    std::shared_ptr<kit::ImageView> m_codeView;
};
