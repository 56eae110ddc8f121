/*
 * Shows a dark, rounded notice with an optional icon over centred white text at a point in a host
 * view, and takes it away after a delay; it takes no touches. showIn sizes it with sizeToContent,
 * centres it, adds it to the host and schedules its removal.
 */
#include "platform/NoticeView.h"

#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kPadding = 12;
constexpr double kSpacing = 8;
constexpr double kMaxTextWidth = 200;
const kit::Font kTextFont = kit::Font::systemFont(15);
} // namespace

NoticeView::NoticeView(kit::ImagePtr image, std::string text)
    : m_imageView(std::make_shared<kit::ImageView>(std::move(image))),
      m_label(std::make_shared<kit::Label>(kit::Rect{}, std::move(text))) {
    setBackgroundColor(kit::Color::gray(0, 0.8));
    setCornerRadius(8);
    setUserInteractionEnabled(false);
    m_label->setFont(kTextFont);
    m_label->setTextColor(kit::Color::white());
    m_label->setTextAlignment(kit::TextAlignment::Center);
    m_label->setNumberOfLines(0);
    // Without an image, the image view is never added, and sizeToContent gives it no height and no
    // gap.
    if (m_imageView->image())
        addSubview(m_imageView);
    addSubview(m_label);
}

void NoticeView::sizeToContent() {
    const kit::Size text =
        kit::Runtime::current().textMeasurer().sizeOf(m_label->text(), kTextFont, kMaxTextWidth);
    const kit::Size icon = image() ? image()->size() : kit::Size{};
    const double gap = image() ? kSpacing : 0;
    const double width = std::max(text.width, icon.width) + 2 * kPadding;
    // With text 150 by 36 and a 40-point icon, the width is 174 and the height 108, the icon sits
    // at x 67 and the text starts at y 60.
    const double height = icon.height + gap + text.height + 2 * kPadding;
    setFrame({0, 0, width, height});
    m_imageView->setFrame({(width - icon.width) / 2, kPadding, icon.width, icon.height});
    m_label->setFrame({kPadding, kPadding + icon.height + gap, width - 2 * kPadding, text.height});
}

void NoticeView::showIn(kit::View& host, kit::Point center, kit::Seconds duration) {
    sizeToContent();
    setCenter(center);
    // shared_from_this needs the notice to be owned by a shared_ptr already.
    host.addSubview(shared_from_this());
    // The timer belongs to the notice, so a notice that goes away with its host never fires.
    m_removal = kit::Runtime::current().loop().schedule(duration, [this] { removeFromSuperview(); });
}

} // namespace platform
