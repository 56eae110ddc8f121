#pragma once

#include "kit/Json.h"
#include "kit/ViewController.h"
#include "platform/MapViewDelegate.h"
#include "platform/ReGeocodeResponse.h"

#include <memory>

namespace kit {
class Control;
class View;
} // namespace kit
namespace platform {
class MapView;
class PointAnnotation;
} // namespace platform

// One given position on a map, with its address and the time of the fix. The opener hands the position
// record as "info"; when its "latitude" and "longitude" are numbers in range the screen looks the address
// up itself when it first appears, and then shows the pin and the address bar. Back, or a swipe to the
// right, leaves.
class ShowPosiVC : public kit::ViewController, public platform::MapViewDelegate {
public:
    static constexpr double kZoomLevel = 15.2;
    static constexpr const char* kReuseIdentifier = "pointReuseIndetifier";

    // `open ShowPosiVC {"info":{...}}`
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void onReGeocodeSearchDone(const platform::ReGeocodeResponse& response);
    std::shared_ptr<platform::MapAnnotationView>
    mapView(platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) override;

    const std::shared_ptr<platform::MapView>& map() const { return m_mapView; }
    const std::shared_ptr<kit::View>& addressBar() const { return m_addressBar; }

private:
    void lookUpAddress();

    kit::Json m_info = kit::Json::object();
    double m_gdlatitude = 0;
    double m_gdlongitude = 0;
    bool m_hasPosition = false;
    std::shared_ptr<platform::MapView> m_mapView;
    std::shared_ptr<platform::PointAnnotation> m_pointAnnotationSet;
    std::shared_ptr<kit::View> m_addressBar;
};
