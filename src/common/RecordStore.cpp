#include "common/RecordStore.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>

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

} // namespace

bool RecordStore::storeSignInReply(const kit::Json& reply, const std::optional<std::string>& typedPassword) {
    if (std::string problem = problemOf(reply); !problem.empty()) {
        std::cerr << "RecordStore: sign-in reply not stored: " << problem << "\n";
        return false;
    }
    const kit::Json& obj = reply["obj"];
    const kit::Json watches =
        obj.contains("userWatchs") && obj["userWatchs"].is_array() ? obj["userWatchs"] : kit::Json::array();

    FuncPublic::SaveDictionary(obj["user"], StoreKey::kUser);
    if (typedPassword)
        FuncPublic::SaveDefaultInfo(*typedPassword, StoreKey::kPassword);
    if (!watches.empty())
        FuncPublic::SaveDictionary(watches[0], StoreKey::kCurrentWatch);
    for (std::size_t i = 0; i < watches.size(); ++i)
        FuncPublic::SaveDictionary(watches[i], StoreKey::copyUserWatchs(static_cast<int>(i)));
    FuncPublic::SaveDefaultInfo(std::to_string(watches.size()), StoreKey::kWatchCount);
    post("SetService");
    return true;
}

std::vector<kit::Json> RecordStore::storedWatches() {
    std::vector<kit::Json> watches;
    const long long count = kit::Runtime::current().userDefaults().integerValue(StoreKey::kWatchCount);
    for (long long i = 0; i < count; ++i)
        watches.push_back(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(static_cast<int>(i))));
    return watches;
}

void RecordStore::signOut(const std::function<void(const std::string& badyicon)>& dropHeadImage) {
    // Every copy, not only those below the count: an earlier sign-in with more watches left its extra
    // copies behind.
    std::vector<std::string> copies;
    for (const auto& [key, value] : kit::Runtime::current().userDefaults().all().items())
        if (isWatchCopyKey(key))
            copies.push_back(key);
    for (const std::string& key : copies)
        FuncPublic::SaveDefaultInfo(nullptr, key);

    dropHeadImage(FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badyicon"));

    for (const char* key :
         {StoreKey::kCurrentWatch, StoreKey::kUser, StoreKey::kWatchCount, StoreKey::kPassword})
        FuncPublic::SaveDefaultInfo(nullptr, key);
    post("GotoRoot");
    post("CancelService");
}
