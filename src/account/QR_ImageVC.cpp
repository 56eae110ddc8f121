#include "account/QR_ImageVC.h"

#include "common/FuncPublic.h"
#include "common/QrCard.h"
#include "common/ScreenAction.h"
#include "common/StoreKey.h"

void QR_ImageVC::loadView() {
    setView(QrCard::makeCard());
}

void QR_ImageVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
}

void QR_ImageVC::SetInfo(const kit::Json& /*info*/) {
    const kit::Json watch = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
    const QrCard::Views views = QrCard::fill(*view(), "二维码", FuncPublic::IsNull(watch, "watchid"),
                                             "扫描二维码来绑定宝贝手表\n手表内手表号码:" +
                                                 FuncPublic::IsNull(watch, "watchphonenumber"),
                                             screenAction(*this, &QR_ImageVC::PressCacel));
    m_codeView = views.code;
    m_caption = views.caption;
}

void QR_ImageVC::PressCacel(kit::Control& /*sender*/) {
    if (const auto delegate = Delegate.lock())
        delegate->PressCacel();
}
