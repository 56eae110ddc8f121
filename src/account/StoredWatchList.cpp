#include "account/StoredWatchList.h"

#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"

#include <vector>

bool StoredWatchList::sameWatch(const kit::Json& record, const kit::Json& watch) {
    const std::string id = FuncPublic::IsNull(watch, "watchid");
    if (!id.empty())
        return FuncPublic::IsNull(record, "watchid") == id;
    return FuncPublic::IsNull(record, "badynick") == FuncPublic::IsNull(watch, "badynick");
}

std::optional<std::string> StoredWatchList::copyKeyOf(const kit::Json& watch) {
    const auto records = RecordStore::storedWatches();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].is_object() && sameWatch(records[i], watch))
            return StoreKey::copyUserWatchs(static_cast<int>(i));
    }
    return std::nullopt;
}

void StoredWatchList::leave(const kit::Json& watch) {
    std::vector<kit::Json> remaining;
    for (const auto& record : RecordStore::storedWatches()) {
        if (record.is_object() && !sameWatch(record, watch))
            remaining.push_back(record);
    }
    auto& notifications = kit::Runtime::current().notificationCenter();
    if (!remaining.empty()) {
        FuncPublic::SaveDictionary(remaining.front(), StoreKey::kCurrentWatch);
        for (std::size_t i = 0; i < remaining.size(); ++i)
            FuncPublic::SaveDictionary(remaining[i], StoreKey::copyUserWatchs(static_cast<int>(i)));
        FuncPublic::SaveDefaultInfo(std::to_string(remaining.size()), StoreKey::kWatchCount);
        notifications.post("SetService");
    } else {
        FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
        // A stale count would make the next launch register the left watch's push tag again.
        FuncPublic::SaveDefaultInfo("0", StoreKey::kWatchCount);
        notifications.post("CancelService");
    }
    notifications.post("GotoRoot");
}

void StoredWatchList::append(const kit::Json& record) {
    const int index = static_cast<int>(RecordStore::storedWatches().size());
    FuncPublic::SaveDictionary(record, StoreKey::copyUserWatchs(index));
    FuncPublic::SaveDictionary(record, StoreKey::kCurrentWatch);
    FuncPublic::SaveDefaultInfo(std::to_string(index + 1), StoreKey::kWatchCount);
    kit::Runtime::current().notificationCenter().post("SetService");
}

void StoredWatchList::changeEntries(const kit::Json& watch, const kit::Json& entries) {
    if (!watch.is_object())
        return;
    const auto copyKey = copyKeyOf(watch);
    const kit::Json current = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
    const bool isCurrent = current.is_object() && sameWatch(current, watch);
    for (const auto& [key, value] : entries.items()) {
        if (copyKey)
            FuncPublic::ChangeLoaclDic(*copyKey, key, value);
        if (isCurrent)
            FuncPublic::ChangeLoaclDic(StoreKey::kCurrentWatch, key, value);
    }
}
