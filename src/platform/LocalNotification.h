#pragma once

#include "kit/Clock.h"
#include "kit/Json.h"

#include <string>

namespace platform {

// A notification the phone shows by itself at a set time, as the application schedules it.
struct LocalNotification {
    kit::TimePoint fireDate;
    // The fire date's wall-clock time counts in whatever time zone the phone is in (the default time
    // zone); false: the fire date is one fixed moment.
    bool inDefaultTimeZone = false;
    // The framework's calendar unit code; 0: fires once.
    int repeatInterval = 0;
    std::string alertBody;
    std::string alertAction;
    bool hasAction = true;
    kit::Json userInfo = kit::Json::object();
};

} // namespace platform
