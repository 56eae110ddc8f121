#pragma once

#include "platform/MapAnnotationView.h"

namespace platform {

// The map kit's pin: a drawn pin head on a needle whose tip stands on the point, unless an image is set.
// The map shows one for an annotation whose view its delegate does not give.
class PinAnnotationView : public MapAnnotationView {
public:
    static constexpr kit::Size kPinSize{20, 32};

    PinAnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier);

    kit::Color pinColor() const { return m_pinColor; }
    void setPinColor(kit::Color color) { m_pinColor = color; }
    // The pin drops in when added; as every animation here, it simply stands in its place.
    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool animates) { m_animatesDrop = animates; }

    std::string kindName() const override { return "PinAnnotationView"; }

private:
    kit::Color m_pinColor = kit::Color::rgb(230, 50, 40);
    bool m_animatesDrop = false;
};

} // namespace platform
