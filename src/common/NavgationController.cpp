/*
 * The type is set only in the constructor and is mapped to an orientation mask each time one is
 * asked for.
 */
#include "common/NavgationController.h"

NavgationController::NavgationController(kit::ViewControllerPtr root, int navType)
    : kit::NavigationController(std::move(root)), m_navType(navType) {
}

int NavgationController::supportedInterfaceOrientations() const {
    switch (m_navType) {
    case 2:
        return kLandscapeMask;
    case 3:
        return kAllMask;
    default:
        return kPortraitMask;
    }
}
