#pragma once

#include "kit/Image.h"
#include "kit/ScrollView.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
}
class ImgScrollViewDelegate;

// One zoomable page of the picture viewer. The picture starts at its thumbnail's place (initRect), is fitted
// to the page (scaleOriginRect) and zooms up to the scale at which it fills the page the other way.
class ImgScrollView : public kit::ScrollView, private kit::ScrollViewDelegate {
public:
    explicit ImgScrollView(kit::Rect frame);
    ~ImgScrollView() override;

    void setContentWithFrame(kit::Rect rect);
    // Nothing for no picture (or one without pixels); otherwise shows it and fits it.
    void setImage(const kit::ImagePtr& image);
    // Shows the picture at a web address once it is loaded at the page's size (filling it, as the
    // deepest zoom does); what shows stays until then, and for ever if the load fails.
    void loadPicture(const std::string& address);
    void setAnimationRect();
    // Back to zoom 1 and the thumbnail's place.
    void rechangeInitRdct();

    // Not owned; the owner clears it before it goes.
    ImgScrollViewDelegate* i_delegate() const { return m_delegate; }
    void setI_delegate(ImgScrollViewDelegate* delegate) { m_delegate = delegate; }

    const std::shared_ptr<kit::ImageView>& imgView() const { return m_imgView; }
    kit::Rect initRect() const { return m_initRect; }
    kit::Rect scaleOriginRect() const { return m_scaleOriginRect; }

    void touchesEnded(const kit::TouchEvent& event) override;
    std::string kindName() const override { return "ImgScrollView"; }

private:
    kit::ViewPtr viewForZoomingInScrollView(kit::ScrollView&) override;
    void scrollViewDidZoom(kit::ScrollView&) override;

    std::shared_ptr<kit::ImageView> m_imgView;
    kit::Rect m_initRect;
    kit::Rect m_scaleOriginRect;
    kit::Size m_imgSize;
    ImgScrollViewDelegate* m_delegate = nullptr;
};
