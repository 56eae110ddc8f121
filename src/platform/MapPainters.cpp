/*
 * Draws the map and its annotation views for the renderer. paintMap layers the ground colour, a
 * degree grid, the tiles at hand and then each overlay the map gives a look for, choosing circle
 * or polyline painting by the overlay's type. All positions go through the map's
 * coordinate-to-point conversions. Annotation views draw their image stretched over their bounds.
 * A pin view without an image draws a stem and a round head in its pin colour. addMapPainters
 * registers the three painters by view type.
 */
#include "platform/MapPainters.h"

#include "kit/Canvas.h"
#include "kit/CanvasPath.h"
#include "kit/Runtime.h"
#include "kit/ViewPainters.h"
#include "platform/MapCircle.h"
#include "platform/MapOverlayView.h"
#include "platform/MapPolyline.h"
#include "platform/MapProjection.h"
#include "platform/MapTileGrid.h"
#include "platform/MapTileSource.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

const kit::Color kGround = kit::Color::rgb(244, 241, 234);
const kit::Color kGridLine = kit::Color::rgb(214, 210, 200);
// Grid lines stand at least this far apart.
constexpr double kGridSpacing = 48;

// The smallest step in degrees, from a 1-2-5 series, whose lines stand kGridSpacing apart at the zoom.
double gridStep(double zoomLevel) {
    // Example: in a world 360 points wide, one point per degree, the loop tries 1e-5, 2e-5, 5e-5
    // and onward; 50 is the first step to reach 48 points, so the step is 50 degrees.
    const double pointsPerDegree = MapProjection::worldSize(zoomLevel) / 360;
    constexpr std::array<double, 3> kMantissas{1, 2, 5};
    for (double decade = 1e-5; decade <= 100; decade *= 10)
        for (double mantissa : kMantissas)
            if (mantissa * decade * pointsPerDegree >= kGridSpacing)
                return mantissa * decade;
    // This is reached only when even 500 degrees falls short of the spacing.
    return 90;
}

void paintGrid(const MapView& map, kit::Canvas& canvas) {
    const kit::Rect area = map.bounds();
    const double step = gridStep(map.zoomLevel());
    const LocationCoordinate topLeft = map.coordinateForPoint({0, 0});
    const LocationCoordinate bottomRight = map.coordinateForPoint({area.width, area.height});
    // Starts at the multiple of the step at or west of the left edge, so the first line may fall
    // just off screen; the loop stops past the right edge.
    for (double longitude = std::floor(topLeft.longitude / step) * step; longitude <= bottomRight.longitude;
         longitude += step) {
        const double x = map.pointForCoordinate({topLeft.latitude, longitude}).x;
        canvas.line({x, 0}, {x, area.height}, kGridLine, 1);
    }
    // Runs from the bottom edge's latitude up to the top edge's, since latitude grows upward on
    // screen.
    for (double latitude = std::floor(bottomRight.latitude / step) * step; latitude <= topLeft.latitude;
         latitude += step) {
        const double y = map.pointForCoordinate({latitude, topLeft.longitude}).y;
        canvas.line({0, y}, {area.width, y}, kGridLine, 1);
    }
}

void paintCircle(const MapView& map, const MapCircle& circle, const MapOverlayView& look,
                 kit::Canvas& canvas) {
    const kit::Point centre = map.pointForCoordinate(circle.center());
    // Metres are converted at the centre's latitude only, so the circle is drawn as a true circle
    // on screen.
    const double radius = circle.radius() * map.pointsPerMetre(circle.center().latitude);
    kit::CanvasPath path;
    path.arc(centre, radius, 0, 2 * std::numbers::pi);
    path.close();
    // Fill goes first so the outline lies on top. A missing stroke colour or a zero width skips
    // the outline.
    if (look.fillColor())
        canvas.fillPath(path, *look.fillColor());
    if (look.strokeColor() && look.lineWidth() > 0)
        canvas.strokePath(path, *look.strokeColor(), look.lineWidth());
}

void paintPolyline(const MapView& map, const MapPolyline& line, const MapOverlayView& look,
                   kit::Canvas& canvas) {
    // Fewer than two points, no stroke colour or a width of zero or less draws nothing.
    if (line.coordinates().size() < 2 || !look.strokeColor() || look.lineWidth() <= 0)
        return;
    kit::CanvasPath path;
    path.moveTo(map.pointForCoordinate(line.coordinates().front()));
    for (std::size_t i = 1; i < line.coordinates().size(); ++i)
        path.lineTo(map.pointForCoordinate(line.coordinates()[i]));
    canvas.strokePath(path, *look.strokeColor(), look.lineWidth());
}

// The tiles at hand of the zoom level at or below the map's, scaled to it, over the ground.
void paintTiles(const MapView& map, kit::Canvas& canvas) {
    // The tile source is the one per runtime, so nothing is drawn without a runtime.
    if (!kit::Runtime::exists())
        return;
    auto& source = MapTileSource::shared();
    const MapTileGrid grid(map.centerCoordinate(), map.zoomLevel(), map.bounds().size());
    for (const auto& tile : grid.tiles())
        if (const auto image = source.tile(tile))
            canvas.drawImage(*image, grid.frameOf(tile));
}

void paintMap(const MapView& map, kit::Canvas& canvas) {
    canvas.fill(map.bounds(), kGround);
    paintGrid(map, canvas);
    paintTiles(map, canvas);
    for (const auto& overlay : map.overlays()) {
        // Overlays the map gives no view for are not drawn.
        const auto look = map.viewForOverlay(*overlay);
        if (!look)
            continue;
        // Overlay types other than circle and polyline are skipped.
        if (const auto* circle = dynamic_cast<const MapCircle*>(overlay.get()))
            paintCircle(map, *circle, *look, canvas);
        else if (const auto* line = dynamic_cast<const MapPolyline*>(overlay.get()))
            paintPolyline(map, *line, *look, canvas);
    }
}

void paintAnnotationView(const MapAnnotationView& view, kit::Canvas& canvas) {
    if (view.image())
        canvas.drawImage(*view.image(), {0, 0, view.bounds().width, view.bounds().height});
}

void paintPin(const PinAnnotationView& view, kit::Canvas& canvas) {
    // A pin with an image draws like any annotation view.
    if (view.image()) {
        paintAnnotationView(view, canvas);
        return;
    }
    const kit::Size size = view.bounds().size();
    // The head is a circle as wide as the view at its top; the stem runs from the head's centre
    // down to the bottom.
    const double head = size.width;
    canvas.line({head / 2, head / 2}, {head / 2, size.height}, kit::Color::gray(0.35), 2);
    canvas.fillEllipse({0, 0, head, head}, view.pinColor());
    canvas.strokeEllipse({0, 0, head, head}, kit::Color::gray(0, 0.3), 1);
}

} // namespace

void addMapPainters(kit::ViewPainters& painters) {
    painters.add<MapView>(paintMap);
    painters.add<MapAnnotationView>(paintAnnotationView);
    painters.add<PinAnnotationView>(paintPin);
}

} // namespace platform
