#pragma once

#include "FuzzInput.h"
#include "kit/PngCodec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fuzzing {

// What every image decoder promises of any bytes: decoded pixels or a reason, never harm; no image over
// the pixel limit; as many bytes as the size says.
inline void checkDecoded(const std::optional<kit::RgbaPixels>& pixels, const std::string& error) {
    if (!pixels) {
        check(!error.empty(), "a refused image says why");
        return;
    }
    check(kit::RgbaPixels::fitsLimit(static_cast<std::uint64_t>(pixels->width),
                                     static_cast<std::uint64_t>(pixels->height)),
          "no image over the pixel limit is decoded");
    check(pixels->bytes.size() == static_cast<std::size_t>(pixels->width) * pixels->height * 4,
          "four bytes for every pixel");
}

} // namespace fuzzing
