#pragma once

#include <nlohmann/json.hpp>

namespace kit {

// Property-list values and JSON replies. Ordered, so that a dictionary keeps the order it was built in.
using Json = nlohmann::ordered_json;

} // namespace kit
