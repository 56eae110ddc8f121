#pragma once

#include <cstdint>
#include <sys/resource.h>

namespace support {

// The most memory the test process has held at once so far, in bytes. What a step adds to it bounds
// what the step took, whatever it freed afterwards.
inline std::uint64_t peakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

} // namespace support
