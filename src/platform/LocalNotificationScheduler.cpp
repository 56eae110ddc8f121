#include "platform/LocalNotificationScheduler.h"

#include "kit/Runtime.h"

#include <utility>

namespace platform {

LocalNotificationScheduler& LocalNotificationScheduler::shared() {
    return kit::Runtime::current().singleton<LocalNotificationScheduler>();
}

void LocalNotificationScheduler::scheduleLocalNotification(LocalNotification notification) {
    m_scheduled.push_back(std::move(notification));
}

std::size_t LocalNotificationScheduler::cancelLocalNotifications(
    const std::function<bool(const LocalNotification&)>& picks) {
    return std::erase_if(m_scheduled, picks);
}

} // namespace platform
