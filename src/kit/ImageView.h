#pragma once

#include "kit/ContentMode.h"
#include "kit/Timer.h"
#include "kit/View.h"

#include <memory>
#include <vector>

namespace kit {

class Image;

// Shows an image, or cycles through animation frames for a while. Takes no touches unless told to.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(Rect frame);
    // Framed at the origin with the image's size.
    explicit ImageView(std::shared_ptr<const Image> image);

    const std::shared_ptr<const Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<const Image> image) { m_image = std::move(image); }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode) { m_contentMode = mode; }

    // Animation: the frames shown in turn, one cycle per animationDuration (0: a thirtieth of a second
    // per frame), repeated animationRepeatCount times (0: until stopped). The run loop's clock ends it.
    const std::vector<std::shared_ptr<const Image>>& animationImages() const { return m_animationImages; }
    void setAnimationImages(std::vector<std::shared_ptr<const Image>> images);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    int animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(int count) { m_animationRepeatCount = count; }
    // Does nothing without frames.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    std::string kindName() const override { return "ImageView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    double cycleSeconds() const;

    std::shared_ptr<const Image> m_image;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    std::vector<std::shared_ptr<const Image>> m_animationImages;
    double m_animationDuration = 0;
    int m_animationRepeatCount = 0;
    bool m_animating = false;
    Timer m_animationEnd;
};

} // namespace kit
