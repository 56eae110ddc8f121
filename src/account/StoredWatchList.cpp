/*
 * Keeps the stored watch records in user defaults: copies under StoreKey::copyUserWatchs(i), the
 * current watch under kCurrentWatch and their count under kWatchCount. sameWatch finds a watch
 * among RecordStore::storedWatches() for copyKeyOf, leave and changeEntries. Each change is
 * batched into one UserDefaultsChanges apply, so the copy, the current watch and the count are
 * written together. Changes to the list post SetService or CancelService, and leaving also posts
 * GotoRoot.
 */
#include "account/StoredWatchList.h"

#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"
#include "kit/UserDefaultsChanges.h"

#include <utility>
#include <vector>

bool StoredWatchList::sameWatch(const kit::Json& record, const kit::Json& watch) {
    const std::string id = FuncPublic::IsNull(watch, "watchid");
    // The watch's id decides. A watch with an id never matches by nickname, so a record without an
    // id gives "" against, say, "A" and does not match.
    if (!id.empty())
        return FuncPublic::IsNull(record, "watchid") == id;
    // Without an id on the watch, records compare by badynick alone, so two watches with the same
    // nickname match each other.
    return FuncPublic::IsNull(record, "badynick") == FuncPublic::IsNull(watch, "badynick");
}

std::optional<std::string> StoredWatchList::copyKeyOf(const kit::Json& watch) {
    const auto records = RecordStore::storedWatches();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Only the first matching index is returned.
        if (records[i].is_object() && sameWatch(records[i], watch))
            return StoreKey::copyUserWatchs(static_cast<int>(i));
    }
    return std::nullopt;
}

void StoredWatchList::leave(const kit::Json& watch) {
    std::vector<kit::Json> remaining;
    for (const auto& record : RecordStore::storedWatches()) {
        // Records that are not objects are dropped along with the matches.
        if (record.is_object() && !sameWatch(record, watch))
            remaining.push_back(record);
    }
    auto& notifications = kit::Runtime::current().notificationCenter();
    if (!remaining.empty()) {
        RecordStore::storeWatchList(remaining);
        notifications.post("SetService");
    } else {
        // The count goes with the current watch: a stale one would make the next launch register the left
        // watch's push tag again.
        kit::Runtime::current().userDefaults().apply(
            kit::UserDefaultsChanges().remove(StoreKey::kCurrentWatch).set(StoreKey::kWatchCount, "0"));
        notifications.post("CancelService");
    }
    notifications.post("GotoRoot");
}

void StoredWatchList::append(const kit::Json& record) {
    // The new copy's index is the number already stored: with 2 stored, it goes under
    // copyUserWatchs(2) and the count becomes "3".
    const int index = static_cast<int>(RecordStore::storedWatches().size());
    const kit::Json flattened = FuncPublic::flattenedRecord(record);
    // The copy, the current watch and the count go in one write of the store.
    kit::Runtime::current().userDefaults().apply(kit::UserDefaultsChanges()
                                                     .set(StoreKey::copyUserWatchs(index), flattened)
                                                     .set(StoreKey::kCurrentWatch, flattened)
                                                     .set(StoreKey::kWatchCount, std::to_string(index + 1)));
    kit::Runtime::current().notificationCenter().post("SetService");
}

void StoredWatchList::changeEntries(const kit::Json& watch, const kit::Json& entries) {
    // A watch that is not an object changes nothing.
    if (!watch.is_object())
        return;
    std::vector<std::string> keys;
    if (const auto copyKey = copyKeyOf(watch))
        keys.push_back(*copyKey);
    const kit::Json current = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
    // The current watch is checked apart from the copies, so when it is the same watch, both
    // records get the entries.
    if (current.is_object() && sameWatch(current, watch))
        keys.emplace_back(StoreKey::kCurrentWatch);
    if (keys.empty())
        return;
    // Every entry of both records in one write: a write per entry rewrites the whole store each time.
    kit::UserDefaultsChanges records;
    for (const std::string& key : keys) {
        kit::Json changed = FuncPublic::GetDefaultInfo(key);
        for (const auto& [entry, value] : entries.items()) {
            // A null value removes the entry; for example {"relationship": null} erases it from
            // each record found.
            if (value.is_null())
                changed.erase(entry);
            else
                changed[entry] = value;
        }
        records.set(key, std::move(changed));
    }
    kit::Runtime::current().userDefaults().apply(records);
}
