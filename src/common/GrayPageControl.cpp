/*
 * A page control that draws each dot with one of two images: the current page's dot gets one image
 * and every other dot gets the other.
 */
#include "common/GrayPageControl.h"

GrayPageControl::GrayPageControl(kit::Rect frame)
    : kit::PageControl(frame), m_currentPageImage(kit::Image::named("inactive_page_image")),
      m_otherPageImage(kit::Image::named("active_page_image")) {
    setCurrentPage(1);
}

void GrayPageControl::updateDots() {
    const auto& all = dots();
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->setImage(static_cast<int>(i) == currentPage() ? m_currentPageImage : m_otherPageImage);
}
