#pragma once

#include "kit/Control.h"
#include "kit/ImageView.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {

// A row of dots, one per page, the current one marked. The dots are image views (its subviews, in
// page order) so that a subclass may give them images. setCurrentPage fills it from data silently; a
// finger lifting inside, left or right of the current dot, moves one page that way and sends ValueChanged.
class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotPitch = 16;

    PageControl();
    explicit PageControl(Rect frame);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    // Clamped to the pages.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    Color pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(Color color);
    Color currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(Color color);

    void layoutSubviews() override;
    bool takesTaps() const override { return true; }
    void touchesEnded(const TouchEvent& event) override;
    std::string kindName() const override { return "PageControl"; }

protected:
    const std::vector<std::shared_ptr<ImageView>>& dots() const { return m_dots; }
    // Marks the current dot; subclasses that draw dots with images override it.
    virtual void updateDots();
    void describeDetails(std::vector<std::string>& details) const override;
    void touchEnded(bool inside) override;
    std::string liftDescription(bool inside) const override;

private:
    void updateVisibility();
    double dotCentreX(int page) const;

    int m_numberOfPages = 0;
    int m_currentPage = 0;
    bool m_hidesForSinglePage = false;
    Color m_tint = Color::gray(1, 0.2);
    Color m_currentTint = Color::white();
    std::vector<std::shared_ptr<ImageView>> m_dots;
    // While a lift is handled: which way from the current dot the finger lifted, -1 left, 1 right, 0 on it.
    int m_touchedSide = 0;
};

} // namespace kit
