/*
 * Implements the view that shows one image or an animation. The constructors set the frame, taking
 * it from the image's size when one is given, and turn off user interaction. Animation state is a
 * flag plus a timer on the current runtime's loop; after the set number of repeats of a cycle, the
 * timer clears the flag. describeDetails extends the view's description with the image's size and
 * name, any content mode other than fill, and the animating flag.
 */
#include "kit/ImageView.h"

#include "kit/Image.h"
#include "kit/Runtime.h"

#include <sstream>

namespace kit {

namespace {

// Time per frame when no animation duration is set; cycleSeconds multiplies it by the frame count.
constexpr double kDefaultFrameSeconds = 1.0 / 30;

const char* contentModeName(ContentMode mode) {
    switch (mode) {
    case ContentMode::ScaleToFill:
        return "fill";
    case ContentMode::ScaleAspectFit:
        return "aspect-fit";
    case ContentMode::ScaleAspectFill:
        return "aspect-fill";
    case ContentMode::Center:
        return "centre";
    }
    return "";
}

} // namespace

ImageView::ImageView() : ImageView(Rect{}) {
}

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<const Image> image)
    : ImageView(image ? Rect{0, 0, image->size().width, image->size().height} : Rect{}) {
    m_image = std::move(image);
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<const Image>> images) {
    m_animationImages = std::move(images);
    if (m_animationImages.empty())
        stopAnimating();
}

// Example: 6 frames with no duration give 6 / 30 = 0.2 s a cycle, while a set duration of 1.5 s
// wins whatever the frame count.
double ImageView::cycleSeconds() const {
    if (m_animationDuration > 0)
        return m_animationDuration;
    return kDefaultFrameSeconds * static_cast<double>(m_animationImages.size());
}

void ImageView::startAnimating() {
    if (m_animationImages.empty())
        return;
    m_animating = true;
    // Cancels the previous run's timer, so that it cannot end a restarted animation early. With a
    // repeat count of 0, or no runtime, no timer is set and only stopAnimating ends the run.
    // Example: 3 repeats of a 0.2 s cycle end after 0.6 s.
    m_animationEnd.cancel();
    if (m_animationRepeatCount > 0 && Runtime::exists()) {
        // The loop holds the timer weakly and this view owns it, so the capture cannot dangle.
        m_animationEnd = Runtime::current().loop().schedule(Seconds(cycleSeconds() * m_animationRepeatCount),
                                                            [this] { m_animating = false; });
    }
}

void ImageView::stopAnimating() {
    m_animationEnd.cancel();
    m_animating = false;
}

void ImageView::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    if (m_image) {
        std::ostringstream size;
        size << "image " << m_image->size().width << "x" << m_image->size().height;
        if (!m_image->name().empty())
            size << " @" << m_image->name();
        details.push_back(size.str());
    }
    if (m_contentMode != ContentMode::ScaleToFill)
        details.push_back(contentModeName(m_contentMode));
    if (m_animating)
        details.push_back("animating");
}

} // namespace kit
