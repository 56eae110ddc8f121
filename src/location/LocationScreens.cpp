/*
 * Registers the location screens by name in the registry, gives EditSafeArea2VC a factory that
 * picks its constructor from the argument, and adds CustomCalloutView's painter to the shared
 * painter set.
 */
#include "location/LocationScreens.h"

#include "common/RegisterScreen.h"
#include "kit/ViewPainters.h"
#include "location/CustomCalloutView.h"
#include "location/EditSafeArea2VC.h"
#include "location/GPSLocVC.h"
#include "location/Location2VC.h"
#include "location/LocationHistoryVC.h"
#include "location/LocationModelVC.h"
#include "location/LocationVC.h"
#include "location/OfflineDetailViewController.h"
#include "location/SafeAreaVC.h"
#include "location/ShowPosiVC.h"

namespace location {

void registerLocationScreens(ScreenRegistry& registry) {
    // Each screen is registered under its own class name.
    registerScreen<Location2VC>(registry, "Location2VC");
    registerScreen<LocationHistoryVC>(registry, "LocationHistoryVC");
    registerScreen<LocationModelVC>(registry, "LocationModelVC");
    registerScreen<SafeAreaVC>(registry, "SafeAreaVC");
    registerScreen<OfflineDetailViewController>(registry, "OfflineDetailViewController");
    registerScreen<ShowPosiVC>(registry, "ShowPosiVC");
    registerScreen<LocationVC>(registry, "LocationVC");
    registerScreen<GPSLocVC>(registry, "GPSLocVC");
    // Handed a listed area (a SafeAreaRecord) it shows that area; handed nothing, it adds a new one.
    registry.add("EditSafeArea2VC", [](const kit::Json& area) -> kit::ViewControllerPtr {
        // Empty JSON means a new area; otherwise the area is passed to the constructor.
        if (area.empty())
            return std::make_shared<EditSafeArea2VC>();
        return std::make_shared<EditSafeArea2VC>(area);
    });
    // The callout painter is added here with the screens, so it is present before any of them is
    // shown.
    CustomCalloutView::addPainter(kit::ViewPainters::shared());
}

} // namespace location
