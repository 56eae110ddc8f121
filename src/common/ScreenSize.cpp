/*
 * Picks the 3.5-inch or the 4-inch layout rectangle by the main screen's exact height.
 */
#include "common/ScreenSize.h"

#include "kit/Application.h"

bool ScreenSize::isFourInch() {
    return kit::Application::shared().mainScreenBounds().height == kFourInchHeight;
}

kit::Rect ScreenSize::fitting(kit::Rect rect, kit::Rect rect5) {
    return isFourInch() ? rect5 : rect;
}
