#include "location/LocationScreens.h"

#include "common/ScreenRegistry.h"
#include "kit/ViewPainters.h"
#include "location/CustomCalloutView.h"
#include "location/EditSafeArea2VC.h"
#include "location/Location2VC.h"
#include "location/LocationHistoryVC.h"
#include "location/LocationModelVC.h"
#include "location/SafeAreaVC.h"

namespace location {

namespace {

template <class Screen> void add(ScreenRegistry& registry, const std::string& className) {
    registry.add(className, [] { return std::make_shared<Screen>(); });
}

} // namespace

void registerLocationScreens(ScreenRegistry& registry) {
    add<Location2VC>(registry, "Location2VC");
    add<LocationHistoryVC>(registry, "LocationHistoryVC");
    add<LocationModelVC>(registry, "LocationModelVC");
    add<SafeAreaVC>(registry, "SafeAreaVC");
    // Handed a listed area (a SafeAreaRecord) it shows that area; handed nothing, it adds a new one.
    registry.add("EditSafeArea2VC", [](const kit::Json& area) -> kit::ViewControllerPtr {
        if (area.empty())
            return std::make_shared<EditSafeArea2VC>();
        return std::make_shared<EditSafeArea2VC>(area);
    });
    CustomCalloutView::addPainter(kit::ViewPainters::shared());
}

} // namespace location
