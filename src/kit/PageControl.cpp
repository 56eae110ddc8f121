#include "kit/PageControl.h"

#include <algorithm>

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

void PageControl::layoutSubviews() {
    const double rowWidth = kDotPitch * static_cast<double>(m_dots.size()) - (kDotPitch - kDotSize);
    double x = (bounds().width - rowWidth) / 2;
    const double y = (bounds().height - kDotSize) / 2;
    for (auto& dot : m_dots) {
        dot->setFrame({x, y, kDotSize, kDotSize});
        x += kDotPitch;
    }
}

void PageControl::tapNext() {
    tapToward(1);
}

void PageControl::tapPrevious() {
    tapToward(-1);
}

void PageControl::tapToward(int step) {
    if (!acceptsTouches())
        return;
    const auto protector = weak_from_this().lock();
    touchDown();
    const int page = std::clamp(m_currentPage + step, 0, std::max(0, m_numberOfPages - 1));
    if (page != m_currentPage) {
        setCurrentPage(page);
        sendActions(ControlEvent::ValueChanged);
    }
    touchUp();
}

void PageControl::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    details.push_back("page " + std::to_string(m_currentPage + 1) + " of " + std::to_string(m_numberOfPages));
    Control::describeDetails(details);
}

} // namespace kit
