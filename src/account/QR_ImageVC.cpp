/*
 * Builds the binding QR pop-up card. loadView makes an empty rounded, clipped card of kWidth by
 * kHeight. SetInfo then fills it from the stored current watch: a white backing, a title, a red
 * rule, the QR image of its "watchid", a caption with its phone number and a cancel button.
 * SetInfo needs the view to exist, and each call adds a fresh set of subviews on top of any
 * earlier ones.
 */
#include "account/QR_ImageVC.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/ScreenAction.h"
#include "common/StoreKey.h"
#include "platform/QRCodeGenerator.h"

void QR_ImageVC::loadView() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, kWidth, kHeight});
    card->setClipsToBounds(true);
    card->setCornerRadius(6);
    setView(card);
}

void QR_ImageVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
}

void QR_ImageVC::SetInfo(const kit::Json& /*info*/) {
    kit::View& card = *view();
    // The watch comes from the stored default info under kCurrentWatch, not from the argument.
    const kit::Json watch = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);

    auto content = std::make_shared<kit::View>(card.bounds());
    content->setBackgroundColor(kit::Color::white());
    content->setCornerRadius(5);
    card.addSubview(content);

    const kit::Rect title{10, 8, 250, 28};
    FuncPublic::InstanceLabel("二维码", title, title, "Arial-BoldMT", 0, 159, 216, 17, card, 1, 0, 1);

    auto line = std::make_shared<kit::View>(kit::Rect{0, 44, kWidth, 1});
    line->setBackgroundColor(kit::Color::rgb(255, 0, 0));
    card.addSubview(line);

    m_codeView = std::make_shared<kit::ImageView>(kit::Rect{45, 60, kCodeSide, kCodeSide});
    // The QR image is requested at the image view's own width, kCodeSide.
    m_codeView->setImage(platform::QRCodeGenerator::qrImageForString(FuncPublic::IsNull(watch, "watchid"),
                                                                     m_codeView->frame().width));
    card.addSubview(m_codeView);

    const kit::Rect caption{35, 240, 200, 45};
    m_caption = FuncPublic::InstanceLabel("扫描二维码来绑定宝贝手表\n手表内手表号码:" +
                                              FuncPublic::IsNull(watch, "watchphonenumber"),
                                          caption, caption, "Arial", 55, 55, 55, 13, card, 0, 0, 1);

    card.addSubview(PopupCardButton::make({15, 300, 240, 42}, "取 消", kit::Color::rgb(255, 1, 1),
                                          screenAction(*this, &QR_ImageVC::PressCacel)));
}

void QR_ImageVC::PressCacel(kit::Control& /*sender*/) {
    // The delegate is held weakly, so once it is gone the tap does nothing.
    if (const auto delegate = Delegate.lock())
        delegate->PressCacel();
}
