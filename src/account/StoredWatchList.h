#pragma once

#include "kit/Json.h"

#include <optional>
#include <string>

// The stored list of bound watches as the child's profile changes it. Watches are told apart by
// "watchid"; only a watch without one is matched by its nickname.
class StoredWatchList {
public:
    static bool sameWatch(const kit::Json& record, const kit::Json& watch);
    // The key of the first stored copy (below "watchCount") of that watch; nullopt when there is none.
    static std::optional<std::string> copyKeyOf(const kit::Json& watch);
    // Drops the watch from the list. With watches left, the first becomes current, the rest are stored
    // again from index 0, their count is stored and "SetService" posted; with none left the current
    // watch is removed, the count becomes "0" and "CancelService" is posted. "GotoRoot" follows.
    static void leave(const kit::Json& watch);
    // A watch just bound: stored flattened as the copy after the stored ones and as the current watch,
    // the count grows by one and "SetService" is posted.
    static void append(const kit::Json& record);
    // Sets the entries (texts) in the stored copy of that watch, if there is one below the count, and in
    // the current watch when it is that watch.
    static void changeEntries(const kit::Json& watch, const kit::Json& entries);
};
