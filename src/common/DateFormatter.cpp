/*
 * Compiles a date pattern once into a list of parts, each a fixed field or a literal character.
 * Both format and parse walk the same list in order, so a text written by format follows the
 * pattern parse reads. Parsing fills six values indexed by the Field enum, with missing fields
 * defaulting to 2000-01-01 00:00:00. It then checks their ranges and lets mktime confirm that the
 * day exists.
 */
#include "common/DateFormatter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace {

// Field values in the order of DateFormatter::Field.
using FieldValues = std::array<int, 6>;

// Only ASCII '0' to '9' count, so digits of other scripts never parse.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

DateFormatter::DateFormatter(std::string_view pattern) {
    static constexpr std::pair<std::string_view, Field> kFields[] = {
        {"yyyy", Field::Year}, {"MM", Field::Month},  {"dd", Field::Day},
        {"HH", Field::Hour},   {"mm", Field::Minute}, {"ss", Field::Second},
    };
    // A run of one repeated letter becomes one field: "yyyy-MM-dd" becomes Year, '-', Month, '-',
    // Day.
    std::size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            m_parts.push_back({Field::Literal, c});
            ++at;
            continue;
        }
        std::size_t end = at;
        // Runs are matched whole. "yy" and "MMM" are therefore not fields and throw, while
        // "yyyyMM" splits where the letter changes.
        while (end < pattern.size() && pattern[end] == c)
            ++end;
        const std::string_view run = pattern.substr(at, end - at);
        const auto* known = std::find_if(std::begin(kFields), std::end(kFields),
                                         [run](const auto& entry) { return entry.first == run; });
        if (known == std::end(kFields))
            throw std::invalid_argument("DateFormatter: \"" + std::string(run) + "\" in the pattern \"" +
                                        std::string(pattern) + "\" is not a supported field");
        m_parts.push_back({known->second});
        at = end;
    }
}

std::string DateFormatter::format(kit::TimePoint date) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    // localtime_r is the POSIX form that writes into the caller's struct.
    localtime_r(&seconds, &local);
    const FieldValues values = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour,        local.tm_min,     local.tm_sec};
    std::string text;
    for (const Part& part : m_parts) {
        if (part.field == Field::Literal) {
            text += part.literal;
            continue;
        }
        char digits[16];
        // The year is padded to four digits and the other fields to two, so 9:05 gives "09" and
        // "05". Indexing by the enum works because FieldValues follows Field's order.
        std::snprintf(digits, sizeof digits, part.field == Field::Year ? "%04d" : "%02d",
                      values[static_cast<std::size_t>(part.field)]);
        text += digits;
    }
    return text;
}

std::optional<kit::TimePoint> DateFormatter::parse(std::string_view text) const {
    // Fields the pattern lacks keep these values.
    FieldValues values = {2000, 1, 1, 0, 0, 0};
    std::size_t at = 0;
    for (const Part& part : m_parts) {
        if (part.field == Field::Literal) {
            if (at >= text.size() || text[at] != part.literal)
                return std::nullopt;
            ++at;
            continue;
        }
        const std::size_t maxDigits = part.field == Field::Year ? 4 : 2;
        int value = 0;
        std::size_t digits = 0;
        // Each field takes at most its width in digits, so with "yyyyMMdd" the text "2024011"
        // reads 2024, 01 and 1, giving 1 January 2024.
        for (; digits < maxDigits && at < text.size() && isDigit(text[at]); ++digits, ++at)
            value = value * 10 + (text[at] - '0');
        if (digits == 0)
            return std::nullopt;
        values[static_cast<std::size_t>(part.field)] = value;
    }
    const auto [year, month, day, hour, minute, second] = values;
    // Leftover text fails, so "2024-01-01x" does not parse. Values can never be negative, because
    // only digits are read.
    if (at != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // the time zone decides on summer time
    // mktime normalises local in place, which the check below relies on.
    const std::time_t seconds = std::mktime(&local);
    // mktime turns 31 April into 1 May: such a day does not exist.
    if (local.tm_mday != day || local.tm_mon != month - 1)
        return std::nullopt;
    // The clock counts nanoseconds: beyond its range (before 1678, after 2262) the date would wrap.
    using namespace std::chrono;
    const auto limit = duration_cast<std::chrono::seconds>(kit::TimePoint::max().time_since_epoch()).count();
    // With nanosecond ticks the limit is about 9.2 × 10⁹ seconds on either side of 1970.
    if (seconds >= limit || seconds <= -limit)
        return std::nullopt;
    return system_clock::from_time_t(seconds);
}
