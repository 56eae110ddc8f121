#pragma once

#include "kit/Json.h"
#include "kit/ViewController.h"
#include "location/SafeAreaDelegate.h"
#include "platform/LocationCoordinate.h"
#include "platform/MapViewDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class Button;
class Control;
class Label;
class Slider;
} // namespace kit
namespace platform {
class MapCircle;
class PointAnnotation;
struct LocationResult;
struct ReGeocodeResponse;
} // namespace platform

// Places one safe area on the map: a pin at its centre, a circle of its radius, its name and address,
// and a slider for the radius. A new area starts at the phone's own position; an existing one shows
// read-only until the main button turns editing on. A tap on the map (or a dropped pin) moves the centre
// and looks up its address; saving goes through the block client and pops back to the list.
class EditSafeArea2VC : public kit::ViewController,
                        public SafeAreaDelegate,
                        public platform::MapViewDelegate {
public:
    static constexpr int kRadiusSliderTag = 41051;
    static constexpr double kMinimumRadius = 300;
    static constexpr double kMaximumRadius = 1000;
    static constexpr double kZoomLevel = 15.5;
    static constexpr double kRadiusBarHeight = 35;
    static constexpr double kSearchRadius = 1000;
    static constexpr const char* kNoName = "安全区域名称";
    static constexpr const char* kReuseIdentifier = "customReuseIndetifier";

    // A new area: editing from the start.
    EditSafeArea2VC() = default;
    // An existing area from the list (a SafeAreaRecord): read-only until the main button is pressed.
    explicit EditSafeArea2VC(const kit::Json& area);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    // The main button: turns editing on, or saves.
    void saveHanlder(kit::Control& sender);
    void changeValue();
    void openSafeAreaPopWin();
    void safeAreaCallBack(const std::string& name) override;
    void close() override;

    std::shared_ptr<platform::MapAnnotationView>
    mapView(platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) override;
    std::shared_ptr<platform::MapOverlayView>
    mapView(platform::MapView& map, const std::shared_ptr<platform::MapOverlay>& overlay) override;
    void mapView(platform::MapView& map, platform::LocationCoordinate didSingleTappedAtCoordinate) override;
    void mapView(platform::MapView& map, platform::MapAnnotationView& didEndDragging) override;

    bool isEdit() const { return m_isEdit; }
    unsigned radius() const { return m_radius; }
    const std::optional<platform::LocationCoordinate>& coordinateone() const { return m_coordinateone; }
    const std::optional<std::string>& safeName() const { return m_safeName; }
    const std::optional<std::string>& safeAddress() const { return m_safeAddress; }
    const std::shared_ptr<platform::MapView>& map() const { return m_mapView; }
    const std::shared_ptr<kit::Slider>& radiusSlider() const { return m_radiusSliderV; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return m_addressV; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return m_safeAreaNameV; }
    const std::shared_ptr<kit::Button>& saveButton() const { return m_saveAreaBtn; }
    const std::shared_ptr<kit::View>& radiusBar() const { return m_radiusLayoutContainer; }

private:
    void initLayout();
    void layOutRadiusBar();
    void layOutBottomPanel();
    // "[点击编辑]" stands 5 points right of the name.
    void placeNameButton();
    void showStoredArea();
    void locationRequest();
    void located(const platform::LocationResult& result);
    // Puts the pin (made on first use) at the centre and the circle of the slider's radius around it.
    void placeCentre(platform::LocationCoordinate centre);
    void replaceCircle(double radius);
    void lookUpAddress(platform::LocationCoordinate centre);
    void addressFound(const platform::ReGeocodeResponse& response);
    void showAddress(const std::string& address);
    void turnOnEditing();
    void saveArea();
    void saveAnswered(bool saved);
    void toast(const std::string& text);

    bool m_isEdit = true;
    const bool m_opensNewArea = m_isEdit;
    unsigned m_radius = 0;
    std::optional<platform::LocationCoordinate> m_coordinateone;
    std::optional<std::string> m_safeName;
    std::optional<std::string> m_safeAddress;
    std::optional<std::string> m_saferegionid;
    // The user placed the centre: a late phone position no longer moves it.
    bool m_centrePlaced = false;
    bool m_saving = false;

    std::shared_ptr<platform::MapView> m_mapView;
    std::shared_ptr<platform::MapCircle> m_circle;
    std::shared_ptr<platform::PointAnnotation> m_annotation;
    std::shared_ptr<kit::View> m_radiusLayoutContainer;
    std::shared_ptr<kit::Slider> m_radiusSliderV;
    std::shared_ptr<kit::View> m_bottomLayoutContainer;
    std::shared_ptr<kit::Label> m_safeAreaNameV;
    std::shared_ptr<kit::Button> m_safeAreaEditBtn;
    std::shared_ptr<kit::Label> m_addressV;
    std::shared_ptr<kit::Button> m_saveAreaBtn;
};
