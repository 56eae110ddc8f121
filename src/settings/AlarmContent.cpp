/*
 * Reads and writes an alarm's setting content by character position, through CharacterText, so a
 * label in Chinese is counted in characters rather than bytes.
 */
#include "settings/AlarmContent.h"

#include "settings/CharacterText.h"
#include "settings/DailyTime.h"

#include <algorithm>

AlarmContent AlarmContent::read(std::string_view content) {
    const CharacterText text(content);
    AlarmContent alarm;
    alarm.time = text.substring(0, 4);
    alarm.weekCode = text.substring(kWeekCodeOffset, kWeekCodeLength);
    alarm.label = text.substring(kLabelOffset);
    // The day flags are read from the same week code that starts at character 4.
    alarm.days = WeekDays::readFlags(text, kWeekCodeOffset);
    return alarm;
}

std::string AlarmContent::build(std::string_view time, std::string_view weekCode, std::string_view label) {
    std::string content = DailyTime::withoutColon(time);
    // The week code is taken as given; a 4-character time and a 14-character code put "_" at
    // character 18 and the label at kLabelOffset 19.
    content += weekCode;
    content += '_';
    content += label;
    return content;
}

std::string AlarmContent::timeText() const {
    const CharacterText text(time);
    // E.g. time "0730" gives "07:30".
    return text.substring(0, 2) + ":" + text.substring(2, 2);
}
