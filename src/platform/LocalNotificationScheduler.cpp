/*
 * Records the notifications the application schedules in one list, kept by the single scheduler
 * per runtime, and logs each schedule and each cancel to the system events log. Scheduling
 * appends, so the list keeps call order. Cancelling removes whatever the caller's predicate picks
 * and reports how many went. scheduledLocalNotifications reads the same list.
 */
#include "platform/LocalNotificationScheduler.h"

#include "kit/Runtime.h"
#include "kit/SystemEvents.h"
#include "kit/View.h"

#include <ctime>

#include <utility>

namespace platform {

namespace {

// "2026-12-12 08:00:00 UTC \"body\"", with the repeat unit when it repeats.
std::string describe(const LocalNotification& notification) {
    // The fire date is always printed in UTC; for a default-time-zone notification the " (local
    // time)" marker only flags that the wall-clock reading follows the phone's zone.
    const std::time_t time = std::chrono::system_clock::to_time_t(notification.fireDate);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &parts);
    std::string line = std::string(when) + (notification.inDefaultTimeZone ? " (local time)" : "") + " " +
                       kit::quoted(notification.alertBody);
    if (notification.repeatInterval != 0)
        line += " repeating (unit " + std::to_string(notification.repeatInterval) + ")";
    return line;
}

} // namespace

LocalNotificationScheduler& LocalNotificationScheduler::shared() {
    return kit::Runtime::current().singleton<LocalNotificationScheduler>();
}

void LocalNotificationScheduler::scheduleLocalNotification(LocalNotification notification) {
    kit::SystemEvents::record("local notification scheduled at " + describe(notification));
    m_scheduled.push_back(std::move(notification));
}

std::size_t LocalNotificationScheduler::cancelLocalNotifications(
    const std::function<bool(const LocalNotification&)>& picks) {
    // std::erase_if removes the picked entries in place, keeps the rest in order and returns the
    // count; a count of zero logs nothing.
    const std::size_t cancelled = std::erase_if(m_scheduled, picks);
    if (cancelled > 0)
        kit::SystemEvents::record("local notifications cancelled: " + std::to_string(cancelled));
    return cancelled;
}

} // namespace platform
