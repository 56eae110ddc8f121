/*
 * Parses and builds the quiet-time setting content, turning its "HHmm" digits into "HH:mm" times
 * and reading the day flags through WeekDays.
 */
#include "settings/QuietTimeContent.h"

#include "settings/CharacterText.h"
#include "settings/DailyTime.h"

#include <algorithm>
#include <cctype>

namespace {

// True for a non-empty text of ASCII digits only. The cast keeps isdigit defined for bytes above
// 127.
bool isDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

// Only the first "_" splits. The tag stops at the second "_" or runs to the end, e.g. "…_上课(上午)_x"
// gives the tag "上课(上午)".
std::optional<QuietTimeContent> QuietTimeContent::read(std::string_view content) {
    const std::size_t firstSeparator = content.find('_');
    if (firstSeparator == std::string_view::npos)
        return std::nullopt;
    auto parsed = readTimeSet(content.substr(0, firstSeparator));
    if (!parsed)
        return std::nullopt;
    const std::string_view rest = content.substr(firstSeparator + 1);
    parsed->tag = std::string(rest.substr(0, rest.find('_')));
    return parsed;
}

std::optional<QuietTimeContent> QuietTimeContent::readTimeSet(std::string_view timeSet) {
    const CharacterText text(timeSet);
    // These are the first eight characters. Checking their own size as well as the text's size
    // rejects a short set. For example, "0900113011213141516070" gives start "09:00" and end
    // "11:30".
    const std::string times = text.substring(0, kDayPairsOffset);
    if (text.size() < kTimeSetLength || times.size() != kDayPairsOffset || !isDigits(times) ||
        !WeekDays::hasDigitFlags(text, kDayPairsOffset))
        return std::nullopt;
    QuietTimeContent parsed;
    parsed.startTime = times.substr(0, 2) + ":" + times.substr(2, 2);
    parsed.endTime = times.substr(4, 2) + ":" + times.substr(6, 2);
    parsed.days = WeekDays::readFlags(text, kDayPairsOffset);
    return parsed;
}

std::string QuietTimeContent::build(std::string_view startTime, std::string_view endTime,
                                    const WeekDays::Flags& days, std::string_view tag) {
    // For example, "09:00" and "11:30" give "09001130", then the day pairs, "_" and the tag, which
    // is the layout read takes apart.
    return DailyTime::withoutColon(startTime) + DailyTime::withoutColon(endTime) + WeekDays::pairs(days) +
           "_" + std::string(tag);
}
