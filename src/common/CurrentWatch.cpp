/*
 * Answers questions about the current watch by reading its stored record anew on every call, so a
 * change in the store shows at once. A stored value that is not an object counts as no watch.
 */
#include "common/CurrentWatch.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/JsonNumber.h"

kit::Json CurrentWatch::record() {
    kit::Json stored = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
    return stored.is_object() ? stored : kit::Json();
}

std::string CurrentWatch::value(const char* key) {
    return FuncPublic::IsNull(record(), key);
}

std::string CurrentWatch::sn() {
    return value("sn");
}

bool CurrentWatch::isAdministrator() {
    // A missing or non-numeric "usertype" is never reported as an administrator.
    return kit::JsonNumber::integerValue(record(), "usertype") == 1;
}

std::string CurrentWatch::equipmentId() {
    const std::string id = value("equipmentId");
    // An empty equipmentId, whether missing or stored as "", falls back to sn, which may itself be
    // "".
    return id.empty() ? sn() : id;
}
