#pragma once

#include "kit/Json.h"
#include "kit/ViewController.h"
#include "platform/CalendarView.h"
#include "platform/MapViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
}
namespace platform {
class MapPolyline;
}

// The day track: every fix of the current watch on one day as a pin, joined in the server's order by a
// line. It opens on today; the title button fades in a calendar to pick another day. A tapped pin shows
// the fix's address and time in a callout. Only the chosen day's reply is shown.
class LocationHistoryVC : public kit::ViewController,
                          public platform::MapViewDelegate,
                          public platform::CalendarViewDelegate {
public:
    static constexpr double kStartZoomLevel = 15.2;
    // Zooming in stops once the level reaches the upper mark, zooming out once it falls to the lower.
    static constexpr double kZoomInLimit = 19;
    static constexpr double kZoomOutLimit = 3;
    static constexpr double kCalendarFade = 0.7;
    static constexpr const char* kReuseIdentifier = "pointReuseIndetifier";
    static constexpr const char* kAction = "OrderAction_getHistoryTrack.action";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    // The title button: the calendar fades in.
    void pressChoosen(kit::Control& sender);
    // Zoom in and out by one level.
    void PressAdd(kit::Control& sender);
    void PressEdit(kit::Control& sender);
    // The gateway's reply for a day.
    void ReturnInfo(kit::Json& context);

    void calendarView(platform::CalendarView& calendar, std::chrono::year_month_day dateSelected) override;
    std::shared_ptr<platform::MapAnnotationView>
    mapView(platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) override;
    std::shared_ptr<platform::MapOverlayView>
    mapView(platform::MapView& map, const std::shared_ptr<platform::MapOverlay>& overlay) override;

    const std::shared_ptr<platform::MapView>& map() const { return m_mapView; }
    const std::shared_ptr<platform::CalendarView>& calendar() const { return m_calendar; }
    double zoomLevel() const { return m_ZoomLevel; }
    // The day whose track is asked for or shown, "yyyy-MM-dd".
    const std::string& chosenDay() const { return m_chosenDay; }

private:
    void requestTrack(const std::string& day);
    void zoomTo(double level);

    double m_ZoomLevel = kStartZoomLevel;
    std::string m_chosenDay;
    std::string m_title = "今天";
    std::shared_ptr<platform::MapView> m_mapView;
    std::shared_ptr<platform::CalendarView> m_calendar;
    std::vector<std::shared_ptr<platform::PointAnnotation>> m_datasource;
    std::shared_ptr<platform::MapPolyline> m_commonPolyline;
};
