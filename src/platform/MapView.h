#pragma once

#include "kit/Timer.h"
#include "kit/View.h"
#include "platform/LocationCoordinate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MapAnnotationView;
class MapCircle;
class MapOverlay;
class MapOverlayView;
class MapViewDelegate;
class PointAnnotation;

// The map kit's map view: a centre and a zoom level over a drawn ground with the tile source's tiles, the
// overlays in the look their overlay views give them, and one annotation view per annotation, laid out
// as subviews at the projected points so that a finger and the outline reach them. Views of removed
// annotations wait in a reuse queue by identifier. Animated changes take their end state at once.
// Once it has been given a centre, and as soon as its region (centre, zoom, size) changes, the map asks for
// the tiles that cover it, so that they are at hand when it is drawn; while one of them is on its way or
// failed it looks again after a back-off. A selected annotation's callout is kept inside the map, and clear
// of views laid over it, by moving the map.
class MapView : public kit::View {
public:
    static constexpr double kMinimumZoomLevel = 2;
    static constexpr double kMaximumZoomLevel = 20;
    static constexpr double kDefaultZoomLevel = 12;
    // A finger that moves less than this between touching and lifting taps; further, it scrolls.
    static constexpr double kTapSlop = 10;

    explicit MapView(kit::Rect frame);
    ~MapView() override;

    // Held weakly: the screen that shows the map owns it.
    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const LocationCoordinate& centerCoordinate() const { return m_center; }
    void setCenterCoordinate(LocationCoordinate center, bool animated = false);
    double zoomLevel() const { return m_zoomLevel; }
    // Clamped to kMinimumZoomLevel...kMaximumZoomLevel.
    void setZoomLevel(double zoomLevel, bool animated = false);

    bool showsCompass() const { return m_showsCompass; }
    void setShowsCompass(bool shows) { m_showsCompass = shows; }
    bool showsScale() const { return m_showsScale; }
    void setShowsScale(bool shows) { m_showsScale = shows; }
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }

    // Annotations, in the order added. Adding one already on the map changes nothing.
    const std::vector<std::shared_ptr<PointAnnotation>>& annotations() const { return m_annotations; }
    void addAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
    void removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations);
    std::shared_ptr<MapAnnotationView> viewForAnnotation(const PointAnnotation& annotation) const;
    // A view that waits in the reuse queue under the identifier, or nullptr.
    std::shared_ptr<MapAnnotationView> dequeueReusableAnnotationView(const std::string& identifier);

    // One annotation is selected at a time.
    void selectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
    std::vector<std::shared_ptr<PointAnnotation>> selectedAnnotations() const;

    // Overlays, drawn in the order added.
    const std::vector<std::shared_ptr<MapOverlay>>& overlays() const { return m_overlays; }
    void addOverlay(const std::shared_ptr<MapOverlay>& overlay);
    void removeOverlay(const std::shared_ptr<MapOverlay>& overlay);
    // The look the delegate gave the overlay, or nullptr (it is not drawn).
    std::shared_ptr<MapOverlayView> viewForOverlay(const MapOverlay& overlay) const;

    // Between coordinates and points in the map's own coordinates.
    kit::Point pointForCoordinate(const LocationCoordinate& coordinate) const;
    LocationCoordinate coordinateForPoint(kit::Point point) const;
    double pointsPerMetre(double latitude) const;
    // The largest zoom level (within the map's) at which the circle, centred on the map, lies inside the
    // bounds less the padding.
    double zoomLevelFitting(const MapCircle& circle, kit::EdgeInsets padding) const;

    // What a finger does: a tap on the map (not on an annotation view) deselects and tells the delegate
    // the coordinate; a tap on an annotation view selects its annotation; a draggable view dropped at a
    // coordinate moves its annotation there and tells the delegate.
    void singleTap(const LocationCoordinate& coordinate);
    void tapAnnotationView(MapAnnotationView& view);
    void dragAnnotationView(MapAnnotationView& view, const LocationCoordinate& dropped);

    void setFrame(kit::Rect frame) override;
    void touchesBegan(const kit::TouchEvent& event) override;
    void touchesEnded(const kit::TouchEvent& event) override;
    void layoutSubviews() override;
    std::string kindName() const override { return "MapView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    std::shared_ptr<MapViewDelegate> delegate() const { return m_delegate.lock(); }
    std::shared_ptr<MapAnnotationView> makeView(const std::shared_ptr<PointAnnotation>& annotation);
    void detachView(const PointAnnotation& annotation);
    MapAnnotationView* annotationViewAt(kit::Point point);
    // Moves the map the least that brings the view and all it shows (its callout) inside the bounds and,
    // where it can, clear of the views laid over the map.
    void keepInside(MapAnnotationView& view, bool animated);
    // Where the views laid over the map by its superview (those after it, shown) cover it, in its
    // coordinates.
    std::vector<kit::Rect> areasCovered() const;
    void regionChanged();
    // Asks the tile source for the tiles of the region; failed ones at once when retryFailed.
    void askForTiles(bool retryFailed);

    std::weak_ptr<MapViewDelegate> m_delegate;
    LocationCoordinate m_center;
    // Until a centre is given the map shows no place and asks for no tiles.
    bool m_centerGiven = false;
    double m_zoomLevel = kDefaultZoomLevel;
    bool m_showsCompass = true;
    bool m_showsScale = true;
    bool m_zoomEnabled = true;
    bool m_scrollEnabled = true;

    std::vector<std::shared_ptr<PointAnnotation>> m_annotations;
    std::map<const PointAnnotation*, std::shared_ptr<MapAnnotationView>> m_annotationViews;
    std::map<std::string, std::vector<std::shared_ptr<MapAnnotationView>>> m_reuseQueue;
    std::vector<std::shared_ptr<MapOverlay>> m_overlays;
    std::map<const MapOverlay*, std::shared_ptr<MapOverlayView>> m_overlayViews;
    kit::Point m_touchStart;
    kit::Timer m_tileRequest;
    kit::Timer m_tileRetry;
};

} // namespace platform
