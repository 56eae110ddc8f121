#pragma once

#include "kit/ViewController.h"

#include <memory>

class SetTimeDelegate;
namespace kit {
class Control;
class Label;
class Slider;
} // namespace kit

// The pop-up that picks the reporting interval of the interval mode, 30 to 60 minutes, on a slider.
// It never closes itself: its delegate does.
class SetTimeVC : public kit::ViewController {
public:
    static constexpr int kSliderTag = 41031;
    static constexpr kit::Size kSize{270, 168};

    void viewDidLoad() override;

    // Not owned: the opener outlives the pop-up it shows.
    void setDelegate(std::weak_ptr<SetTimeDelegate> delegate) { m_Delegate = std::move(delegate); }

    void PressCancel(kit::Control& sender);
    void PressKeep(kit::Control& sender);
    // A touch ended inside the slider: the label shows the minutes.
    void slidingEnded(kit::Control& sender);

    const std::shared_ptr<kit::Slider>& pageSlider() const { return m_pageSlider; }
    const std::shared_ptr<kit::Label>& textLabel() const { return m_text_label; }

private:
    std::weak_ptr<SetTimeDelegate> m_Delegate;
    std::shared_ptr<kit::Slider> m_pageSlider;
    std::shared_ptr<kit::Label> m_text_label;
};
