#pragma once

namespace kit {
class ViewPainters;
}

namespace platform {

// How the renderer draws the map (ground, grid, overlays) and its annotation views (their image, or a
// drawn pin). addUiPiecePainters registers them.
void addMapPainters(kit::ViewPainters& painters);

} // namespace platform
