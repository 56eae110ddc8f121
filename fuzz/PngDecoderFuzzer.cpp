// A PNG as a head image from the server or a picture from the disk cache arrives.
#include "ImageDecoders.h"
#include "kit/PngCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pixels = kit::PngCodec::decode({data, size}, error);
    fuzzing::checkDecoded(pixels, error);
    return 0;
}
