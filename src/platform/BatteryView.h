#pragma once

#include "kit/View.h"

#include <memory>

namespace platform {

// A battery symbol whose fill shows a charge level given as a fraction of full.
class BatteryView : public kit::View {
public:
    explicit BatteryView(kit::Rect frame);

    double level() const { return m_level; }
    // Levels outside 0...1 are kept as given and drawn as empty or full.
    void setLevel(double level, bool animated);

    void layoutSubviews() override;
    std::string kindName() const override { return "BatteryView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    double m_level = 0;
    kit::ViewPtr m_body;
    kit::ViewPtr m_cap;
    kit::ViewPtr m_fill;
};

} // namespace platform
