#include "growth/ImgScrollView.h"

#include "growth/ImgScrollViewDelegate.h"
#include "growth/PictureFit.h"
#include "kit/ImageView.h"
#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"
#include "kit/WebAddress.h"
#include "platform/WebImageCache.h"

ImgScrollView::ImgScrollView(kit::Rect frame) : kit::ScrollView() {
    setFrame(frame);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBackgroundColor(kit::Color::clear());
    setDelegate(this);
    setMinimumZoomScale(1);
    m_imgView = std::make_shared<kit::ImageView>();
    m_imgView->setClipsToBounds(true);
    m_imgView->setContentMode(kit::ContentMode::ScaleAspectFill);
    addSubview(m_imgView);
}

ImgScrollView::~ImgScrollView() {
    setDelegate(nullptr);
}

void ImgScrollView::setContentWithFrame(kit::Rect rect) {
    m_imgView->setFrame(rect);
    m_initRect = rect;
}

void ImgScrollView::setImage(const kit::ImagePtr& image) {
    if (!PictureFit::hasPixels(image))
        return;
    m_imgView->setImage(image);
    m_imgSize = image->size();
    const PictureFit fit = PictureFit::fit(m_imgSize, frame().size());
    m_scaleOriginRect = fit.rect;
    setMaximumZoomScale(fit.maximumZoomScale);
}

void ImgScrollView::loadPicture(const std::string& address) {
    if (!kit::WebAddress::isWeb(address))
        return;
    platform::WebImageCache::shared().load(
        address, this,
        [weakPage = weak_from_this()](const kit::ImagePtr& picture) {
            const auto page = std::static_pointer_cast<ImgScrollView>(weakPage.lock());
            if (!page)
                return;
            // A page resting fitted (or still empty) is fitted to the picture; a zoomed one keeps its place.
            const bool fitted = page->m_imgView->frame() == page->m_scaleOriginRect;
            page->setImage(picture);
            if (fitted)
                page->setAnimationRect();
        },
        kit::ShownBox::ofPoints(frame().size(), true));
}

void ImgScrollView::setAnimationRect() {
    m_imgView->setFrame(m_scaleOriginRect);
}

void ImgScrollView::rechangeInitRdct() {
    setZoomScale(1);
    m_imgView->setFrame(m_initRect);
}

// Only a tap closes the viewer: a finger that dragged across the page (at the strip's end, or over a lone
// picture) leaves it open.
void ImgScrollView::touchesEnded(const kit::TouchEvent& event) {
    if (event.movedPastSlop)
        return;
    kit::TouchTrace::note("tapped " + describe());
    if (m_delegate)
        m_delegate->tapImageViewTappedWithObject(*this);
}

kit::ViewPtr ImgScrollView::viewForZoomingInScrollView(kit::ScrollView&) {
    return m_imgView;
}

// A picture smaller than the page in one direction stays centred in it that way.
void ImgScrollView::scrollViewDidZoom(kit::ScrollView&) {
    const kit::Rect picture = m_imgView->frame();
    const double x = picture.width > bounds().width ? contentSize().width : bounds().width;
    const double y = picture.height > bounds().height ? contentSize().height : bounds().height;
    m_imgView->setCenter({x / 2, y / 2});
}
