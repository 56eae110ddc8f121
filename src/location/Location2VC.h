#pragma once

#include "common/PickerVC.h"
#include "common/PushObserver.h"
#include "kit/ObserverToken.h"
#include "kit/Timer.h"
#include "platform/MapViewDelegate.h"

#include <memory>
#include <string>

class WQBaiscApi;
struct PositionReport;
namespace kit {
class ActivityIndicator;
class Button;
class Label;
} // namespace kit
namespace platform {
class BatteryView;
class MapView;
class PointAnnotation;
class ProgressHUD;
} // namespace platform

// The position tab: where the current watch was last located, on a map with the child's head image as
// the pin, with the address, the time and kind of the fix and the battery level. The locate control asks
// the watch for a fresh position; it comes in the reply or later by push "01" ("00": the watch cannot be
// reached); a wait lasts at most 60 seconds. Only the current watch's answers are shown.
class Location2VC : public PickerVC, public platform::MapViewDelegate {
public:
    static constexpr int kLocateButtonTag = 41001;
    static constexpr double kWaitSeconds = 60.0;
    static constexpr double kWaitingTextDelay = 3.0;
    static constexpr double kPushZoomLevel = 15.2;
    static constexpr const char* kUnreachableText = "暂时无法建立连接，当前手表关机或信号很差";
    static constexpr const char* kReuseIdentifier = "customReuseIndetifier";

    Location2VC();
    ~Location2VC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The locate control's action; other senders are ignored.
    void doAction(kit::Control& sender);
    // The bar's history button: pushes the day track.
    void PressCheakHistory(kit::Control& sender);
    // Starts a wait and asks the server for the current watch's position.
    void handlePosition();
    // Ends the wait (its expiry or a shown position).
    void stopTimerLocationCheck();
    // The current watch changed: everything shown of the former one goes, and a request starts.
    void refreshUIAndData();
    // The child's head image changed: the pin's view is made again.
    void refreshHeadImage();

    std::shared_ptr<platform::MapAnnotationView>
    mapView(platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) override;

    // The parts a person sees.
    const std::shared_ptr<platform::MapView>& map() const { return m_mapView; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return m_addressLabel; }
    const std::shared_ptr<kit::Label>& detailAddressLabel() const { return m_detailAddressLabel; }
    const std::shared_ptr<platform::BatteryView>& batteryView() const { return m_batteryView; }
    const std::shared_ptr<kit::Button>& locateButton() const { return m_loactionBtn; }
    const std::shared_ptr<kit::ActivityIndicator>& loading() const { return m_loading; }
    bool isWaiting() const { return m_timer.isActive(); }
    bool isInit() const { return m_isInit; }

private:
    void initView();
    void initMapView();
    void getPosition(const std::string& sn);
    void replyArrived(const std::string& sn, const kit::Json& reply);
    void positionPushed(const PushPayload& payload);
    void unreachablePushed(const PushPayload& payload);
    bool isForCurrentWatch(const PushPayload& payload) const;
    void showPosition(const PositionReport& position, bool fromPush);
    // Ends a running wait silently: the timer, the indicator, the HUD; the control is usable again.
    void releaseWait();
    // Forgets what was shown of the former watch: pin, address, time and battery.
    void clearPosition();
    void signedOut();
    void toast(const std::string& text, bool atTop);

    double m_gdlatitude = 0;
    double m_gdlongitude = 0;
    bool m_isInit = true;
    // Set by a sign-out: the next appearance asks for the position.
    bool m_askOnAppear = false;
    bool m_isArrival = true;
    // A position is on the map (the pin stays off it until then).
    bool m_hasPosition = false;
    // Counts the waits, so that a late waiting text knows whether its wait still runs.
    unsigned m_waitNumber = 0;
    double m_zoomLevel = kPushZoomLevel;
    std::shared_ptr<platform::MapView> m_mapView;
    std::shared_ptr<platform::PointAnnotation> m_pointAnnotationSet;
    std::shared_ptr<platform::BatteryView> m_batteryView;
    std::shared_ptr<platform::ProgressHUD> m_popWindow;
    kit::Timer m_timer;
    std::shared_ptr<kit::Button> m_loactionBtn;
    std::shared_ptr<kit::Label> m_addressLabel;
    std::shared_ptr<kit::Label> m_detailAddressLabel;
    std::shared_ptr<kit::ActivityIndicator> m_loading;
    WQBaiscApi* m_watchCommandApi = nullptr;
    PushObserver m_pushes;
    std::vector<kit::ObserverToken> m_observers;
};
