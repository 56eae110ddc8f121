#pragma once

#include "platform/LocalNotification.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

// Stands where the phone's local-notification scheduling stood: it keeps what the application
// scheduled, for tests and the shell to read; nothing is shown here. One per runtime (shared()).
class LocalNotificationScheduler {
public:
    static LocalNotificationScheduler& shared();

    void scheduleLocalNotification(LocalNotification notification);
    // The notifications scheduled and not cancelled, oldest first.
    const std::vector<LocalNotification>& scheduledLocalNotifications() const { return m_scheduled; }
    // Cancels every scheduled notification the predicate picks; returns how many.
    std::size_t cancelLocalNotifications(const std::function<bool(const LocalNotification&)>& picks);

private:
    std::vector<LocalNotification> m_scheduled;
};

} // namespace platform
