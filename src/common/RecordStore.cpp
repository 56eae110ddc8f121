#include "common/RecordStore.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "platform/WebImageCache.h"

#include <algorithm>
#include <cctype>
#include <charconv>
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

constexpr std::string_view kCopyPrefix = "copy_userWatchs";

// "copy_userWatchs" followed by digits only.
bool isWatchCopyKey(std::string_view key) {
    if (!key.starts_with(kCopyPrefix) || key.size() == kCopyPrefix.size())
        return false;
    return std::all_of(key.begin() + kCopyPrefix.size(), key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The index a copy key is written for ("copy_userWatchs12" → 12; "copy_userWatchs012" is no copy key
// of any index), or nullopt.
std::optional<long long> watchCopyIndex(std::string_view key) {
    if (!isWatchCopyKey(key))
        return std::nullopt;
    const std::string_view digits = key.substr(kCopyPrefix.size());
    long long index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    return index;
}

// "watchCount" as readers take it, but never more than the store can hold: a damaged count ("1e300")
// must not send a reader through billions of absent records.
long long storedWatchCount() {
    const kit::UserDefaults& store = kit::Runtime::current().userDefaults();
    const long long count = store.integerValue(StoreKey::kWatchCount);
    return std::clamp<long long>(count, 0, static_cast<long long>(store.all().size()));
}

} // namespace

std::string RecordStore::userField(const std::string& key) {
    return FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kUser), key);
}

bool RecordStore::storeSignInReply(const kit::Json& reply, const std::optional<std::string>& typedPassword) {
    if (std::string problem = problemOf(reply); !problem.empty()) {
        kit::log("RecordStore: sign-in reply not stored: " + problem);
        return false;
    }
    const kit::Json& obj = reply["obj"];
    const std::vector<kit::Json> watches = obj.contains("userWatchs") && obj["userWatchs"].is_array()
                                               ? obj["userWatchs"].get<std::vector<kit::Json>>()
                                               : std::vector<kit::Json>();

    // The password lives in its own store; it goes first, so that a stored user always has it.
    if (typedPassword)
        FuncPublic::SaveDefaultInfo(*typedPassword, StoreKey::kPassword);
    storeWatchList(watches,
                   kit::UserDefaultsChanges().set(StoreKey::kUser, FuncPublic::flattenedRecord(obj["user"])));
    post("SetService");
    return true;
}

void RecordStore::storeWatchList(const std::vector<kit::Json>& watches, kit::UserDefaultsChanges changes) {
    if (!watches.empty())
        changes.set(StoreKey::kCurrentWatch, FuncPublic::flattenedRecord(watches.front()));
    for (std::size_t i = 0; i < watches.size(); ++i)
        changes.set(StoreKey::copyUserWatchs(static_cast<int>(i)), FuncPublic::flattenedRecord(watches[i]));
    changes.set(StoreKey::kWatchCount, std::to_string(watches.size()));
    kit::Runtime::current().userDefaults().apply(changes);
}

std::vector<kit::Json> RecordStore::storedWatches() {
    // One pass over the store: looking each copy up by its key would scan the ordered store once per
    // watch.
    std::vector<kit::Json> watches(static_cast<std::size_t>(storedWatchCount()));
    for (const auto& [key, value] : kit::Runtime::current().userDefaults().all().items()) {
        const auto index = watchCopyIndex(key);
        if (index && *index < static_cast<long long>(watches.size()))
            watches[static_cast<std::size_t>(*index)] = value;
    }
    return watches;
}

void RecordStore::removeUserAndWatches() {
    kit::UserDefaults& store = kit::Runtime::current().userDefaults();
    kit::UserDefaultsChanges changes;
    // Every copy, not only those below the count: an earlier sign-in with more watches left its extra
    // copies behind.
    for (const auto& [key, value] : store.all().items())
        if (isWatchCopyKey(key))
            changes.remove(key);
    for (const char* key : {StoreKey::kCurrentWatch, StoreKey::kUser, StoreKey::kWatchCount})
        changes.remove(key);
    store.apply(changes);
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
