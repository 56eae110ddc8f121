/*
 * Reads the stored current-watch record and returns one flattened entry of it.
 */
#include "location/CurrentWatch.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"

std::string CurrentWatch::value(const char* key) {
    return FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), key);
}
