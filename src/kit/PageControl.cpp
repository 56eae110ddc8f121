/*
 * A row of round dot views, one per page, coloured to show the current page. A tap left or right
 * of the current dot moves one page that way and sends ValueChanged. touchesEnded records the side
 * around Control::touchesEnded, and touchEnded and liftDescription read it there.
 */
#include "kit/PageControl.h"

#include "kit/TouchEvent.h"

#include <algorithm>
#include <cmath>

namespace kit {

PageControl::PageControl() : PageControl(Rect{}) {
}

PageControl::PageControl(Rect frame) : Control(frame) {
}

void PageControl::setNumberOfPages(int pages) {
    pages = std::max(0, pages);
    while (static_cast<int>(m_dots.size()) > pages) {
        m_dots.back()->removeFromSuperview();
        m_dots.pop_back();
    }
    while (static_cast<int>(m_dots.size()) < pages) {
        auto dot = std::make_shared<ImageView>(Rect{0, 0, kDotSize, kDotSize});
        dot->setCornerRadius(kDotSize / 2);
        addSubview(dot);
        m_dots.push_back(std::move(dot));
    }
    m_numberOfPages = pages;
    // The current page is clamped again: with 3 pages a current page of 5 becomes 2, and with 0
    // pages it is 0.
    m_currentPage = std::clamp(m_currentPage, 0, std::max(0, pages - 1));
    updateVisibility();
    updateDots();
    setNeedsLayout();
}

void PageControl::setCurrentPage(int page) {
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
    updateDots();
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    updateVisibility();
}

void PageControl::setPageIndicatorTintColor(Color color) {
    m_tint = color;
    updateDots();
}

void PageControl::setCurrentPageIndicatorTintColor(Color color) {
    m_currentTint = color;
    updateDots();
}

void PageControl::updateVisibility() {
    if (m_hidesForSinglePage)
        setHidden(m_numberOfPages <= 1);
}

void PageControl::updateDots() {
    for (std::size_t i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setBackgroundColor(static_cast<int>(i) == m_currentPage ? m_currentTint : m_tint);
}

double PageControl::dotCentreX(int page) const {
    // Example: for 3 dots of size S at pitch P, the row is 3P - (P - S) = 2P + S wide and centred,
    // and dot i's centre lies i pitches right of the first.
    const double rowWidth = kDotPitch * static_cast<double>(m_dots.size()) - (kDotPitch - kDotSize);
    return (bounds().width - rowWidth) / 2 + page * kDotPitch + kDotSize / 2;
}

void PageControl::layoutSubviews() {
    const double y = (bounds().height - kDotSize) / 2;
    for (std::size_t page = 0; page < m_dots.size(); ++page)
        m_dots[page]->setFrame({dotCentreX(static_cast<int>(page)) - kDotSize / 2, y, kDotSize, kDotSize});
}

void PageControl::touchesEnded(const TouchEvent& event) {
    const double fromDot = rootView()->convertPoint(event.location, this).x - dotCentreX(m_currentPage);
    // 0 means the lift landed within half a dot of the current dot's centre; -1 means left of it,
    // 1 right.
    m_touchedSide = std::abs(fromDot) <= kDotSize / 2 ? 0 : fromDot < 0 ? -1 : 1;
    Control::touchesEnded(event);
    m_touchedSide = 0;
}

void PageControl::touchEnded(bool inside) {
    // Clamping keeps a tap left of the first dot, or right of the last, on the same page, which
    // then sends nothing.
    const int page = std::clamp(m_currentPage + m_touchedSide, 0, std::max(0, m_numberOfPages - 1));
    // A tap moves a page; a finger that wandered past the slop before it lifted did not tap.
    if (!inside || touchMovedPastSlop() || page == m_currentPage)
        return;
    setCurrentPage(page);
    sendActions(ControlEvent::ValueChanged);
}

std::string PageControl::liftDescription(bool inside) const {
    // A lift outside, on the dot itself, or after the finger wandered gets the base control's
    // description.
    if (!inside || m_touchedSide == 0 || touchMovedPastSlop())
        return Control::liftDescription(inside);
    return std::string("tapped ") + (m_touchedSide < 0 ? "left" : "right") + " of the current dot of " +
           describe();
}

void PageControl::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    details.push_back("page " + std::to_string(m_currentPage + 1) + " of " + std::to_string(m_numberOfPages));
    Control::describeDetails(details);
}

} // namespace kit
