#pragma once

#include "settings/WeekDays.h"

#include <string>
#include <string_view>

// A scene (a quiet time as the older scene editor keeps it): the time-set layout, start "HHmm", end
// "HHmm", the seven day pairs, "_" and the scene name; or, for a "睡觉" scene that ends before noon, two
// time sets joined by "," (start to "2359", "0000" to end), "_" and the name: 48 characters. Positions
// count characters. Reading never fails: a short content gives what its characters hold.
struct SceneContent {
    static constexpr std::string_view kSleep = "睡觉";
    static constexpr std::size_t kTwoSegmentLength = 48;
    static constexpr std::size_t kSegmentSeparator = 22;
    static constexpr std::size_t kDayPairsOffset = 8;
    static constexpr std::size_t kDayPairsLength = 14;

    // "HH:mm" of characters 0–1 and 2–3.
    std::string startTime;
    // Of characters 4–7, or 27–30 of two segments.
    std::string endTime;
    // Characters 23 to the end, or 46 to the end of two segments.
    std::string name;
    // Characters 8–21 as they stand.
    std::string dayPairs;
    WeekDays::Flags days{};
    bool twoSegments = false;

    static SceneContent read(std::string_view content);
    // Times are "HH:mm"; `dayPairs` the fourteen characters of the days.
    static std::string build(std::string_view name, std::string_view startTime, std::string_view endTime,
                             std::string_view dayPairs);
    // A stored content names a sleep scene: longer than 46 characters, "睡觉" at 46–47.
    static bool namesSleep(std::string_view content);
};
