#include "common/RecordStore.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"
#include "platform/WebImageCache.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>
#include <utility>

namespace {

void post(const std::string& name) {
    kit::Runtime::current().notificationCenter().post(name);
}

// Why the reply cannot be stored, or "" when it can. Names the part, never its contents.
std::string problemOf(const kit::Json& reply) {
    if (!reply.is_object() || !reply.contains("obj") || !reply["obj"].is_object())
        return "\"obj\" is not a dictionary";
    const kit::Json& obj = reply["obj"];
    if (!obj.contains("user") || !obj["user"].is_object())
        return "\"user\" is not a dictionary";
    if (obj.contains("userWatchs") && !obj["userWatchs"].is_null() && !obj["userWatchs"].is_array())
        return "\"userWatchs\" is not a list";
    return "";
}

// "copy_userWatchs" followed by digits only.
bool isWatchCopyKey(std::string_view key) {
    constexpr std::string_view prefix = "copy_userWatchs";
    if (!key.starts_with(prefix) || key.size() == prefix.size())
        return false;
    return std::all_of(key.begin() + prefix.size(), key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "watchCount" as readers take it, but never more than the store can hold: a damaged count ("1e300")
// must not send a reader through billions of absent records.
long long storedWatchCount() {
    const kit::UserDefaults& store = kit::Runtime::current().userDefaults();
    const long long count = store.integerValue(StoreKey::kWatchCount);
    return std::clamp<long long>(count, 0, static_cast<long long>(store.all().size()));
}

} // namespace

bool RecordStore::storeSignInReply(const kit::Json& reply, const std::optional<std::string>& typedPassword) {
    if (std::string problem = problemOf(reply); !problem.empty()) {
        std::cerr << "RecordStore: sign-in reply not stored: " << problem << "\n";
        return false;
    }
    const kit::Json& obj = reply["obj"];
    const kit::Json watches =
        obj.contains("userWatchs") && obj["userWatchs"].is_array() ? obj["userWatchs"] : kit::Json::array();

    // The password lives in its own store; it goes first, so that a stored user always has it.
    if (typedPassword)
        FuncPublic::SaveDefaultInfo(*typedPassword, StoreKey::kPassword);
    // The records go in one write: a write per watch rewrites the whole store each time.
    std::vector<std::pair<std::string, kit::Json>> records;
    records.reserve(watches.size() + 3);
    records.emplace_back(StoreKey::kUser, FuncPublic::flattenedRecord(obj["user"]));
    if (!watches.empty())
        records.emplace_back(StoreKey::kCurrentWatch, FuncPublic::flattenedRecord(watches[0]));
    for (std::size_t i = 0; i < watches.size(); ++i)
        records.emplace_back(StoreKey::copyUserWatchs(static_cast<int>(i)),
                             FuncPublic::flattenedRecord(watches[i]));
    records.emplace_back(StoreKey::kWatchCount, std::to_string(watches.size()));
    kit::Runtime::current().userDefaults().setValues(std::move(records));
    post("SetService");
    return true;
}

std::vector<kit::Json> RecordStore::storedWatches() {
    std::vector<kit::Json> watches;
    const long long count = storedWatchCount();
    for (long long i = 0; i < count; ++i)
        watches.push_back(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(static_cast<int>(i))));
    return watches;
}

void RecordStore::removeUserAndWatches() {
    // Every copy, not only those below the count: an earlier sign-in with more watches left its extra
    // copies behind.
    std::vector<std::string> copies;
    for (const auto& [key, value] : kit::Runtime::current().userDefaults().all().items())
        if (isWatchCopyKey(key))
            copies.push_back(key);
    for (const std::string& key : copies)
        FuncPublic::SaveDefaultInfo(nullptr, key);
    for (const char* key : {StoreKey::kCurrentWatch, StoreKey::kUser, StoreKey::kWatchCount})
        FuncPublic::SaveDefaultInfo(nullptr, key);
}

void RecordStore::signOut() {
    const std::string badyicon =
        FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badyicon");
    if (!badyicon.empty())
        platform::WebImageCache::shared().removeImage(FuncPublic::GetNewPhotoUrl(badyicon));
    removeUserAndWatches();
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kPassword);
    post("GotoRoot");
    post("CancelService");
}
