// A JPEG as a photo from the server or a camera frame arrives.
#include "ImageDecoders.h"
#include "kit/JpegCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pixels = kit::JpegCodec::decode({data, size}, error);
    fuzzing::checkDecoded(pixels, error);
    return 0;
}
