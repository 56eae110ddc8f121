#pragma once

#include "kit/Image.h"
#include "kit/PageControl.h"

// Page dots drawn with bundle images: "inactive_page_image" marks the current page, "active_page_image"
// the others.
class GrayPageControl : public kit::PageControl {
public:
    explicit GrayPageControl(kit::Rect frame = {});

    std::string kindName() const override { return "GrayPageControl"; }

protected:
    void updateDots() override;

private:
    kit::ImagePtr m_currentPageImage;
    kit::ImagePtr m_otherPageImage;
};
