#pragma once

#include "platform/WavFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// AMR-NB through opencore-amrnb: the storage format ("#!AMR\n" then frames) at 12.2 kbit/s, 32 bytes per
// 20 ms frame, from and to 8 kHz mono audio.
class AmrCodec {
public:
    static constexpr std::string_view kMagic = "#!AMR\n";
    static constexpr int kFrameSamples = 160;
    static constexpr int kFrameBytes = 32;
    // A voice message lasts at most this long: decoding stops there, whatever the file holds.
    static constexpr int kLongestSeconds = 60;
    static constexpr std::size_t kLongestFrames =
        static_cast<std::size_t>(kLongestSeconds) * PcmAudio::kVoiceSampleRate / kFrameSamples;

    // The audio must be at 8 kHz; the last frame is filled with silence.
    static std::optional<std::string> encode(const PcmAudio& audio, std::string* error = nullptr);
    // Every whole frame of the bytes up to kLongestFrames; nullopt when they do not start with kMagic.
    static std::optional<PcmAudio> decode(std::string_view bytes, std::string* error = nullptr);
    static bool hasMagic(std::string_view bytes) { return bytes.starts_with(kMagic); }
    // Whether the file starts with kMagic.
    static bool isAmrFile(const std::filesystem::path& path);

    // WAV → AMR into a new file: an existing file at `amr` is never overwritten.
    static bool encodeFile(const std::filesystem::path& wav, const std::filesystem::path& amr,
                           std::string* error = nullptr);
    // AMR → WAV, the WAV written under a temporary name and renamed into place.
    static bool decodeFile(const std::filesystem::path& amr, const std::filesystem::path& wav,
                           std::string* error = nullptr);
};

} // namespace platform
