/*
 * Shows a QR card for an official account. loadView creates the card view, and viewDidLoad fills
 * it with the title, the QR text and a caption ending in the account name, keeping the code's
 * image view. The card's cancel action runs onCancel when it is set.
 */
#include "growth/OfficialAccountCardVC.h"

#include "common/QrCard.h"
#include "common/ScreenAction.h"

OfficialAccountCardVC::OfficialAccountCardVC(std::string qrText, std::string accountName)
    : m_qrText(std::move(qrText)), m_accountName(std::move(accountName)) {
}

void OfficialAccountCardVC::loadView() {
    setView(QrCard::makeCard());
}

void OfficialAccountCardVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_codeView = QrCard::fill(*view(), "微信公众号", m_qrText, "扫描二维码关注公众号\n" + m_accountName,
                              screenAction(*this, &OfficialAccountCardVC::PressCacel))
                     .code;
}

void OfficialAccountCardVC::PressCacel(kit::Control&) {
    if (onCancel)
        onCancel();
}
