#pragma once

#include "kit/Json.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// Turns quiet-time setting records into their display fields and weekly intervals, and tests a new or
// edited quiet time against the others for overlap.
//
// A parsed quiet time (a ContextualRecord) is a JSON object: "tags", "startTime" and "endTime"
// ("HH:mm"), "weeksTxt" (the set days' texts, "周一,周二"), "weeksArray" (one {"week", "startInterval",
// "endInterval"} per set day, in day order) and the record's "settingid", "settingtype",
// "settinginvalid" and "equipmentId" where it has them.
//
// Intervals lie in one fixed reference week, so a verdict never depends on when it is asked; a quiet time
// past Sunday midnight ends in the next week, and every comparison also looks one week either way.
class HelpAssist {
public:
    static constexpr double kDay = 86400;
    static constexpr double kWeek = 7 * kDay;
    // Monday 1970-01-05 00:00, the start of the reference week, in seconds since 1970.
    static constexpr double kReferenceMonday = 4 * kDay;

    // The parsed quiet times of the records that have a well-formed content, in list order; the others
    // are left out (and logged). Anything but a list gives none.
    std::vector<kit::Json> parse(const kit::Json& records) const;
    // One record parsed; nothing when its content is missing or malformed.
    std::optional<kit::Json> parseDic(const kit::Json& record) const;
    // Nothing when the candidate overlaps none of the list's quiet times (its own stored version, the one
    // with its non-empty "settingid", is skipped); otherwise {"tags": the listed quiet time's tag, "week":
    // its day number 1–7}.
    std::optional<kit::Json> compareHaveTheSameTimeSet(const std::vector<kit::Json>& list,
                                                       const kit::Json& candidate) const;

    // {"startTime", "endTime", "weeksTxt", "weeksArray"} of the part before the first "_".
    std::optional<kit::Json> _parseTimeSetByTimeStr(std::string_view timeSet) const;
    // Day `week`'s start and end in the reference week; an end before the start falls on the next day.
    std::array<double, 2> _getTimeIntervalWithStartTime(std::string_view startTime, std::string_view endTime,
                                                        double week) const;
    // The first parsed quiet time's day number of the first overlapping pair of days, else 0. Closed
    // intervals: touching ones overlap.
    int _compareTimeSetByTimeSet(const kit::Json& first, const kit::Json& second) const;
};
