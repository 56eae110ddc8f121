#pragma once

#include "kit/Label.h"
#include "kit/View.h"

#include <memory>
#include <string>

namespace platform {

// A progress ring: a grey track and a coloured arc from the top, clockwise, for the progress, with the
// progress as a percentage in its middle unless that is switched off.
class CircularProgressView : public kit::View {
public:
    explicit CircularProgressView(kit::Rect frame);

    double progress() const { return m_progress; }
    // Kept as given; the arc and the percentage show shownProgress().
    void setProgress(double progress);
    // The progress limited to 0 ... 1; 0 when it is not a finite number (0 of 0 flowers).
    double shownProgress() const;
    bool showsText() const { return !m_percentLabel->isHidden(); }
    void setShowsText(bool shows) { m_percentLabel->setHidden(!shows); }

    kit::Color trackColor() const { return m_trackColor; }
    kit::Color progressColor() const { return m_progressColor; }
    void setProgressColor(kit::Color color) { m_progressColor = color; }
    double lineWidth() const { return m_lineWidth; }
    // The circle the ring's centre line follows, in the view's coordinates.
    kit::Rect ringRect() const;

    void layoutSubviews() override;
    std::string kindName() const override { return "CircularProgressView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    double m_progress = 0;
    double m_lineWidth = 10;
    kit::Color m_trackColor = kit::Color::gray(0.86);
    kit::Color m_progressColor = kit::Color::rgb(255, 132, 134);
    std::shared_ptr<kit::Label> m_percentLabel;
};

} // namespace platform
