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
    add<EditSafeArea2VC>(registry, "EditSafeArea2VC");
    CustomCalloutView::addPainter(kit::ViewPainters::shared());
}

} // namespace location
