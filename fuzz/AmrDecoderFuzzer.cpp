// A voice file as the chat downloads and plays it. Any bytes decode or are refused without harm; no file
// decodes to more than a voice message's longest length, and every frame decodes whole.
#include "FuzzInput.h"
#include "platform/AmrCodec.h"

#include <cstddef>
#include <cstdint>

using platform::AmrCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    const auto bytes = fuzzing::textOf(data, size);
    const auto audio = AmrCodec::decode(bytes);
    check(audio.has_value() == AmrCodec::hasMagic(bytes), "only a file with the AMR header decodes");
    if (!audio)
        return 0;
    check(audio->samples.size() <= AmrCodec::kLongestFrames * AmrCodec::kFrameSamples,
          "no file decodes to more than the longest voice message");
    check(audio->samples.size() % AmrCodec::kFrameSamples == 0, "whole frames only");
    return 0;
}
