#pragma once

#include "settings/WeekDays.h"

#include <optional>
#include <string>
#include <string_view>

// A quiet time's setting content: start "HHmm", end "HHmm", the seven day pairs, "_" and the tag, e.g.
// "0900113011213141516070_上课(上午)". Only a well-formed time set is read: at least 22 characters
// before the first "_", digits for the times and the flags.
struct QuietTimeContent {
    static constexpr std::size_t kTimeSetLength = 22;
    static constexpr std::size_t kDayPairsOffset = 8;
    static constexpr std::string_view kDefaultTag = "上课(上午)";

    // "HH:mm"
    std::string startTime;
    std::string endTime;
    WeekDays::Flags days{};
    // The text between the first and the second "_".
    std::string tag;

    // The content's time set and tag; nothing when the content has no "_" or a malformed time set.
    static std::optional<QuietTimeContent> read(std::string_view content);
    // The part before the first "_" read alone (the tag stays empty).
    static std::optional<QuietTimeContent> readTimeSet(std::string_view timeSet);
    // Times are "HH:mm"; the colons are dropped.
    static std::string build(std::string_view startTime, std::string_view endTime,
                             const WeekDays::Flags& days, std::string_view tag);
};
