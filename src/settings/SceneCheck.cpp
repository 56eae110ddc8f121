/*
 * Tells the scene editor why a scene cannot be saved: a second sleep scene, or times that cross
 * another record's first start and end.
 */
#include "settings/SceneCheck.h"

#include "settings/CharacterText.h"
#include "settings/DailyTime.h"
#include "settings/SceneContent.h"
#include "settings/SettingRecord.h"

namespace {

// Compares characters 0–3 and 4–7 of the stored content as texts; equal-width "HHmm" texts order
// like times. For example, a stored "0800" to "0900" and an edited "0830" to "1000": "0900" >
// "0830" and "0800" < "1000", so they overlap.
bool overlaps(const CharacterText& other, std::string_view start, std::string_view end) {
    return other.substring(4, 4) > start && other.substring(0, 4) < end;
}

} // namespace

std::optional<std::string> SceneCheck::refusal(const std::vector<kit::Json>& records,
                                               const std::string& editedId, std::string_view name,
                                               std::string_view start, std::string_view end) {
    const bool sleep = name == SceneContent::kSleep;
    const std::string startText = DailyTime::withoutColon(start);
    const std::string endText = DailyTime::withoutColon(end);
    // The first conflicting record decides the message. A sleep scene is checked only for another
    // sleep scene, never by time.
    for (const kit::Json& record : records) {
        if (SettingRecord::id(record) == editedId)
            continue;
        const std::string content = SettingRecord::content(record);
        if (sleep && SceneContent::namesSleep(content))
            return std::string(kSleepTaken);
        if (!sleep && overlaps(CharacterText(content), startText, endText))
            return std::string(kTimeConflict);
    }
    return std::nullopt;
}
