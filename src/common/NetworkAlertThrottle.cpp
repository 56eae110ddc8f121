/*
 * Network alerts pass through one flag: an alert is admitted only while the flag is set, and
 * admitting it clears the flag. Each refused alert schedules a timer that sets the flag again
 * after kRearmSeconds.
 */
#include "common/NetworkAlertThrottle.h"

#include "kit/Runtime.h"

#include <algorithm>

NetworkAlertThrottle& NetworkAlertThrottle::shared() {
    return kit::Runtime::current().singleton<NetworkAlertThrottle>();
}

bool NetworkAlertThrottle::isNetworkAlert(const std::string& message, const std::string& title) {
    return title == kNetworkTitle || message == kNoDataMessage;
}

bool NetworkAlertThrottle::admits(const std::string& message, const std::string& title) {
    if (!isNetworkAlert(message, title))
        return true;
    if (flag) {
        flag = false;
        return true;
    }
    // Fired timers are dropped here, so the list grows only with timers still pending.
    std::erase_if(m_rearmTimers, [](const kit::Timer& timer) { return !timer.isActive(); });
    // The timers die with this object, so the task may refer to it directly.
    m_rearmTimers.push_back(
        kit::Runtime::current().loop().schedule(kit::Seconds(kRearmSeconds), [this] { OnceOk(); }));
    return false;
}
