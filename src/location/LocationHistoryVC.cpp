/*
 * Shows one day's track of the current watch. On first appearance it builds the map, a transparent
 * calendar and two zoom buttons, then asks the gateway for today's track. Picking a date records
 * it as the chosen day, asks again and fades the calendar out. ReturnInfo drops any reply whose
 * context names another day, then puts up one pin per readable point and a polyline through them
 * in reply order. The two mapView delegate methods style that polyline and give each pin a
 * CustomAnnotationView. m_ZoomLevel mirrors the map's level so the zoom buttons can stop at the
 * limits.
 */
#include "location/LocationHistoryVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "location/CustomAnnotationView.h"
#include "location/TrackPoint.h"
#include "platform/MapOverlayView.h"
#include "platform/MapPolyline.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"

#include <cstdio>
#include <ctime>

namespace {

// Builds the "yyyy-MM-dd" key with a zero-padded four-digit year and two-digit month and day. The
// same text is the request parameter, the reply context's day and the bar title. Ten characters
// plus the terminator fit the 16-byte buffer.
std::string dayText(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// Takes the calendar day in local time through localtime_r. tm_year counts from 1900 and tm_mon
// from 0, hence the +1900 and +1.
std::chrono::year_month_day localDay(kit::TimePoint now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

} // namespace

void LocationHistoryVC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_ZoomLevel = kStartZoomLevel;
    m_datasource.clear();
}

void LocationHistoryVC::viewWillAppear(bool /*animated*/) {
    if (auto navigation = navigationController())
        UINavigationBarCategory::setBackgroundImage<LocationHistoryVC>(
            *navigation->navigationBar(), std::static_pointer_cast<LocationHistoryVC>(shared_from_this()),
            nullptr, &LocationHistoryVC::PressBack, nullptr, &LocationHistoryVC::pressChoosen, m_title, 8);
}

void LocationHistoryVC::viewDidAppear(bool /*animated*/) {
    // The map exists only after the first appearance. Later appearances return here, so the views
    // are not built twice and no second request for today goes out.
    if (m_mapView)
        return;
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    const auto self = std::static_pointer_cast<LocationHistoryVC>(shared_from_this());
    m_mapView = std::make_shared<platform::MapView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    m_mapView->setDelegate(self);
    m_mapView->setShowsCompass(false);
    m_mapView->setShowsScale(false);
    // Pinch zoom is off, so the level changes only through the buttons, which keeps m_ZoomLevel
    // equal to the map's level.
    m_mapView->setZoomEnabled(false);
    m_mapView->setScrollEnabled(true);
    m_mapView->setZoomLevel(m_ZoomLevel, true);
    view()->addSubview(m_mapView);

    m_calendar = std::make_shared<platform::CalendarView>();
    m_calendar->setDelegate(this);
    m_calendar->setSelectedDate(localDay(kit::Runtime::current().loop().now()));
    // Starts invisible; pressChoosen fades it in and a date choice fades it out.
    m_calendar->setAlpha(0);
    view()->addSubview(m_calendar);

    const std::weak_ptr<LocationHistoryVC> weakSelf = self;
    // Wraps a member function in a closure that holds only a weak pointer. The buttons then do not
    // keep the controller alive, and a tap after it is gone does nothing.
    auto action = [weakSelf](void (LocationHistoryVC::*method)(kit::Control&)) {
        return [weakSelf, method](kit::Control& sender) {
            if (auto alive = weakSelf.lock())
                ((*alive).*method)(sender);
        };
    };
    const kit::Rect zoomIn{260, 220, 41, 50};
    const kit::Rect zoomOut{260, 270, 41, 50};
    FuncPublic::InstanceButton("map_big_normal", "png", "", "", zoomIn, zoomIn, *view(),
                               action(&LocationHistoryVC::PressAdd), 1, -1);
    FuncPublic::InstanceButton("map_small_normal", "png", "", "", zoomOut, zoomOut, *view(),
                               action(&LocationHistoryVC::PressEdit), 1, -1);
    // The calendar, once faded in, lies over the zoom buttons; faded out it neither shows nor takes touches.
    view()->bringSubviewToFront(m_calendar);

    // The first request is for today's local day; other days come only through calendarView.
    requestTrack(dayText(localDay(kit::Runtime::current().loop().now())));
}

void LocationHistoryVC::requestTrack(const std::string& day) {
    // Stored before sending, so ReturnInfo compares each reply with the latest choice.
    m_chosenDay = day;
    kit::Json parameters{{"equipmentId", CurrentWatch::value("sn")}, {"datetime", day}};
    // The context names the day, so that a late reply for another day can be told apart.
    SGGateway::defaultGateway().gateway(*this, &LocationHistoryVC::ReturnInfo, kit::Json{{"datetime", day}},
                                        std::move(parameters), kAction, "POST");
}

void LocationHistoryVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

void LocationHistoryVC::pressChoosen(kit::Control& /*sender*/) {
    // Does nothing before viewDidAppear has made the calendar.
    if (m_calendar)
        kit::Animation::animate(kCalendarFade, [this] { m_calendar->setAlpha(1); });
}

void LocationHistoryVC::calendarView(platform::CalendarView& /*calendar*/,
                                     std::chrono::year_month_day dateSelected) {
    const std::string day = dayText(dateSelected);
    kit::log("Selected date = " + day);
    requestTrack(day);
    m_title = day;
    // The title button is found on the navigation bar by tag and retitled. m_title keeps the day
    // so the next viewWillAppear passes it again.
    if (auto navigation = navigationController())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(
                navigation->navigationBar()->viewWithTag(UINavigationBarCategory::kTitleButtonTag)))
            button->setTitle(day);
    kit::Animation::animate(kCalendarFade, [this] { m_calendar->setAlpha(0); });
}

// The only place the level changes, so the stored level and the map's level stay together.
void LocationHistoryVC::zoomTo(double level) {
    m_ZoomLevel = level;
    m_mapView->setZoomLevel(level, true);
}

void LocationHistoryVC::PressAdd(kit::Control& /*sender*/) {
    // The check is made before adding, so the level can pass the mark by a fraction. From 15.2,
    // presses give 16.2, 17.2, 18.2, then 19.2 (18.2 < 19), and then stop.
    if (m_ZoomLevel < kZoomInLimit)
        zoomTo(m_ZoomLevel + 1);
}

// Mirrors PressAdd: from 15.2, presses step down to 3.2, then 2.2 (3.2 > 3), and then stop.
void LocationHistoryVC::PressEdit(kit::Control& /*sender*/) {
    if (m_ZoomLevel > kZoomOutLimit)
        zoomTo(m_ZoomLevel - 1);
}

void LocationHistoryVC::ReturnInfo(kit::Json& context) {
    // The context carries the day requestTrack put in it. A reply for an earlier choice is logged
    // and dropped, so it cannot cover the newer day's track.
    if (FuncPublic::IsNull(context, "datetime") != m_chosenDay) {
        kit::log("day track: the reply for " + FuncPublic::IsNull(context, "datetime") + " came after " +
                 m_chosenDay + " was chosen; dropped");
        return;
    }
    // The old line and pins come off before the reply is read, so an empty reply leaves a bare map
    // with the HUD.
    if (m_commonPolyline)
        m_mapView->removeOverlay(m_commonPolyline);
    m_mapView->removeAnnotations(m_datasource);
    const kit::Json& reply = ApiReply::returnData(context);

    std::vector<TrackPoint> points;
    // A reply that is not an array yields no points; rows TrackPoint::read rejects are skipped.
    if (reply.is_array())
        for (const auto& row : reply)
            if (auto point = TrackPoint::read(row))
                points.push_back(std::move(*point));
    if (points.empty()) {
        FuncPublic::ShowHUD("没有数据哦！", *this);
        return;
    }
    m_datasource.clear();
    std::vector<platform::LocationCoordinate> line;
    for (const auto& point : points) {
        auto annotation = std::make_shared<platform::PointAnnotation>(point.coordinate);
        annotation->setTitle(point.locationaddress);
        annotation->setSubtitle(point.subtitle());
        m_mapView->addAnnotation(annotation);
        // m_datasource was just cleared, so only the first point centres the map.
        if (m_datasource.empty())
            m_mapView->setCenterCoordinate(point.coordinate, true);
        m_datasource.push_back(annotation);
        line.push_back(point.coordinate);
    }
    // The line joins the coordinates in the order the server sent them.
    m_commonPolyline = std::make_shared<platform::MapPolyline>(std::move(line));
    m_mapView->addOverlay(m_commonPolyline);
}

std::shared_ptr<platform::MapOverlayView>
LocationHistoryVC::mapView(platform::MapView& /*map*/, const std::shared_ptr<platform::MapOverlay>& overlay) {
    // Only polylines get a view; any other overlay gets null.
    if (!std::dynamic_pointer_cast<platform::MapPolyline>(overlay))
        return nullptr;
    auto look = std::make_shared<platform::MapOverlayView>(overlay);
    look->setLineWidth(2.2);
    look->setStrokeColor(kit::Color::rgb(11, 200, 240));
    return look;
}

std::shared_ptr<platform::MapAnnotationView>
LocationHistoryVC::mapView(platform::MapView& map,
                           const std::shared_ptr<platform::PointAnnotation>& annotation) {
    // Reuses a dequeued view when one exists; either way its image, name and sub text are set from
    // this annotation.
    auto view =
        std::dynamic_pointer_cast<CustomAnnotationView>(map.dequeueReusableAnnotationView(kReuseIdentifier));
    if (!view)
        view = std::make_shared<CustomAnnotationView>(annotation, kReuseIdentifier);
    view->setImage(kit::Image::named("history_dot"));
    view->setName(annotation->title());
    view->setSub(annotation->subtitle());
    return view;
}
