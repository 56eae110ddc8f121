#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Voice audio as the chat records and plays it: 16-bit mono samples at a sample rate.
struct PcmAudio {
    static constexpr int kVoiceSampleRate = 8000;

    std::vector<std::int16_t> samples;
    int sampleRate = kVoiceSampleRate;

    double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// WAV files through libsndfile.
class WavFile {
public:
    // Voice audio is refused outside these rates: resampling 1 Hz to 8 kHz would multiply a file by 8000.
    static constexpr int kLowestSampleRate = 8000;
    static constexpr int kHighestSampleRate = 48000;
    // Longer files are refused (ten minutes: a loop for the microphone, far longer than a voice message).
    static constexpr int kLongestSeconds = 600;

    // The file's audio mixed down to mono; nullopt (and the reason in `error`) when it is not a sound file,
    // its rate lies outside kLowestSampleRate to kHighestSampleRate or it lasts over kLongestSeconds.
    static std::optional<PcmAudio> read(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes 16-bit mono WAV to the descriptor of a file opened for writing (it is closed).
    static bool writeTo(int fd, const PcmAudio& audio, std::string* error = nullptr);
    // Writes the file under a temporary name beside `path` and renames it into place, so that no reader
    // ever sees half a file.
    static bool writeReplacing(const std::filesystem::path& path, const PcmAudio& audio,
                               std::string* error = nullptr);
    // The duration in seconds of the sound file, or nullopt when it is none.
    static std::optional<double> duration(const std::filesystem::path& path);
};

} // namespace platform
