/*
 * Reads the stored current watch anew on every call; a stored value that is not an object counts
 * as no watch. equipmentId falls back to sn when its own field is empty, and isAdministrator needs
 * "usertype" to read as 1.
 */
#include "settings/CurrentWatch.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/JsonNumber.h"
#include "settings/SettingRecord.h"

kit::Json CurrentWatch::record() {
    kit::Json stored = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
    return stored.is_object() ? stored : kit::Json();
}

std::string CurrentWatch::sn() {
    return FuncPublic::IsNull(record(), "sn");
}

bool CurrentWatch::isAdministrator() {
    const kit::Json watch = record();
    return watch.is_object() && watch.contains("usertype") &&
           kit::JsonNumber::integerValue(watch["usertype"]) == 1;
}

std::string CurrentWatch::equipmentId() {
    const std::string id = FuncPublic::IsNull(record(), "equipmentId");
    return id.empty() ? sn() : id;
}
