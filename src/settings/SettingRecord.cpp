/*
 * Reads and writes the fields of a watch setting record: id and content through
 * FuncPublic::IsNull, the active flag through JsonNumber.
 */
#include "settings/SettingRecord.h"

#include "common/FuncPublic.h"
#include "kit/JsonNumber.h"

std::string SettingRecord::id(const kit::Json& record) {
    return FuncPublic::IsNull(record, kId);
}

std::string SettingRecord::content(const kit::Json& record) {
    return FuncPublic::IsNull(record, kContent);
}

// True only for an object holding a non-null content; a content of any type counts.
bool SettingRecord::hasContent(const kit::Json& record) {
    return record.is_object() && record.contains(kContent) && !record[kContent].is_null();
}

// A missing key or a non-object record counts as inactive.
bool SettingRecord::isActive(const kit::Json& record) {
    return record.is_object() && record.contains(kInvalid) &&
           kit::JsonNumber::integerValue(record[kInvalid]) == 1;
}

std::string SettingRecord::switchContent(bool on) {
    return on ? "1" : "0";
}

// For example, level 2 gives "2"; the level is not range-checked here.
std::string SettingRecord::volumeContent(int level) {
    return std::to_string(level);
}
