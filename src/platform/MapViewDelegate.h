#pragma once

#include "platform/LocationCoordinate.h"

#include <memory>

namespace platform {

class MapAnnotationView;
class MapOverlay;
class MapOverlayView;
class MapView;
class PointAnnotation;

// What a map asks of the screen that shows it and tells it. Every operation is optional.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;

    // viewForAnnotation: the view for an annotation being added; nullptr gives the default pin.
    virtual std::shared_ptr<MapAnnotationView> mapView(MapView&, const std::shared_ptr<PointAnnotation>&) {
        return nullptr;
    }
    // viewForOverlay: how to draw an overlay being added; nullptr: it is not drawn.
    virtual std::shared_ptr<MapOverlayView> mapView(MapView&, const std::shared_ptr<MapOverlay>&) {
        return nullptr;
    }
    // didSingleTappedAtCoordinate: a tap on the map itself, not on an annotation view.
    virtual void mapView(MapView&, LocationCoordinate /*didSingleTappedAtCoordinate*/) {}
    // didEndDragging: a draggable annotation view was dropped; its annotation stands where it was dropped.
    virtual void mapView(MapView&, MapAnnotationView& /*didEndDragging*/) {}
};

} // namespace platform
