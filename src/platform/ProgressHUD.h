#pragma once

#include "kit/ActivityIndicator.h"
#include "kit/Clock.h"
#include "kit/Label.h"
#include "kit/Timer.h"
#include "kit/View.h"

#include <memory>
#include <string>

namespace platform {

// A progress HUD: a dark box with a turning indicator over one line of text, covering a view (so that
// it takes the touches) until it is hidden. Hidden, it can be shown again over the same view.
class ProgressHUD : public kit::View {
public:
    // The indicator: the plain spinner or a turning ring (drawn by the HUD's painter).
    enum class Style { Plain, Ring };

    static constexpr kit::Seconds kFadeDuration{0.3};
    static constexpr double kIndicatorSize = 37;

    explicit ProgressHUD(const kit::ViewPtr& host, Style style = Style::Plain);

    // A new HUD over `host`, shown.
    static std::shared_ptr<ProgressHUD> showIn(const kit::ViewPtr& host, std::string text, bool animated,
                                               Style style = Style::Plain);

    const std::string& text() const { return m_label->text(); }
    void setText(std::string text);
    Style style() const { return m_style; }

    // Puts the HUD over its host again (a host that is gone: nothing).
    void show(bool animated);
    // Takes it off; animated, it fades out first.
    void hide(bool animated);
    bool isShowing() const { return superview() != nullptr && !m_removal.isActive(); }

    // The box and the indicator in the HUD's coordinates, for the painter.
    kit::Rect boxRect() const;
    kit::Rect indicatorRect() const;

    void layoutSubviews() override;
    std::string kindName() const override { return "ProgressHUD"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    kit::Size textSize() const;
    kit::Size contentSize() const;

    std::weak_ptr<kit::View> m_host;
    Style m_style;
    std::shared_ptr<kit::ActivityIndicator> m_spinner;
    std::shared_ptr<kit::Label> m_label;
    kit::Timer m_removal;
};

} // namespace platform
