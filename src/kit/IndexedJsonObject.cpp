#include "kit/IndexedJsonObject.h"

#include <utility>
#include <vector>

namespace kit {

namespace {
// The ordered object is a vector of pairs underneath: appending to it directly skips its key search.
std::vector<std::pair<const std::string, Json>>& entriesOf(Json::object_t& object) {
    return object;
}
} // namespace

IndexedJsonObject::IndexedJsonObject(Json& object) : m_object(object.get_ref<Json::object_t&>()) {
    auto& entries = entriesOf(m_object);
    m_positions.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_positions.emplace(entries[i].first, i);
}

Json& IndexedJsonObject::set(std::string key, Json value) {
    auto& entries = entriesOf(m_object);
    auto [position, isNew] = m_positions.try_emplace(key, entries.size());
    if (!isNew)
        return entries[position->second].second = std::move(value);
    entries.emplace_back(std::move(key), std::move(value));
    return entries.back().second;
}

} // namespace kit
