#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzing {

// The input as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property the fuzzed code must keep; a broken one ends the run as a crash, with the reason.
inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzzing: broken: %s\n", property);
        std::abort();
    }
}

} // namespace fuzzing
