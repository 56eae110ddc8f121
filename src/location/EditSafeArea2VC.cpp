/*
 * Lets the user place, size, name and save a safe area on a map. The constructor takes an existing
 * area's fields from JSON and leaves out missing or out-of-range values. The centre comes from the
 * phone's position until a map tap or pin drop places it. Each placement moves the single pin and
 * redraws the circle at the slider's radius, zoomed to fit. Saving checks the name, address and
 * centre, allows one request at a time, and leaves the screen on success.
 */
#include "location/EditSafeArea2VC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/NumberValue.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/Image.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Slider.h"
#include "location/SafeAreaSelectPopWinVC.h"
#include "platform/GeoSearchService.h"
#include "platform/LocationService.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapCircle.h"
#include "platform/MapOverlayView.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"
#include "platform/PopupPresenter.h"
#include "platform/ToastQueue.h"

#include <cmath>

namespace {

// Present and dismiss pass the same kind, so the name popup leaves the way it came.
constexpr int kFadeKind = 4;
// The room kept between the safe area's circle and whatever covers the map.
constexpr double kAreaMargin = 10;
const kit::Color kAreaColor = kit::Color::rgb(5, 169, 244);

} // namespace

EditSafeArea2VC::EditSafeArea2VC(const kit::Json& area) : m_isEdit(false) {
    m_safeName = FuncPublic::IsNull(area, "saferegionname");
    m_safeAddress = FuncPublic::IsNull(area, "saferegionaddress");
    const std::string id = FuncPublic::IsNull(area, "saferegionid");
    // An empty id leaves the area without one.
    if (!id.empty())
        m_saferegionid = id;
    const auto latitude = NumberValue::exact(area.value("latitude", kit::Json()));
    const auto longitude = NumberValue::exact(area.value("longitude", kit::Json()));
    // Both numbers must be exact and form a valid coordinate; otherwise there is no centre, and
    // saving is refused until one is placed.
    if (latitude && longitude && platform::LocationCoordinate{*latitude, *longitude}.isValid())
        m_coordinateone = platform::LocationCoordinate{*latitude, *longitude};
    const long long radius = kit::JsonNumber::integerValue(area.value("radius", kit::Json()));
    // Zero, negative values and values above 1,000,000 become 0, which saveArea raises to
    // kMinimumRadius; the upper bound also keeps the cast to unsigned in range.
    m_radius = radius > 0 && radius <= 1'000'000 ? static_cast<unsigned>(radius) : 0;
}

void EditSafeArea2VC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    if (m_isEdit)
        locationRequest();
    initLayout();
}

void EditSafeArea2VC::viewWillAppear(bool /*animated*/) {
    // The title says add or edit depending on m_opensNewArea.
    if (auto navigation = navigationController())
        UINavigationBarCategory::setBackgroundImage<EditSafeArea2VC>(
            *navigation->navigationBar(), std::static_pointer_cast<EditSafeArea2VC>(shared_from_this()),
            nullptr, &EditSafeArea2VC::PressBack, nullptr, nullptr,
            std::string(m_opensNewArea ? "添加安全区域" : "编辑安全区域"), 10);
}

void EditSafeArea2VC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

// ---- Phone position -----------------------------------------------------------------------------------

void EditSafeArea2VC::locationRequest() {
    auto& service = platform::LocationService::shared();
    service.setLocationTimeout(platform::LocationService::kDefaultTimeout);
    // The callback holds the screen weakly, so a screen closed before the answer can be freed and
    // the answer is dropped; the address look-up and the save do the same.
    const std::weak_ptr<EditSafeArea2VC> weakSelf =
        std::static_pointer_cast<EditSafeArea2VC>(shared_from_this());
    service.requestLocation(true, [weakSelf](const platform::LocationResult& result) {
        if (auto self = weakSelf.lock())
            self->located(result);
    });
}

// Uses a phone position only while no tap or pin drop has set m_centrePlaced, so a late position
// never moves a centre the user chose; errors are only logged.
void EditSafeArea2VC::located(const platform::LocationResult& result) {
    if (result.error)
        kit::log("locError:{" + std::to_string(result.error->code) + " - " + result.error->description +
                 "};");
    // Without a position there is nothing to show; a tap on the map supplies the centre.
    if (!result.location || m_centrePlaced)
        return;
    m_coordinateone = *result.location;
    placeCentre(*result.location);
    m_mapView->setCenterCoordinate(*result.location, true);
    // The position brings its own address, so no separate look-up is made here, unlike after a
    // tap.
    if (result.regeocode)
        showAddress(result.regeocode->formattedAddress);
}

// ---- The centre, its circle and its address -------------------------------------------------------------

void EditSafeArea2VC::placeCentre(platform::LocationCoordinate centre) {
    // The pin is made once and afterwards only moved, so the map holds a single centre annotation.
    if (!m_annotation) {
        m_annotation = std::make_shared<platform::PointAnnotation>(centre);
        m_mapView->addAnnotation(m_annotation);
    }
    m_annotation->setCoordinate(centre);
    replaceCircle(m_radiusSliderV->value());
}

void EditSafeArea2VC::replaceCircle(double radius) {
    // The old circle is removed before the pin check, so with no pin the map shows no circle.
    if (m_circle)
        m_mapView->removeOverlay(m_circle);
    if (!m_annotation)
        return;
    m_circle = std::make_shared<platform::MapCircle>(m_annotation->coordinate(), radius);
    m_mapView->addOverlay(m_circle);
    // The whole area stays in sight between the radius bar and the bottom panel: a large one zooms out.
    const double top = m_radiusLayoutContainer->frame().y + kRadiusBarHeight + kAreaMargin;
    const double bottom = m_bottomLayoutContainer->frame().height + kAreaMargin;
    // std::min caps the level at kZoomLevel: a small area never zooms in past it, while a large
    // one takes the lower level that fits.
    m_mapView->setZoomLevel(std::min(
        kZoomLevel, m_mapView->zoomLevelFitting(*m_circle, {top, kAreaMargin, bottom, kAreaMargin})));
}

void EditSafeArea2VC::mapView(platform::MapView& /*map*/, platform::LocationCoordinate tapped) {
    // Set first, so a phone position that arrives later leaves this centre alone.
    m_centrePlaced = true;
    placeCentre(tapped);
    m_mapView->setCenterCoordinate(tapped, true);
    m_mapView->selectAnnotation(m_annotation, true);
    // The centre is recorded before the look-up, so addressFound can match the reply's location
    // against it.
    m_coordinateone = tapped;
    lookUpAddress(tapped);
}

// The pin's new coordinate then takes the tap path: the pin is moved, the circle redrawn, the pin
// selected and the address looked up.
void EditSafeArea2VC::mapView(platform::MapView& /*map*/, platform::MapAnnotationView& dropped) {
    // A dropped pin moves the centre as a tap there would.
    if (dropped.annotation() == m_annotation)
        mapView(*m_mapView, m_annotation->coordinate());
}

void EditSafeArea2VC::lookUpAddress(platform::LocationCoordinate centre) {
    const std::weak_ptr<EditSafeArea2VC> weakSelf =
        std::static_pointer_cast<EditSafeArea2VC>(shared_from_this());
    // A failed look-up is only logged, and the shown address stays as it was.
    platform::GeoSearchService::shared().reGeocodeSearch(
        {centre, kSearchRadius, true},
        [weakSelf](const platform::ReGeocodeResponse& response) {
            if (auto self = weakSelf.lock())
                self->addressFound(response);
        },
        [](const platform::ReGeocodeRequest&, const std::string& error) { kit::log("23 " + error); });
}

void EditSafeArea2VC::addressFound(const platform::ReGeocodeResponse& response) {
    // The answer for a place that is no longer the centre would pair its address with another place.
    if (!response.regeocode || response.request.location != m_coordinateone)
        return;
    showAddress(response.regeocode->formattedAddress);
}

void EditSafeArea2VC::showAddress(const std::string& address) {
    m_addressV->setText(address);
    // Saving sends m_safeAddress, not the label's text.
    m_safeAddress = address;
}

void EditSafeArea2VC::changeValue() {
    // The slider value is truncated to a whole number: 250.9 becomes 250.
    m_radius = static_cast<unsigned>(m_radiusSliderV->value());
    replaceCircle(m_radius);
}

// ---- Name -----------------------------------------------------------------------------------------------

void EditSafeArea2VC::openSafeAreaPopWin() {
    auto popup = std::make_shared<SafeAreaSelectPopWinVC>();
    popup->setDelegate(std::static_pointer_cast<EditSafeArea2VC>(shared_from_this()));
    popup->setInputText(m_safeAreaNameV->text());
    platform::PopupPresenter::shared().present(*this, popup, kFadeKind);
}

void EditSafeArea2VC::safeAreaCallBack(const std::string& name) {
    m_safeAreaNameV->setText(name);
    m_safeName = name;
    placeNameButton();
}

void EditSafeArea2VC::close() {
    platform::PopupPresenter::shared().dismiss(*this, kFadeKind);
}

// ---- Saving ---------------------------------------------------------------------------------------------

void EditSafeArea2VC::saveHanlder(kit::Control& /*sender*/) {
    // Until m_isEdit is set, the button turns editing on instead of saving.
    if (m_isEdit)
        saveArea();
    else
        turnOnEditing();
}

void EditSafeArea2VC::saveArea() {
    // One save per press: presses while a save is under way do nothing.
    if (m_saving)
        return;
    // No name at all, or a name equal to kNoName, counts as unset.
    if (!m_safeName || *m_safeName == kNoName) {
        toast("安全区域名称没有设置!");
        return;
    }
    // A missing or empty address and a missing centre give the same message.
    if (!m_safeAddress || m_safeAddress->empty() || !m_coordinateone) {
        toast("安全区域地址不能为空!");
        return;
    }
    // A zero radius, which the constructor leaves for missing or out-of-range values, falls back
    // to kMinimumRadius.
    if (m_radius == 0)
        m_radius = static_cast<unsigned>(kMinimumRadius);
    // saveAnswered clears the flag from both the reply and the error callback, so a failed request
    // does not block later presses.
    m_saving = true;
    const std::weak_ptr<EditSafeArea2VC> weakSelf =
        std::static_pointer_cast<EditSafeArea2VC>(shared_from_this());
    // The watch's sn is read afresh at each save, and longitude goes before latitude in this call.
    WQBaiscApi::sharedInstance().saveSafeAreaWithName(
        *m_safeName, *m_safeAddress, m_coordinateone->longitude, m_coordinateone->latitude, m_radius,
        CurrentWatch::value("sn"), m_saferegionid,
        [weakSelf](const kit::Json& reply) {
            if (auto self = weakSelf.lock())
                self->saveAnswered(ApiReply::isTrue(reply));
        },
        [weakSelf](const ApiError&) {
            if (auto self = weakSelf.lock())
                self->saveAnswered(false);
        });
}

void EditSafeArea2VC::saveAnswered(bool saved) {
    m_saving = false;
    if (!saved) {
        toast("安全区域设置失败");
        return;
    }
    FuncPublic::PopAnimation(*this);
    toast("安全区域设置成功");
}

void EditSafeArea2VC::toast(const std::string& text) {
    platform::ToastQueue::shared().show(*view(), text);
}

// ---- Map looks --------------------------------------------------------------------------------------------

std::shared_ptr<platform::MapAnnotationView>
EditSafeArea2VC::mapView(platform::MapView& map,
                         const std::shared_ptr<platform::PointAnnotation>& annotation) {
    auto view = map.dequeueReusableAnnotationView(kReuseIdentifier);
    if (!view)
        view = std::make_shared<platform::MapAnnotationView>(annotation, kReuseIdentifier);
    // Every setting is applied whether the view was reused or newly made, so both end up alike;
    // dragging lets the user move the centre.
    view->setCanShowCallout(false);
    view->setDraggable(true);
    view->setCalloutOffset({0, -5});
    view->setImage(kit::Image::named("icon_position_press"));
    // The pin's tip, not the middle of its picture, marks the centre.
    if (view->image())
        view->setCenterOffset(platform::MapAnnotationView::centerOffsetPuttingTipOnPoint(*view->image()));
    return view;
}

std::shared_ptr<platform::MapOverlayView>
EditSafeArea2VC::mapView(platform::MapView& /*map*/, const std::shared_ptr<platform::MapOverlay>& overlay) {
    // Any other overlay gets no view from this screen.
    if (!std::dynamic_pointer_cast<platform::MapCircle>(overlay))
        return nullptr;
    auto look = std::make_shared<platform::MapOverlayView>(overlay);
    look->setLineWidth(1);
    // Stroke and fill share the area colour, at half and at a tenth opacity.
    look->setStrokeColor(kit::Color{kAreaColor.red, kAreaColor.green, kAreaColor.blue, 0.5});
    look->setFillColor(kit::Color{kAreaColor.red, kAreaColor.green, kAreaColor.blue, 0.1});
    return look;
}
