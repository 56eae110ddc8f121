/*
 * Shows one position record on a map. setHandOver stores the record; viewDidAppear builds the map
 * once and, when the record holds an in-range latitude and longitude, starts a reverse-geocode
 * lookup. If the screen is still alive, the answer places the single pin, centres the map on it
 * and rebuilds the address bar. That bar shows the address and the record's "createdatetime". Pins
 * themselves come from the delegate method mapView.
 */
#include "location/ShowPosiVC.h"

#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/JsonText.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "location/ListScreen.h"
#include "platform/GeoSearchService.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"

#include <charconv>
#include <optional>

namespace {

constexpr double kBarsHeight = 64;
constexpr double kAddressBarHeight = 50;
constexpr int kLeftAligned = 2;

// A degree value: a JSON number, or a text that is exactly one (a stored record holds texts).
std::optional<double> degrees(const kit::Json& record, const char* key) {
    // A missing key gives no value; so does any type other than number or string.
    const auto found = record.find(key);
    if (found == record.end())
        return std::nullopt;
    if (found->is_number())
        return found->get<double>();
    if (!found->is_string())
        return std::nullopt;
    const std::string& text = found->get_ref<const std::string&>();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "39.9" gives 39.9, while "39.9N", " 39.9" or an empty
    // text give no value.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string textOf(const kit::Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : kit::compactJsonText(*found);
}

} // namespace

void ShowPosiVC::setHandOver(const kit::Json& values) {
    // Anything but an object under "info" is ignored, leaving the former record, by default an
    // empty object.
    if (const auto info = values.find("info"); info != values.end() && info->is_object())
        m_info = *info;
}

void ShowPosiVC::viewDidLoad() {
    // The light background, no edges under the bars, and the swipe back.
    ListScreen::setUp(*this);
}

void ShowPosiVC::viewWillAppear(bool /*animated*/) {
    if (auto navigation = navigationController())
        UINavigationBarCategory::setBackgroundImage<ShowPosiVC>(
            *navigation->navigationBar(), std::static_pointer_cast<ShowPosiVC>(shared_from_this()), nullptr,
            &ShowPosiVC::PressBack, nullptr, nullptr, std::string("位置"), 10);
}

void ShowPosiVC::viewDidAppear(bool /*animated*/) {
    // viewDidAppear runs on every return to the screen; the guard builds the map and starts the
    // lookup only the first time.
    if (m_mapView)
        return;
    // The map and search services keep the one key given at start-up.
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // The map leaves room for the bars and the address bar: on a 568-point screen it is 568 - 64 -
    // 50 = 454 high.
    m_mapView = std::make_shared<platform::MapView>(
        kit::Rect{0, 0, screen.width, screen.height - kBarsHeight - kAddressBarHeight});
    m_mapView->setShowsCompass(false);
    m_mapView->setShowsScale(false);
    m_mapView->setZoomEnabled(true);
    m_mapView->setScrollEnabled(true);
    // As delegate the controller supplies the pin view through mapView.
    m_mapView->setDelegate(std::static_pointer_cast<ShowPosiVC>(shared_from_this()));
    m_mapView->setZoomLevel(kZoomLevel, true);
    view()->addSubview(m_mapView);
    const auto latitude = degrees(m_info, "latitude");
    const auto longitude = degrees(m_info, "longitude");
    // Without both coordinates the map stays without pin or address bar.
    if (!latitude || !longitude)
        return;
    m_gdlatitude = *latitude;
    m_gdlongitude = *longitude;
    m_hasPosition = platform::LocationCoordinate{m_gdlatitude, m_gdlongitude}.isValid();
    if (m_hasPosition)
        lookUpAddress();
}

void ShowPosiVC::lookUpAddress() {
    // The callback holds only a weak pointer, so an answer arriving after the screen is gone is
    // dropped; a failure is only logged.
    const std::weak_ptr<ShowPosiVC> weakSelf = std::static_pointer_cast<ShowPosiVC>(shared_from_this());
    platform::GeoSearchService::shared().reGeocodeSearch(
        {{m_gdlatitude, m_gdlongitude}},
        [weakSelf](const platform::ReGeocodeResponse& response) {
            if (auto self = weakSelf.lock())
                self->onReGeocodeSearchDone(response);
        },
        [](const platform::ReGeocodeRequest&, const std::string& error) {
            kit::log("ReGeo failed: " + error);
        });
}

void ShowPosiVC::onReGeocodeSearchDone(const platform::ReGeocodeResponse& response) {
    // Without a result, or before the map exists, nothing is shown.
    if (!response.regeocode || !m_mapView)
        return;
    const std::string& address = response.regeocode->formattedAddress;
    kit::log("ReGeo: " + address);
    // One annotation object is created once and then given the newest coordinate and address.
    if (!m_pointAnnotationSet)
        m_pointAnnotationSet = std::make_shared<platform::PointAnnotation>();
    const platform::LocationCoordinate place{m_gdlatitude, m_gdlongitude};
    m_pointAnnotationSet->setCoordinate(place);
    m_pointAnnotationSet->setTitle(address);
    m_mapView->addAnnotation(m_pointAnnotationSet);
    m_mapView->setCenterCoordinate(place, true);
    // A later answer replaces the bar rather than stacking another over it.
    if (m_addressBar)
        m_addressBar->removeFromSuperview();
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // The bar sits right under the map, 50 points high and 320 wide, e.g. at y = 454 on a
    // 568-point screen.
    const kit::Rect frame{0, screen.height - kBarsHeight - kAddressBarHeight, 320, kAddressBarHeight};
    m_addressBar = std::make_shared<kit::View>(frame);
    m_addressBar->setBackgroundColor(kit::Color::gray(1, 0.9));
    FuncPublic::InstanceLabel(address, {10, 3, 300, 32}, {10, 3, 300, 32}, "Arial", 1, 1, 1, 14,
                              *m_addressBar, 0, -1, kLeftAligned);
    const std::string time = "定位时间:" + textOf(m_info, "createdatetime");
    FuncPublic::InstanceLabel(time, {10, 30, 300, 20}, {10, 30, 300, 20}, "Arial", 85, 85, 85, 12,
                              *m_addressBar, 0, -1, kLeftAligned);
    view()->addSubview(m_addressBar);
}

std::shared_ptr<platform::MapAnnotationView>
ShowPosiVC::mapView(platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) {
    // A pin from the reuse pool is reconfigured below like a new one, so none of these settings
    // carry over from its former use.
    auto pin = std::dynamic_pointer_cast<platform::PinAnnotationView>(
        map.dequeueReusableAnnotationView(kReuseIdentifier));
    if (!pin)
        pin = std::make_shared<platform::PinAnnotationView>(annotation, kReuseIdentifier);
    pin->setCanShowCallout(true);
    pin->setAnimatesDrop(true);
    pin->setDraggable(false);
    pin->setImage(kit::Image::named("per_boy"));
    pin->setCenterOffset({0, -18});
    return pin;
}

void ShowPosiVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
