#pragma once

#include "kit/Json.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace kit {

// Sets many entries of one JSON object in time proportional to their number. The ordered object finds a
// key by scanning every key before it, which makes filling a large object quadratic; this keeps an index
// of the keys beside it. The object must outlive this and must not be changed behind its back.
class IndexedJsonObject {
public:
    // `object` must be a JSON object; its present keys are indexed.
    explicit IndexedJsonObject(Json& object);

    // Replaces the value of a present key in its place, or appends the entry. Returns the stored value.
    Json& set(std::string key, Json value);

private:
    Json::object_t& m_object;
    std::unordered_map<std::string, std::size_t> m_positions;
};

} // namespace kit
