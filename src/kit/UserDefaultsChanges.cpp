#include "kit/UserDefaultsChanges.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace kit {

UserDefaultsChanges& UserDefaultsChanges::set(std::string key, Json value) {
    m_changes.emplace_back(std::move(key), std::move(value));
    return *this;
}

UserDefaultsChanges& UserDefaultsChanges::remove(std::string key) {
    return set(std::move(key), nullptr);
}

std::optional<Json> UserDefaultsChanges::appliedTo(const Json& values) const {
    struct Entry {
        const std::string* key;
        // Null once removed: the entry keeps its place until the end, so that no removal moves the
        // entries after it.
        const Json* value;
    };
    std::vector<Entry> entries;
    entries.reserve(values.size() + m_changes.size());
    std::unordered_map<std::string_view, std::size_t> positions;
    positions.reserve(values.size() + m_changes.size());
    for (const auto& [key, value] : values.get_ref<const Json::object_t&>()) {
        positions.emplace(key, entries.size());
        entries.push_back({&key, &value});
    }

    bool changed = false;
    for (const auto& [key, value] : m_changes) {
        const auto position = positions.find(key);
        if (value.is_null()) {
            if (position == positions.end())
                continue;
            entries[position->second].value = nullptr;
            positions.erase(position);
        } else if (position != positions.end()) {
            entries[position->second].value = &value;
        } else {
            positions.emplace(key, entries.size());
            entries.push_back({&key, &value});
        }
        changed = true;
    }
    if (!changed)
        return std::nullopt;

    // The kept keys are distinct: they go straight into the ordered map's vector, which skips its key
    // search, with room made beforehand, as a moved entry is copied (its key is const).
    Json result = Json::object();
    std::vector<std::pair<const std::string, Json>>& kept = result.get_ref<Json::object_t&>();
    kept.reserve(positions.size());
    for (const Entry& entry : entries)
        if (entry.value)
            kept.emplace_back(*entry.key, *entry.value);
    return result;
}

} // namespace kit
