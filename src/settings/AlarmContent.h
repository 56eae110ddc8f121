#pragma once

#include "settings/WeekDays.h"

#include <string>
#include <string_view>

// An alarm's setting content: the time "HHmm", the seven day pairs, "_" and the label, e.g.
// "073011213141516070_闹钟". Reading never fails: a short content gives what its characters hold.
struct AlarmContent {
    static constexpr std::size_t kWeekCodeOffset = 4;
    static constexpr std::size_t kWeekCodeLength = 14;
    static constexpr std::size_t kLabelOffset = 19;
    static constexpr std::string_view kDefaultLabel = "闹钟";

    // Characters 0–3.
    std::string time;
    // Characters 4–17.
    std::string weekCode;
    // Characters 19 to the end.
    std::string label;
    WeekDays::Flags days{};

    static AlarmContent read(std::string_view content);
    // `time` is "HH:mm" or "HHmm"; the colon is dropped.
    static std::string build(std::string_view time, std::string_view weekCode, std::string_view label);

    // "HH:mm" from characters 0–1 and 2–3.
    std::string timeText() const;
};
