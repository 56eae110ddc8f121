// A sound file as the microphone takes it in and the recorder converts it. Any bytes are read or refused
// without harm, and what is read lies within the rates and the length the reader promises.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "platform/WavFile.h"

#include <cstddef>
#include <cstdint>

using platform::WavFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    static const fuzzing::ScratchFolder folder;
    const auto audio = WavFile::read(folder.fileWith("sound.wav", data, size));
    if (!audio)
        return 0;
    check(audio->sampleRate >= WavFile::kLowestSampleRate && audio->sampleRate <= WavFile::kHighestSampleRate,
          "the rate is within the voice rates");
    check(audio->duration() <= WavFile::kLongestSeconds, "no file reads longer than the longest");
    return 0;
}
