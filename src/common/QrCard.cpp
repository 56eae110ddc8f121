/*
 * Builds the QR pop-up card. makeCard gives the empty rounded card, then fill adds a white
 * backing, the title, a red rule, the code image, the caption and the cancel button, and returns
 * the code and caption views so they can be changed later.
 */
#include "common/QrCard.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "platform/QRCodeGenerator.h"

kit::ViewPtr QrCard::makeCard() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, kWidth, kHeight});
    card->setClipsToBounds(true);
    card->setCornerRadius(6);
    return card;
}

QrCard::Views QrCard::fill(kit::View& card, const std::string& title, const std::string& codeText,
                           const std::string& caption, kit::Control::Action cancel) {
    // The white backing fills the card's bounds and is added first, so everything added after it
    // draws on top.
    auto content = std::make_shared<kit::View>(card.bounds());
    content->setBackgroundColor(kit::Color::white());
    content->setCornerRadius(5);
    card.addSubview(content);

    const kit::Rect titleFrame{10, 8, 250, 28};
    FuncPublic::InstanceLabel(title, titleFrame, titleFrame, "Arial-BoldMT", 0, 159, 216, 17, card, 1, 0, 1);

    // The rule sits at y 44, below the title frame, which ends at 8 + 28 = 36.
    auto line = std::make_shared<kit::View>(kit::Rect{0, 44, kWidth, 1});
    line->setBackgroundColor(kit::Color::rgb(255, 0, 0));
    card.addSubview(line);

    Views views;
    views.code = std::make_shared<kit::ImageView>(kit::Rect{45, 60, kCodeSide, kCodeSide});
    // The QR image is rendered at the view's own width, 180 points, so its side matches the view.
    views.code->setImage(platform::QRCodeGenerator::qrImageForString(codeText, views.code->frame().width));
    card.addSubview(views.code);

    const kit::Rect captionFrame{35, 240, 200, 45};
    views.caption = FuncPublic::InstanceLabel(caption, captionFrame, captionFrame, "Arial", 55, 55, 55, 13,
                                              card, 0, 0, 1);

    card.addSubview(
        PopupCardButton::make({15, 300, 240, 42}, "取 消", kit::Color::rgb(255, 1, 1), std::move(cancel)));
    return views;
}
