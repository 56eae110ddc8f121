#pragma once

#include "kit/Image.h"
#include "kit/LongPressGestureRecognizer.h"
#include "kit/Timer.h"
#include "kit/View.h"
#include "platform/PointAnnotation.h"

#include <memory>
#include <string>

namespace kit {
class Label;
}

namespace platform {

// The view the map shows for one annotation: its image (or subviews of its own) centred on the
// annotation's point, moved by the centre offset. The map keeps views of removed annotations in a
// reuse queue under their identifier. A selected view that can show a callout shows the annotation's
// title above itself; while selected, touches on anything it shows outside its bounds reach it too.
// A draggable view lifts under a finger held on it and follows the finger, keeping the drag from what lies
// around it; where the finger lifts, the map drops its annotation. A finger that moves before the view
// lifted, or a view that is not draggable, leaves the touch to the map (a tap, or a pan).
class MapAnnotationView : public kit::View {
public:
    // How long a finger rests on a draggable view before it lifts: as long as a long press takes.
    static constexpr double kLiftDelay = kit::LongPressGestureRecognizer::kDefaultMinimumPressDuration;

    MapAnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier);

    const std::shared_ptr<PointAnnotation>& annotation() const { return m_annotation; }
    void setAnnotation(std::shared_ptr<PointAnnotation> annotation) { m_annotation = std::move(annotation); }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }

    // The view takes the image's size.
    const kit::ImagePtr& image() const { return m_image; }
    void setImage(kit::ImagePtr image);
    kit::Point centerOffset() const { return m_centerOffset; }
    void setCenterOffset(kit::Point offset);
    kit::Point calloutOffset() const { return m_calloutOffset; }
    void setCalloutOffset(kit::Point offset) { m_calloutOffset = offset; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can) { m_canShowCallout = can; }
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable) { m_draggable = draggable; }
    // Whether a finger holds the view lifted, and how far it has carried it from its annotation's point.
    bool isLifted() const { return m_lifted; }
    kit::Point dragShift() const { return m_dragShift; }

    // The centre offset that stands an image's lowest drawn row (a pin's tip) on the annotation's point.
    static kit::Point centerOffsetPuttingTipOnPoint(const kit::Image& image);

    bool isSelected() const { return m_selected; }
    // The map calls it when the annotation is selected or deselected; subclasses show their own callout.
    virtual void setSelected(bool selected, bool animated);
    void setSelected(bool selected) { setSelected(selected, false); }

    kit::View* hitTest(kit::Point point) override;
    void touchesBegan(const kit::TouchEvent& event) override;
    void touchesMoved(const kit::TouchEvent& event) override;
    void touchesEnded(const kit::TouchEvent& event) override;
    void touchesCancelled(const kit::TouchEvent& event) override;
    bool keepsDrag(kit::Point start, kit::Point translation) const override;
    std::string kindName() const override { return "AnnotationView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    void showStandardCallout(bool shown);
    void lift();
    // The lifted view goes back to its annotation's point.
    void putDown();

    std::shared_ptr<PointAnnotation> m_annotation;
    std::string m_reuseIdentifier;
    kit::ImagePtr m_image;
    kit::Point m_centerOffset;
    kit::Point m_calloutOffset;
    bool m_canShowCallout = false;
    bool m_draggable = false;
    bool m_selected = false;
    bool m_lifted = false;
    kit::Point m_touchStart;
    kit::Point m_dragShift;
    kit::Timer m_liftTimer;
    std::shared_ptr<kit::Label> m_standardCallout;
};

} // namespace platform
