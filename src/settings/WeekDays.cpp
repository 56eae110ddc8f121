/*
 * Converts between the seven day flags and their text forms: the fourteen-character pairs string,
 * the comma-separated day texts and the cycle codes. readFlags and hasDigitFlags read from a
 * CharacterText at flagPosition, in the same digit-then-flag layout that pairs writes.
 */
#include "settings/WeekDays.h"

#include <cctype>

namespace {
constexpr std::array<std::string_view, WeekDays::kCount> kDayTexts{"周一,", "周二,", "周三,", "周四,",
                                                                   "周五,", "周六,", "周日,"};
} // namespace

std::string_view WeekDays::dayText(int day) {
    // An out-of-range day gives an empty view instead of indexing past the table.
    return day >= 1 && day <= kCount ? kDayTexts[day - 1] : std::string_view();
}

std::vector<std::string> WeekDays::cycles() {
    return {std::string(kMondayToFriday), std::string(kEveryDay), std::string(kWeekend)};
}

std::string_view WeekDays::codeOfCycle(std::string_view cycle) {
    if (cycle == kMondayToFriday)
        return kMondayToFridayCode;
    if (cycle == kEveryDay)
        return kEveryDayCode;
    return kWeekendCode;
}

std::string WeekDays::pairs(const Flags& flags) {
    std::string result;
    for (int day = 1; day <= kCount; ++day) {
        result += std::to_string(day);
        // Monday and Sunday set gives "11203040506071".
        result += flags[day - 1] ? '1' : '0';
    }
    return result;
}

WeekDays::Flags WeekDays::readFlags(const CharacterText& text, std::size_t offset) {
    Flags flags{};
    for (int day = 1; day <= kCount; ++day)
        flags[day - 1] = text.at(flagPosition(offset, day)) == "1";
    return flags;
}

bool WeekDays::hasDigitFlags(const CharacterText& text, std::size_t offset) {
    for (int day = 1; day <= kCount; ++day) {
        const std::string flag = text.at(flagPosition(offset, day));
        if (flag.size() != 1 || !std::isdigit(static_cast<unsigned char>(flag[0])))
            return false;
    }
    return true;
}

std::string WeekDays::daysText(const Flags& flags, bool keepFinalComma) {
    std::string text;
    for (int day = 1; day <= kCount; ++day)
        if (flags[day - 1])
            text += dayText(day);
    // pop_back removes one byte, the ASCII comma, so the multibyte day text before it stays whole.
    if (!keepFinalComma && !text.empty())
        text.pop_back();
    return text;
}
