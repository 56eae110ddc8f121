#pragma once

#include "kit/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tests a scene passes before the older scene editor saves it among the watch's other scenes.
class SceneCheck {
public:
    static constexpr std::string_view kSleepTaken = "已设置了睡觉模式!";
    static constexpr std::string_view kTimeConflict = "在相同周期内有相同时间段存在冲突，请修改！";

    // Why the scene may not be saved, or nothing. A "睡觉" scene is refused when another record already
    // names one; any other scene when another record's start is before its end and that record's end is
    // after its start, the times compared as "HHmm" texts (days are not compared, and touching times pass).
    // Times are "HH:mm". The record with `editedId` is the one being edited and is never compared.
    static std::optional<std::string> refusal(const std::vector<kit::Json>& records,
                                              const std::string& editedId, std::string_view name,
                                              std::string_view start, std::string_view end);
};
