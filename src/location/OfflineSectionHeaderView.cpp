/*
 * Builds a province header from a grey background and a white cover one point shorter, so a grey
 * line shows at the bottom, plus an arrow image and a label. A tap flips the fold state, swaps the
 * arrow between down and right, and passes the stored section number to the delegate. Layout puts
 * the arrow at the left margin, centred vertically, and gives the label the remaining width.
 */
#include "location/OfflineSectionHeaderView.h"

#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TapGestureRecognizer.h"
#include "location/OfflineSectionHeaderViewDelegate.h"

namespace {

constexpr double kMargin = 5;
// The system's light grey.
const kit::Color kLineGrey = kit::Color::gray(2.0 / 3);

} // namespace

OfflineSectionHeaderView::OfflineSectionHeaderView(kit::Rect frame) : kit::View(frame) {
    setBackgroundColor(kLineGrey);
    m_cover = std::make_shared<kit::View>();
    m_cover->setBackgroundColor(kit::Color::white());
    addSubview(m_cover);
    m_arrow = std::make_shared<kit::ImageView>(kit::Image::named("arrow_right"));
    addSubview(m_arrow);
    m_label = std::make_shared<kit::Label>();
    m_label->setTextColor(kit::Color::black());
    m_label->setBackgroundColor(kit::Color::clear());
    addSubview(m_label);
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    // The tap goes through toggle, which both flips the state and notifies the delegate.
    tap->addTarget([this](kit::GestureRecognizer&) { toggle(); });
    addGestureRecognizer(tap);
    // Laid out once now, so the subviews have frames before any later layout pass.
    layoutSubviews();
}

void OfflineSectionHeaderView::setExpanded(bool expanded) {
    m_expanded = expanded;
    // Marks the layout stale, since the new image may have a different size.
    m_arrow->setImage(kit::Image::named(expanded ? "arrow_down" : "arrow_right"));
    setNeedsLayout();
}

const std::string& OfflineSectionHeaderView::text() const {
    return m_label->text();
}

void OfflineSectionHeaderView::setText(const std::string& text) {
    m_label->setText(text);
}

void OfflineSectionHeaderView::toggle() {
    setExpanded(!m_expanded);
    // A header with no delegate still flips its arrow.
    if (m_delegate)
        m_delegate->headerView(*this, m_section, m_expanded);
}

void OfflineSectionHeaderView::layoutSubviews() {
    const kit::Size size = bounds().size();
    m_cover->setFrame({0, 0, size.width, size.height - 1});
    // Without an image the arrow has no size, so the label starts at x 10.
    const kit::Size arrow = m_arrow->image() ? m_arrow->image()->size() : kit::Size{};
    m_arrow->setFrame({kMargin, (size.height - arrow.height) / 2, arrow.width, arrow.height});
    const double labelLeft = kMargin + arrow.width + kMargin;
    // For a 320 by 42 header with a 12-wide arrow, the label sits at x 22 and y 5, 293 wide and 32
    // high.
    m_label->setFrame({labelLeft, kMargin, size.width - labelLeft - kMargin, size.height - 2 * kMargin});
}
