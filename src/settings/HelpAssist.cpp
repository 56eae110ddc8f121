/*
 * Parses quiet-time setting records into JSON display objects and checks them for overlapping
 * times. parse and parseDic check a record's content with QuietTimeContent, build the time fields
 * through _parseTimeSetByTimeStr and add the tag and the record's keys; each set day's interval
 * comes from _getTimeIntervalWithStartTime. compareHaveTheSameTimeSet walks the list, skipping the
 * candidate's stored version, and asks _compareTimeSetByTimeSet, which reads each "weeksArray"
 * back through intervalsOf and tests every pair of days. No state is kept between calls.
 */
#include "settings/HelpAssist.h"

#include "common/FuncPublic.h"
#include "kit/JsonNumber.h"
#include "kit/Log.h"
#include "settings/QuietTimeContent.h"
#include "settings/SettingRecord.h"
#include "settings/WeekDays.h"

namespace {

// Seconds since midnight of an "HH:mm" text.
double secondsOfDay(std::string_view time) {
    // Reads at most two characters from `from`, skipping any that are not digits: "07:30" gives 7
    // and 30, so 7 × 3600 + 30 × 60 = 27000 seconds.
    const auto number = [&](std::size_t from) {
        int value = 0;
        for (std::size_t i = from; i < from + 2 && i < time.size(); ++i)
            if (time[i] >= '0' && time[i] <= '9')
                value = value * 10 + (time[i] - '0');
        return value;
    };
    return number(0) * 3600.0 + number(3) * 60.0;
}

struct Interval {
    int week = 0;
    double start = 0;
    double end = 0;
};

// The readable intervals of a parsed quiet time's "weeksArray".
std::vector<Interval> intervalsOf(const kit::Json& parsed) {
    std::vector<Interval> intervals;
    if (!parsed.is_object() || !parsed.contains("weeksArray") || !parsed["weeksArray"].is_array())
        return intervals;
    for (const kit::Json& item : parsed["weeksArray"]) {
        if (!item.is_object())
            continue;
        const auto week = item.find("week");
        const auto start = item.find("startInterval");
        const auto end = item.find("endInterval");
        // An item lacking a key or holding a non-number is skipped on its own; the rest of the
        // quiet time is still compared.
        if (week == item.end() || start == item.end() || end == item.end() || !week->is_number() ||
            !start->is_number() || !end->is_number())
            continue;
        const long long day = kit::JsonNumber::integerValue(*week);
        // Day numbers outside 1–WeekDays::kCount are dropped.
        if (day >= 1 && day <= WeekDays::kCount)
            intervals.push_back({static_cast<int>(day), start->get<double>(), end->get<double>()});
    }
    return intervals;
}

bool overlap(const Interval& a, const Interval& b, double shift) {
    // Closed test with b moved by `shift` seconds: a ending exactly where b starts counts as
    // overlap.
    return a.end >= b.start + shift && a.start <= b.end + shift;
}

} // namespace

std::vector<kit::Json> HelpAssist::parse(const kit::Json& records) const {
    std::vector<kit::Json> parsed;
    if (!records.is_array())
        return parsed;
    for (const kit::Json& record : records) {
        if (!SettingRecord::hasContent(record))
            continue;
        if (auto one = parseDic(record))
            parsed.push_back(std::move(*one));
        else
            kit::log("HelpAssist: quiet time " + SettingRecord::id(record) +
                     " left out: its content is malformed");
    }
    return parsed;
}

std::optional<kit::Json> HelpAssist::parseDic(const kit::Json& record) const {
    if (!SettingRecord::hasContent(record))
        return std::nullopt;
    const std::string content = SettingRecord::content(record);
    const auto read = QuietTimeContent::read(content);
    if (!read)
        return std::nullopt;
    // The time set is the part before the first "_"; with no "_", find gives npos and substr takes
    // the whole content.
    kit::Json parsed = *_parseTimeSetByTimeStr(content.substr(0, content.find('_')));
    parsed["tags"] = read->tag;
    for (const char* key :
         {SettingRecord::kId, SettingRecord::kType, SettingRecord::kInvalid, SettingRecord::kEquipmentId})
        if (record.contains(key))
            parsed[key] = record[key];
    return parsed;
}

std::optional<kit::Json> HelpAssist::compareHaveTheSameTimeSet(const std::vector<kit::Json>& list,
                                                               const kit::Json& candidate) const {
    const std::string candidateId = SettingRecord::id(candidate);
    for (const kit::Json& listed : list) {
        // Only a non-empty id is skipped, so a new quiet time with no id is compared with every
        // listed one.
        if (!candidateId.empty() && SettingRecord::id(listed) == candidateId)
            continue;
        if (const int week = _compareTimeSetByTimeSet(listed, candidate))
            return kit::Json{{"tags", FuncPublic::IsNull(listed, "tags")}, {"week", week}};
    }
    return std::nullopt;
}

std::optional<kit::Json> HelpAssist::_parseTimeSetByTimeStr(std::string_view timeSet) const {
    const auto read = QuietTimeContent::readTimeSet(timeSet);
    if (!read)
        return std::nullopt;
    kit::Json weeks = kit::Json::array();
    for (int day = 1; day <= WeekDays::kCount; ++day) {
        if (!read->days[day - 1])
            continue;
        const auto [start, end] = _getTimeIntervalWithStartTime(read->startTime, read->endTime, day);
        weeks.push_back({{"week", day}, {"startInterval", start}, {"endInterval", end}});
    }
    return kit::Json{{"startTime", read->startTime},
                     {"endTime", read->endTime},
                     {"weeksTxt", WeekDays::daysText(read->days, false)},
                     {"weeksArray", std::move(weeks)}};
}

std::array<double, 2> HelpAssist::_getTimeIntervalWithStartTime(std::string_view startTime,
                                                                std::string_view endTime, double week) const {
    // Example for "22:00"–"06:00" on day 3: start 345600 + 79200 = 424800, end 345600 + 21600 =
    // 367200, which is earlier, so it becomes 453600; adding 2 × 86400 gives {597600, 626400}.
    // Equal times give a zero-length interval.
    const double start = kReferenceMonday + secondsOfDay(startTime);
    double end = kReferenceMonday + secondsOfDay(endTime);
    if (start > end)
        end += kDay;
    const double dayOffset = (week - 1) * kDay;
    return {start + dayOffset, end + dayOffset};
}

int HelpAssist::_compareTimeSetByTimeSet(const kit::Json& first, const kit::Json& second) const {
    const auto others = intervalsOf(second);
    for (const Interval& mine : intervalsOf(first))
        for (const Interval& other : others)
            for (double shift : {0.0, -kWeek, kWeek})
                if (overlap(mine, other, shift))
                    return mine.week;
    return 0;
}
