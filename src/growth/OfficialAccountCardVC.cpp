#include "growth/OfficialAccountCardVC.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/ScreenAction.h"
#include "platform/QRCodeGenerator.h"

OfficialAccountCardVC::OfficialAccountCardVC(std::string qrText, std::string accountName)
    : m_qrText(std::move(qrText)), m_accountName(std::move(accountName)) {
}

void OfficialAccountCardVC::loadView() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, kWidth, kHeight});
    card->setClipsToBounds(true);
    card->setCornerRadius(6);
    setView(card);
}

void OfficialAccountCardVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    kit::View& card = *view();
    auto content = std::make_shared<kit::View>(card.bounds());
    content->setBackgroundColor(kit::Color::white());
    content->setCornerRadius(5);
    card.addSubview(content);

    const kit::Rect title{10, 8, 250, 28};
    FuncPublic::InstanceLabel("微信公众号", title, title, "Arial-BoldMT", 0, 159, 216, 17, card, 1, 0, 1);
    auto line = std::make_shared<kit::View>(kit::Rect{0, 44, kWidth, 1});
    line->setBackgroundColor(kit::Color::rgb(255, 0, 0));
    card.addSubview(line);

    m_codeView = std::make_shared<kit::ImageView>(kit::Rect{45, 60, kCodeSide, kCodeSide});
    m_codeView->setImage(platform::QRCodeGenerator::qrImageForString(m_qrText, kCodeSide));
    card.addSubview(m_codeView);

    const kit::Rect caption{35, 240, 200, 45};
    FuncPublic::InstanceLabel("扫描二维码关注公众号\n" + m_accountName, caption, caption, "Arial", 55, 55, 55,
                              13, card, 0, 0, 1);
    card.addSubview(PopupCardButton::make({15, 300, 240, 42}, "取 消", kit::Color::rgb(255, 1, 1),
                                          screenAction(*this, &OfficialAccountCardVC::PressCacel)));
}

void OfficialAccountCardVC::PressCacel(kit::Control&) {
    if (onCancel)
        onCancel();
}
