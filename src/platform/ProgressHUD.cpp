/*
 * A full-cover view that is added to its host by show. hide either removes it at once or fades it
 * and schedules removal through m_removal. Layout places a box centred in the HUD, sized from the
 * content, with the indicator at the top of the content and the label below it.
 */
#include "platform/ProgressHUD.h"

#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kPadding = 20;
constexpr double kSpacing = 8;
constexpr double kMinBoxSide = 100;
const kit::Font kTextFont = kit::Font::boldSystemFont(16);
} // namespace

ProgressHUD::ProgressHUD(const kit::ViewPtr& host, Style style)
    : m_host(host), m_style(style),
      m_spinner(std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::WhiteLarge)),
      m_label(std::make_shared<kit::Label>()) {
    // Only Plain shows the spinner. Ring leaves it off the HUD, yet layoutSubviews still gives it
    // a frame.
    if (style == Style::Plain) {
        m_spinner->startAnimating();
        addSubview(m_spinner);
    }
    m_label->setFont(kTextFont);
    m_label->setTextColor(kit::Color::white());
    m_label->setTextAlignment(kit::TextAlignment::Center);
    addSubview(m_label);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showIn(const kit::ViewPtr& host, std::string text, bool animated,
                                                 Style style) {
    auto hud = std::make_shared<ProgressHUD>(host, style);
    hud->setText(std::move(text));
    hud->show(animated);
    return hud;
}

void ProgressHUD::setText(std::string text) {
    m_label->setText(std::move(text));
    setNeedsLayout();
}

void ProgressHUD::show(bool) {
    auto host = m_host.lock();
    if (!host)
        return;
    // Cancels a pending fade-out removal so that showing during a fade is not undone.
    m_removal.cancel();
    setFrame(host->bounds());
    setAlpha(1);
    // shared_from_this needs the HUD to be owned by a shared_ptr, as showIn does.
    host->addSubview(shared_from_this());
}

void ProgressHUD::hide(bool animated) {
    if (!superview())
        return;
    if (!animated) {
        m_removal.cancel();
        removeFromSuperview();
        return;
    }
    // A second animated hide during a fade leaves the first timer running.
    if (m_removal.isActive())
        return;
    setAlpha(0);
    m_removal = kit::Runtime::current().loop().schedule(kFadeDuration, [this] { removeFromSuperview(); });
}

kit::Size ProgressHUD::textSize() const {
    if (text().empty())
        return {};
    return kit::Runtime::current().textMeasurer().sizeOf(text(), kTextFont);
}

// The indicator above the text, with the gap between them only when there is text.
kit::Size ProgressHUD::contentSize() const {
    const kit::Size label = textSize();
    const double gap = label.height > 0 ? kSpacing : 0;
    // With no text this is {37, 37}. With text of 120 by 19 it is {120, 37 + 8 + 19 = 64}.
    return {std::max(label.width, kIndicatorSize), kIndicatorSize + gap + label.height};
}

kit::Rect ProgressHUD::boxRect() const {
    const kit::Size content = contentSize();
    // Content of 120 by 64 gives a box of 160 by 104. With no text, 37 + 40 = 77 is raised to the
    // 100 minimum on both sides.
    const double width = std::max(kMinBoxSide, content.width + 2 * kPadding);
    const double height = std::max(kMinBoxSide, content.height + 2 * kPadding);
    const kit::Rect area = bounds();
    return {area.midX() - width / 2, area.midY() - height / 2, width, height};
}

kit::Rect ProgressHUD::indicatorRect() const {
    const kit::Rect box = boxRect();
    // The content block is centred in the box, so the indicator starts at its top.
    const double top = box.midY() - contentSize().height / 2;
    return {box.midX() - kIndicatorSize / 2, top, kIndicatorSize, kIndicatorSize};
}

void ProgressHUD::layoutSubviews() {
    const kit::Rect indicator = indicatorRect();
    m_spinner->setFrame(indicator);
    const kit::Size label = textSize();
    // The label goes kSpacing below the indicator, centred under it. With no text its size is
    // zero.
    m_label->setFrame(
        {indicator.midX() - label.width / 2, indicator.maxY() + kSpacing, label.width, label.height});
}

void ProgressHUD::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    details.push_back(m_style == Style::Ring ? "ring" : "spinner");
}

} // namespace platform
