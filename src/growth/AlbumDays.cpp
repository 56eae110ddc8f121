/*
 * Groups album entries by day using linear scans. days keeps each distinct dayOf value once, while
 * groupsOf rescans the whole list for a single day, so listing every day's groups costs days ×
 * groups comparisons. Date parts are cut at fixed offsets by part.
 */
#include "growth/AlbumDays.h"

#include "common/FuncPublic.h"

#include <algorithm>

namespace {

// The characters from `from` on, at most `count`, of those the text has.
std::string part(const std::string& text, std::size_t from, std::size_t count) {
    // Guards substr, which would throw when from is past the end. Example: part("2026", 5, 2)
    // returns an empty string.
    return from < text.size() ? text.substr(from, count) : std::string();
}

} // namespace

std::string AlbumDays::dayOf(const kit::Json& group) {
    // A date shorter than 10 characters is kept whole, so entries with the same short text fall on
    // the same day.
    return part(FuncPublic::IsNull(group, "createdatetime"), 0, 10);
}

std::vector<std::string> AlbumDays::days(const kit::Json& groups) {
    std::vector<std::string> days;
    // A non-array input gives no days rather than an error.
    if (!groups.is_array())
        return days;
    for (const kit::Json& group : groups) {
        std::string day = dayOf(group);
        if (std::find(days.begin(), days.end(), day) == days.end())
            days.push_back(std::move(day));
    }
    return days;
}

std::vector<kit::Json> AlbumDays::groupsOf(const kit::Json& groups, const std::string& day) {
    std::vector<kit::Json> matching;
    if (!groups.is_array())
        return matching;
    for (const kit::Json& group : groups)
        if (dayOf(group) == day)
            matching.push_back(group);
    return matching;
}

std::string AlbumDays::year(const std::string& day) {
    return part(day, 0, 4);
}

std::string AlbumDays::month(const std::string& day) {
    return part(day, 5, 2);
}

std::string AlbumDays::dayOfMonth(const std::string& day) {
    return part(day, 8, 2);
}

std::string AlbumDays::firstPhoto(const kit::Json& group) {
    const std::string urls = FuncPublic::IsNull(group, "photourls");
    // Without a ';', find returns npos and substr returns the whole string, so "a" gives "a".
    return urls.substr(0, urls.find(';'));
}
