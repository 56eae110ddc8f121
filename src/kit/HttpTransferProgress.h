#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace kit {

// How far a transfer has come, in bytes of the whole body: for a download that continues a file, the
// bytes it already held count as received and as expected.
struct HttpTransferProgress {
    std::int64_t received = 0;
    // Unknown when the reply announced no size.
    std::optional<std::int64_t> expected;

    // received / expected; NaN when the size is unknown.
    double fraction() const {
        if (!expected || *expected <= 0)
            return std::numeric_limits<double>::quiet_NaN();
        return static_cast<double>(received) / static_cast<double>(*expected);
    }
};

} // namespace kit
