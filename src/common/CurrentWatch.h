#pragma once

#include "kit/Json.h"

#include <string>

// The current watch's record ("userWatchs0"), read fresh from the store each time: entries through the
// flattening rule, "" when absent.
struct CurrentWatch {
    // The stored record, or null when no watch is current.
    static kit::Json record();
    static std::string value(const char* key);
    static std::string sn();
    // The integer value of "usertype" is 1.
    static bool isAdministrator();
    // The identifier the volume commands send: "equipmentId", or "sn" when the record has none.
    static std::string equipmentId();
};
