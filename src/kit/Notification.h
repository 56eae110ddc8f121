#pragma once

#include "kit/Json.h"

#include <string>

namespace kit {

// One posted notification: its name, the object it carries (null for none) and its user info.
struct Notification {
    std::string name;
    Json object;
    Json userInfo;
};

} // namespace kit
