#pragma once

namespace kit {
class ViewPainters;
}

namespace platform {

// Registers how the renderer draws the UI pieces whose content is not made of subviews: the progress
// HUD's box and indicator, the progress ring, and the map with its annotation views. The application calls it
// once when it sets up.
void addUiPiecePainters(kit::ViewPainters& painters);

} // namespace platform
