// A map tile arrives from the tile server, or is read from the tile cache or an installed package.
#include "FuzzInput.h"
#include "platform/MapTileSource.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string refusal;
    const auto tile = platform::MapTileSource::decodeTile({data, size}, refusal);
    if (!tile) {
        fuzzing::check(!refusal.empty(), "a refused tile says why");
        return 0;
    }
    constexpr int kSide = platform::MapTileSource::kTilePixels;
    fuzzing::check(tile->pixelWidth() == kSide && tile->pixelHeight() == kSide,
                   "only 256-pixel tiles are taken");
    fuzzing::check(tile->rgba().size() == std::size_t(kSide) * kSide * 4, "four bytes for every pixel");
    return 0;
}
