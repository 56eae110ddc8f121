#pragma once

#include <string>

// The current watch's record as this area reads it, one entry at a time, afresh each time.
struct CurrentWatch {
    // The entry after the flattening rule ("" when missing).
    static std::string value(const char* key);
};
