/*
 * Gives every new pin the fixed kPinSize frame and shifts it up by half its height.
 */
#include "platform/PinAnnotationView.h"

namespace platform {

PinAnnotationView::PinAnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier)
    : MapAnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
    setFrame({0, 0, kPinSize.width, kPinSize.height});
    // For the 20 by 32 pin this is an offset of (0, -16).
    setCenterOffset({0, -kPinSize.height / 2});
}

} // namespace platform
