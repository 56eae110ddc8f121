#pragma once

#include "kit/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Reads JSON text that comes from outside the program (server replies, pushes, stored files, settings).
// Nesting is limited, so hostile text cannot exhaust the stack of code that walks the value, and objects
// are built in time proportional to their size, whatever the number of keys. A repeated key keeps its
// first place and its last value.
class JsonReader {
public:
    static constexpr std::size_t kMaxDepth = 128;

    // The value, or nothing when the text is not JSON or nests deeper than `maxDepth`. `problem`, when
    // given, is told why in words that never quote the text (it may hold secrets).
    static std::optional<Json> parse(std::string_view text, std::string* problem = nullptr,
                                     std::size_t maxDepth = kMaxDepth);
};

} // namespace kit
