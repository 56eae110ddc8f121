#pragma once

#include "kit/NavigationController.h"

// The application's navigation controller: a type fixed at creation decides the orientations it
// allows, and it never rotates by itself. Only type 1 (portrait) is used.
class NavgationController : public kit::NavigationController {
public:
    // Orientation masks, as the framework numbers them.
    static constexpr int kPortraitMask = 2 | 4;   // portrait, upside down
    static constexpr int kLandscapeMask = 8 | 16; // landscape right, landscape left
    static constexpr int kAllMask = kPortraitMask | kLandscapeMask;
    static constexpr int kPortraitOrientation = 1;

    // A stack with the root screen; the type stays as given.
    NavgationController(kit::ViewControllerPtr root, int navType);

    int navType() const { return m_navType; }
    // Type 2: both landscape orientations; type 3: all four; any other: portrait and upside down.
    int supportedInterfaceOrientations() const;
    int preferredInterfaceOrientationForPresentation() const { return kPortraitOrientation; }
    bool shouldAutorotate() const { return false; }

private:
    int m_navType;
};
