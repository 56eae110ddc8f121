#pragma once

#include "kit/Json.h"

#include <string>

// One watch setting as the server lists it and the screens send it, a JSON object: "settingid",
// "settingtype", "settingcontent" (laid out by type), "settinginvalid" ("1" active) and "equipmentId"
// (the watch's "sn"). Values are read through the flattening rule, so an id 11 and "11" are one id.
struct SettingRecord {
    static constexpr const char* kId = "settingid";
    static constexpr const char* kType = "settingtype";
    static constexpr const char* kContent = "settingcontent";
    static constexpr const char* kInvalid = "settinginvalid";
    static constexpr const char* kEquipmentId = "equipmentId";

    // Type codes.
    static constexpr const char* kQuietTime = "1";
    static constexpr const char* kFamilyNumber = "2";
    static constexpr const char* kAlarm = "3";
    static constexpr const char* kVolume = "6";
    static constexpr const char* kPositionSwitch = "7";
    static constexpr const char* kListeningSwitch = "8";

    static std::string id(const kit::Json& record);
    static std::string content(const kit::Json& record);
    static bool hasContent(const kit::Json& record);
    // The integer value of "settinginvalid" is 1.
    static bool isActive(const kit::Json& record);

    // The content of a switch ("1" on, "0" off) and of a volume level (0 to 2).
    static std::string switchContent(bool on);
    static std::string volumeContent(int level);
};
