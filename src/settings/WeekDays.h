#pragma once

#include "settings/CharacterText.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The seven days as setting contents write them: pairs of the day digit (1 Monday … 7 Sunday) and its
// flag, "1" when the day is set.
class WeekDays {
public:
    static constexpr int kCount = 7;
    // Day d (1 to 7) is at index d − 1.
    using Flags = std::array<bool, kCount>;

    // The week codes of the alarm cycles.
    static constexpr std::string_view kMondayToFridayCode = "11213141516070";
    static constexpr std::string_view kEveryDayCode = "11213141516171";
    static constexpr std::string_view kWeekendCode = "10203040506171";
    static constexpr std::string_view kMondayToFriday = "周一到周五";
    static constexpr std::string_view kEveryDay = "每天";
    static constexpr std::string_view kWeekend = "周末";

    // The three cycle texts, in the order the cycle wheel offers them.
    static std::vector<std::string> cycles();

    // "周一," … "周日,", each ending in an ASCII comma.
    static std::string_view dayText(int day);
    // The code of a cycle's text; any text but the first two is the weekend.
    static std::string_view codeOfCycle(std::string_view cycle);

    // The fourteen characters of the day pairs.
    static std::string pairs(const Flags& flags);
    // The flags of the pairs that begin `offset` characters into the text (day d's flag at
    // offset + 2d − 1); a flag that is missing or not "1" leaves its day unset.
    static Flags readFlags(const CharacterText& text, std::size_t offset);
    // Whether all seven flag positions after `offset` hold a digit.
    static bool hasDigitFlags(const CharacterText& text, std::size_t offset);
    // The day texts of the set days in day order; "" when none is set. Without keepFinalComma the last
    // comma is dropped.
    static std::string daysText(const Flags& flags, bool keepFinalComma);
    // The position of day d's flag in pairs that begin at `offset`.
    static std::size_t flagPosition(std::size_t offset, int day) { return offset + 2 * day - 1; }
};
