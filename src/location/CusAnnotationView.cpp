/*
 * Builds the watch's pin: a round head image that starts above the 40 by 40 frame and animates
 * down into it. Its picture comes from the current watch's icon, or a placeholder when there is
 * none.
 */
#include "location/CusAnnotationView.h"

#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "kit/Animation.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "platform/ImageViewWebImage.h"

namespace {

// The head drops 80 points into place after a second, springing for three.
constexpr double kDropHeight = 80;
constexpr double kDropDuration = 3.0;

} // namespace

CusAnnotationView::CusAnnotationView(std::shared_ptr<platform::PointAnnotation> annotation,
                                     std::string reuseIdentifier)
    : platform::MapAnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
    setFrame({0, 0, kHeadSize, kHeadSize});
    m_headImageView = std::make_shared<kit::ImageView>(kit::Rect{0, -kDropHeight, kHeadSize, kHeadSize});
    // Half the side as the radius, together with clipping, turns the square image into a circle.
    m_headImageView->setCornerRadius(kHeadSize / 2);
    m_headImageView->setClipsToBounds(true);
    addSubview(m_headImageView);
    loadHeadImage();
    kit::Animation::animate(kDropDuration, [this] {
        m_headImageView->setFrame({0, 0, kHeadSize, kHeadSize});
    });
}

void CusAnnotationView::loadHeadImage() {
    const std::string icon = CurrentWatch::value("badyicon");
    auto placeholder = kit::Image::named("relationship_type_0");
    // With no icon, any pending web load is cancelled first so that a late image cannot replace
    // the placeholder.
    if (icon.empty()) {
        platform::ImageViewWebImage::cancelCurrentImageLoad(*m_headImageView);
        m_headImageView->setImage(placeholder);
        return;
    }
    platform::ImageViewWebImage::setImageWithURL(m_headImageView, FuncPublic::GetNewPhotoUrl(icon),
                                                 std::move(placeholder), 0);
}
