/*
 * Shows the current watch's position on a map, with its address, report time and battery level in
 * a panel at the top and a locate button at the bottom right. handlePosition starts each wait: it
 * arms a timeout, shows a spinner or a HUD, disables the button and asks the server through
 * callPositionBySn. The reply and an "01" push both go through PositionReport::read into
 * showPosition, which marks the position as arrived and releases the wait. If nothing arrives
 * first, the timer's stopTimerLocationCheck reports the watch as unreachable. Notifications
 * refresh the screen or clear it on sign-out, and after a sign-out the position is asked for again
 * at the next appearance.
 */
#include "location/Location2VC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/ActivityIndicator.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "location/CusAnnotationView.h"
#include "location/LocationHistoryVC.h"
#include "location/PositionReport.h"
#include "platform/BatteryView.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"
#include "platform/ProgressHUD.h"
#include "platform/ToastQueue.h"

namespace {

const kit::Color kControlBlue = kit::Color::rgb(11, 200, 240);
const kit::Color kControlGrey = kit::Color::gray(2.0 / 3);
constexpr double kBottomBarHeight = 62;
constexpr double kPanelHeight = 56;
constexpr double kLabelLeft = 10;
// The spinner's place in the panel while the first position is awaited.
constexpr double kSpinnerLeft = 215;
// Between the address lines and the battery.
constexpr double kBatteryGap = 6;
constexpr kit::Size kLocateSize{84, 34};

} // namespace

Location2VC::Location2VC() = default;

// A wait still on screen when the controller goes away leaves its HUD behind unless it is hidden
// here, without animation.
Location2VC::~Location2VC() {
    if (m_popWindow)
        m_popWindow->hide(false);
}

void Location2VC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);
    // While m_isInit is true, a wait shows the panel spinner and a delayed text instead of a HUD.
    m_watchCommandApi = &WQBaiscApi::sharedInstance();
    m_isInit = true;

    // Each callback holds only a weak reference, so the centre and the push table never keep the
    // controller alive, and they do nothing once it is gone.
    const std::weak_ptr<Location2VC> weakSelf = std::static_pointer_cast<Location2VC>(shared_from_this());
    m_pushes.observe<Location2VC>(
        *this, {{"00", &Location2VC::unreachablePushed}, {"01", &Location2VC::positionPushed}});
    auto& center = kit::Runtime::current().notificationCenter();
    // Each observer token goes into m_observers, and the stored member pointer is called on the
    // locked controller.
    auto observe = [&](const char* name, void (Location2VC::*method)()) {
        m_observers.push_back(center.addObserver(name, [weakSelf, method](const kit::Notification&) {
            if (auto self = weakSelf.lock())
                ((*self).*method)();
        }));
    };
    observe("refreshUIAndData", &Location2VC::refreshUIAndData);
    observe("refreshHeadImage", &Location2VC::refreshHeadImage);
    observe("CancelService", &Location2VC::signedOut);

    // handlePosition uses the spinner, the address label and the locate button, so the views must
    // exist first.
    initView();
    handlePosition();
}

void Location2VC::initView() {
    const double width = kit::Application::shared().mainScreenBounds().width;
    // 64 points are taken off the screen height, the same as in the area editor's layout.
    const double height = kit::Application::shared().mainScreenBounds().height - 64;
    initMapView();
    m_mapView->setFrame({0, 0, width, height - kBottomBarHeight});
    view()->addSubview(m_mapView);

    const kit::Rect batteryFrame{width - 48, 6, 38, 38};
    auto panel = std::make_shared<kit::View>(kit::Rect{0, 0, width, kPanelHeight});
    panel->setBackgroundColor(kit::Color::gray(1, 0.9));
    view()->addSubview(panel);
    // The address and the time line take the panel up to the battery, one line each.
    const double labelWidth = batteryFrame.x - kBatteryGap - kLabelLeft;
    m_addressLabel = std::make_shared<kit::Label>(kit::Rect{kLabelLeft, 4, labelWidth, 24});
    m_addressLabel->setFont(kit::Font::systemFont(14));
    panel->addSubview(m_addressLabel);
    m_detailAddressLabel = std::make_shared<kit::Label>(kit::Rect{kLabelLeft, 26, labelWidth, 28});
    m_detailAddressLabel->setFont(kit::Font::systemFont(10));
    m_detailAddressLabel->setTextColor(kit::Color::rgb(85, 85, 85));
    panel->addSubview(m_detailAddressLabel);
    m_loading = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::Gray);
    m_loading->setFrame({kSpinnerLeft, 15, 20, 20});
    m_loading->setHidesWhenStopped(true);
    panel->addSubview(m_loading);

    m_loactionBtn = std::make_shared<kit::Button>(
        kit::Rect{width - kLocateSize.width - 10, height - kBottomBarHeight - kLocateSize.height - 12,
                  kLocateSize.width, kLocateSize.height});
    m_loactionBtn->setTag(kLocateButtonTag);
    m_loactionBtn->setTitle("立即定位");
    m_loactionBtn->setTitleColor(kit::Color::white());
    m_loactionBtn->titleLabel().setFont(kit::Font::systemFont(15));
    m_loactionBtn->setBackgroundColor(kControlBlue);
    m_loactionBtn->setCornerRadius(5);
    m_loactionBtn->addTarget(kit::ControlEvent::TouchUpInside,
                             [weakSelf = weak_from_this()](kit::Control& sender) {
                                 if (auto self = std::static_pointer_cast<Location2VC>(weakSelf.lock()))
                                     self->doAction(sender);
                             });
    view()->addSubview(m_loactionBtn);

    m_batteryView = std::make_shared<platform::BatteryView>(batteryFrame);
    // The battery reads 0 until a position arrives; clearPosition sets it back to 0.
    m_batteryView->setLevel(0, true);
    view()->addSubview(m_batteryView);
}

void Location2VC::initMapView() {
    m_pointAnnotationSet = std::make_shared<platform::PointAnnotation>();
    m_mapView = std::make_shared<platform::MapView>(kit::Rect{});
    m_mapView->setDelegate(std::static_pointer_cast<Location2VC>(shared_from_this()));
    m_mapView->setShowsCompass(false);
    m_mapView->setShowsScale(false);
    m_mapView->setZoomEnabled(true);
    m_mapView->setScrollEnabled(true);
    m_zoomLevel = kPushZoomLevel;
}

void Location2VC::viewWillAppear(bool /*animated*/) {
    const auto self = std::static_pointer_cast<Location2VC>(shared_from_this());
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        const std::string nickname = CurrentWatch::value("badynick");
        // The chooser is offered unless exactly one watch is bound.
        const bool chooses = FuncPublic::GetDefaultInfo(StoreKey::kWatchCount) != "1";
        // The ▼ after the nickname marks the chooser and appears only when a chooser action is
        // passed.
        UINavigationBarCategory::setBackgroundImage<Location2VC>(
            *navigation->navigationBar(), self, nullptr, chooses ? &Location2VC::PressChoosen : nullptr,
            &Location2VC::PressCheakHistory, nullptr, chooses ? nickname + "▼" : nickname, 7);
    }
    FuncPublic::InstanceDown(*this);
    // Signed in again after a sign-out: the position is asked as at the first appearance.
    if (m_askOnAppear && !CurrentWatch::value("sn").empty()) {
        m_askOnAppear = false;
        handlePosition();
    }
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
}

void Location2VC::doAction(kit::Control& sender) {
    // Only the locate button starts a wait here; any other sender is ignored.
    if (&sender == m_loactionBtn.get())
        handlePosition();
}

void Location2VC::PressCheakHistory(kit::Control& /*sender*/) {
    FuncPublic::PushAnimation(*this, std::make_shared<LocationHistoryVC>());
}

void Location2VC::handlePosition() {
    const std::string sn = CurrentWatch::value("sn");
    if (sn.empty())
        return;
    // A wait that still runs ends here: its timer would otherwise cut the new wait short.
    m_timer.cancel();
    // Each wait gets its own number, so a delayed text callback left from an earlier wait sees a
    // different m_waitNumber and writes nothing.
    const unsigned waitNumber = ++m_waitNumber;
    auto& loop = kit::Runtime::current().loop();
    const std::weak_ptr<Location2VC> weakSelf = std::static_pointer_cast<Location2VC>(shared_from_this());
    m_timer = loop.schedule(kit::Seconds(kWaitSeconds), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->stopTimerLocationCheck();
    });
    // false marks a wait as running: showPosition and stopTimerLocationCheck both test it.
    m_isArrival = false;
    if (m_isInit) {
        m_loading->startAnimating();
        loop.after(kit::Seconds(kWaitingTextDelay), [weakSelf, waitNumber] {
            auto self = weakSelf.lock();
            if (self && self->m_waitNumber == waitNumber && !self->m_isArrival)
                self->m_addressLabel->setText("等待返回位置结果");
        });
    } else if (!m_popWindow) {
        m_popWindow = platform::ProgressHUD::showIn(view(), "定位中...", true);
    }
    // The button stays disabled and grey until releaseWait.
    m_loactionBtn->setUserInteractionEnabled(false);
    m_loactionBtn->setBackgroundColor(kControlGrey);
    getPosition(sn);
}

void Location2VC::getPosition(const std::string& sn) {
    const std::string phone = RecordStore::userField("mobilenumber");
    const std::weak_ptr<Location2VC> weakSelf = std::static_pointer_cast<Location2VC>(shared_from_this());
    m_watchCommandApi->callPositionBySn(
        sn, phone,
        [weakSelf, sn](const kit::Json& reply) {
            if (auto self = weakSelf.lock())
                self->replyArrived(sn, reply);
        },
        [](const ApiError&) {});
}

void Location2VC::replyArrived(const std::string& sn, const kit::Json& reply) {
    // A reply about a watch that is no longer the current one is not shown.
    if (sn != CurrentWatch::value("sn"))
        return;
    // A refused reply shows the server's message, but it leaves the wait running until a push or
    // the timer ends it.
    if (!ApiReply::isTrue(reply)) {
        toast(ApiReply::message(reply), false);
        return;
    }
    const auto obj = reply.find("obj");
    // Without an "obj" object carrying "locationtype", the reply is dropped and the wait
    // continues.
    if (obj == reply.end() || !obj->is_object() || !obj->contains("locationtype"))
        return;
    if (const auto position = PositionReport::read(*obj))
        showPosition(*position, false);
}

bool Location2VC::isForCurrentWatch(const PushPayload& payload) const {
    const std::string named = FuncPublic::IsNull(payload.extras(), "equipmentId");
    // A push that names no watch (an empty id) is taken as meant for the current one.
    return named.empty() || named == CurrentWatch::value("sn");
}

void Location2VC::unreachablePushed(const PushPayload& payload) {
    if (isForCurrentWatch(payload))
        toast(kUnreachableText, false);
}

void Location2VC::positionPushed(const PushPayload& payload) {
    if (!isForCurrentWatch(payload))
        return;
    if (const auto position = PositionReport::read(payload.extras()))
        showPosition(*position, true);
}

void Location2VC::showPosition(const PositionReport& position, bool fromPush) {
    // The flag is set before stopTimerLocationCheck, so that call skips the unreachable branch and
    // only releases the wait.
    m_isArrival = true;
    stopTimerLocationCheck();
    m_addressLabel->setText(position.locationaddress);
    m_detailAddressLabel->setText(PositionReport::kTimeLineLabel, position.timeAndWay());
    m_batteryView->setLevel(position.dl / 100, true);
    m_gdlatitude = position.coordinate.latitude;
    m_gdlongitude = position.coordinate.longitude;
    m_pointAnnotationSet->setCoordinate(position.coordinate);
    m_pointAnnotationSet->setTitle(position.locationaddress);
    m_mapView->addAnnotation(m_pointAnnotationSet);
    m_hasPosition = true;
    // Only pushed positions reset the zoom to m_zoomLevel; answers to a request keep the user's
    // zoom.
    if (fromPush)
        m_mapView->setZoomLevel(m_zoomLevel, true);
    m_mapView->setCenterCoordinate(position.coordinate, true);
}

void Location2VC::stopTimerLocationCheck() {
    m_timer.cancel();
    // Reached from the timer with nothing arrived: the panel text is set only on the first wait,
    // and m_isInit is cleared so that later waits use the HUD.
    if (!m_isArrival) {
        if (m_isInit) {
            m_addressLabel->setText("暂时无法获取手表位置信息");
            m_isInit = false;
        }
        toast(kUnreachableText, true);
        // Set so that a delayed "waiting" text still pending cannot overwrite the failure message.
        m_isArrival = true;
    }
    releaseWait();
}

// This can run with no wait active; every step only resets the state to idle.
void Location2VC::releaseWait() {
    m_timer.cancel();
    m_isArrival = true;
    m_loading->stopAnimating();
    m_loactionBtn->setUserInteractionEnabled(true);
    m_loactionBtn->setBackgroundColor(kControlBlue);
    if (m_popWindow) {
        m_popWindow->hide(true);
        m_popWindow.reset();
    }
}

void Location2VC::clearPosition() {
    m_mapView->removeAnnotation(m_pointAnnotationSet);
    m_hasPosition = false;
    m_addressLabel->setText("");
    m_detailAddressLabel->setText("");
    m_batteryView->setLevel(0, false);
}

// The old wait is released and the position cleared before m_isInit is set again, so the new wait
// shows the spinner, not a HUD.
void Location2VC::refreshUIAndData() {
    releaseWait();
    clearPosition();
    m_isInit = true;
    handlePosition();
    refreshHeadImage();
}

void Location2VC::refreshHeadImage() {
    // A head image is refreshed only when a position is on the map.
    if (!m_pointAnnotationSet || !m_hasPosition)
        return;
    // The coordinate is read before removal so the new annotation takes the old one's place.
    const auto coordinate = m_pointAnnotationSet->coordinate();
    m_mapView->removeAnnotation(m_pointAnnotationSet);
    m_pointAnnotationSet = std::make_shared<platform::PointAnnotation>(coordinate);
    m_mapView->addAnnotation(m_pointAnnotationSet);
}

void Location2VC::signedOut() {
    releaseWait();
    clearPosition();
    m_isInit = true;
    // No request is made now: viewWillAppear asks once a watch serial is present again.
    m_askOnAppear = true;
}

std::shared_ptr<platform::MapAnnotationView>
Location2VC::mapView(platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) {
    // A reused view gets its head image reloaded before it is returned; otherwise a new view is
    // made for the annotation.
    if (auto reused = std::dynamic_pointer_cast<CusAnnotationView>(
            map.dequeueReusableAnnotationView(kReuseIdentifier))) {
        // The child may have changed since the view was made.
        reused->loadHeadImage();
        return reused;
    }
    return std::make_shared<CusAnnotationView>(annotation, kReuseIdentifier);
}

void Location2VC::toast(const std::string& text, bool atTop) {
    platform::ToastQueue::shared().show(*view(), text, platform::ToastQueue::kDefaultDuration,
                                        atTop ? platform::ToastPosition::Top
                                              : platform::ToastPosition::Bottom);
}
