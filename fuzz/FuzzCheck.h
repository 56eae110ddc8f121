#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

// A property the fuzzed code must keep; a broken one ends the run as a crash, with the reason.
inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzzing: broken: %s\n", property);
        std::abort();
    }
}

} // namespace fuzzing
