/*
 * Reads and builds scene contents, splitting a sleep scene that ends before noon into two segments
 * around midnight.
 */
#include "settings/SceneContent.h"

#include "settings/CharacterText.h"
#include "settings/DailyTime.h"

namespace {

// These are character positions: where each layout's end time and name begin, the name coming just
// after "_".
constexpr std::size_t kOneSegmentEnd = 4;
constexpr std::size_t kTwoSegmentEnd = 27;
constexpr std::size_t kOneSegmentName = 23;
constexpr std::size_t kTwoSegmentName = 46;

std::string timeAt(const CharacterText& text, std::size_t offset) {
    return text.substring(offset, 2) + ":" + text.substring(offset + 2, 2);
}

} // namespace

SceneContent SceneContent::read(std::string_view content) {
    const CharacterText text(content);
    SceneContent scene;
    // A content counts as two segments only at exactly 48 characters with "," at position 22.
    // Anything else is read as one segment.
    scene.twoSegments = text.size() == kTwoSegmentLength && text.at(kSegmentSeparator) == ",";
    scene.startTime = timeAt(text, 0);
    scene.endTime = timeAt(text, scene.twoSegments ? kTwoSegmentEnd : kOneSegmentEnd);
    scene.name = text.substring(scene.twoSegments ? kTwoSegmentName : kOneSegmentName);
    scene.dayPairs = text.substring(kDayPairsOffset, kDayPairsLength);
    scene.days = WeekDays::readFlags(text, kDayPairsOffset);
    return scene;
}

std::string SceneContent::build(std::string_view name, std::string_view startTime, std::string_view endTime,
                                std::string_view dayPairs) {
    const std::string start = DailyTime::withoutColon(startTime);
    const std::string end = DailyTime::withoutColon(endTime);
    const std::string tail = "_" + std::string(name);
    // For example, "睡觉" from "22:00" to "06:30": "0630" < "1200" gives "2200" "2359" + pairs + ","
    // + "0000" "0630" + pairs + "_睡觉", 48 characters. A sleep scene ending at or after noon stays
    // one segment.
    if (name == kSleep && end < "1200")
        return start + "2359" + std::string(dayPairs) + "," + "0000" + end + std::string(dayPairs) + tail;
    return start + end + std::string(dayPairs) + tail;
}

bool SceneContent::namesSleep(std::string_view content) {
    const CharacterText text(content);
    // Only a content longer than 46 characters can match, so a one-segment scene never counts.
    return text.size() > kTwoSegmentName && text.substring(kTwoSegmentName, 2) == kSleep;
}
