#include "platform/AmrCodec.h"

#include "kit/ReadWholeFile.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <unistd.h>

extern "C" {
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
}

namespace platform {

namespace {

// Bytes of a stored frame, its header byte included, by the frame type in that byte, as the AMR file
// format sizes them: the eight speech modes, the AMR comfort noise (8), the comfort noise of GSM-EFR,
// TDMA-EFR and PDC-EFR (9-11), which the decoder reads too, three reserved types and "no data" (15),
// which carry no bits.
constexpr std::array<std::size_t, 16> kStoredFrameSize{13, 14, 16, 18, 20, 21, 27, 32,
                                                       6,  7,  6,  6,  1,  1,  1,  1};
constexpr std::size_t kLargestStoredFrame = 32;

void setError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

struct EncoderExit {
    void operator()(void* state) const { Encoder_Interface_exit(state); }
};
struct DecoderExit {
    void operator()(void* state) const { Decoder_Interface_exit(state); }
};

} // namespace

std::optional<std::string> AmrCodec::encode(const PcmAudio& audio, std::string* error) {
    if (audio.sampleRate != PcmAudio::kVoiceSampleRate) {
        setError(error, "AMR-NB takes 8000 Hz audio, not " + std::to_string(audio.sampleRate) + " Hz");
        return std::nullopt;
    }
    std::unique_ptr<void, EncoderExit> encoder(Encoder_Interface_init(0));
    const std::size_t frames = (audio.samples.size() + kFrameSamples - 1) / kFrameSamples;
    std::string bytes(kMagic);
    bytes.reserve(kMagic.size() + frames * kFrameBytes);
    std::array<short, kFrameSamples> frame{};
    std::array<unsigned char, 64> encoded{};
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t start = i * kFrameSamples;
        const std::size_t count = std::min<std::size_t>(kFrameSamples, audio.samples.size() - start);
        frame.fill(0);
        std::copy_n(audio.samples.begin() + static_cast<std::ptrdiff_t>(start), count, frame.begin());
        const int size = Encoder_Interface_Encode(encoder.get(), MR122, frame.data(), encoded.data(), 0);
        if (size <= 0) {
            setError(error, "the AMR encoder refused frame " + std::to_string(i));
            return std::nullopt;
        }
        bytes.append(reinterpret_cast<const char*>(encoded.data()), static_cast<std::size_t>(size));
    }
    return bytes;
}

std::optional<PcmAudio> AmrCodec::decode(std::string_view bytes, std::string* error) {
    if (!hasMagic(bytes)) {
        setError(error, "not an AMR file (no \"#!AMR\" header)");
        return std::nullopt;
    }
    std::unique_ptr<void, DecoderExit> decoder(Decoder_Interface_init());
    PcmAudio audio;
    std::array<short, kFrameSamples> frame{};
    // Each frame is handed over in a zero-filled buffer of the largest size: whatever the decoder reads
    // of a frame lies in memory it owns.
    std::array<unsigned char, kLargestStoredFrame> stored{};
    std::size_t position = kMagic.size();
    // One-byte "no data" frames each decode to a whole frame of samples: without the cap a small file
    // would decode to hundreds of megabytes.
    while (position < bytes.size() && audio.samples.size() < kLongestFrames * kFrameSamples) {
        const auto header = static_cast<unsigned char>(bytes[position]);
        const std::size_t size = kStoredFrameSize[(header >> 3) & 0x0f];
        // A cut-off last frame is dropped.
        if (position + size > bytes.size())
            break;
        stored.fill(0);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), size, stored.begin());
        Decoder_Interface_Decode(decoder.get(), stored.data(), frame.data(), 0);
        audio.samples.insert(audio.samples.end(), frame.begin(), frame.end());
        position += size;
    }
    return audio;
}

bool AmrCodec::isAmrFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string start(kMagic.size(), '\0');
    return file.read(start.data(), static_cast<std::streamsize>(start.size())) && hasMagic(start);
}

bool AmrCodec::encodeFile(const std::filesystem::path& wav, const std::filesystem::path& amr,
                          std::string* error) {
    const auto audio = WavFile::read(wav, error);
    if (!audio)
        return false;
    const auto bytes = encode(*audio, error);
    if (!bytes)
        return false;
    const int fd = ::open(amr.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, "cannot create " + amr.string() + " (it may exist already)");
        return false;
    }
    const bool written = ::write(fd, bytes->data(), bytes->size()) == static_cast<ssize_t>(bytes->size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        setError(error, "cannot write " + amr.string());
        std::filesystem::remove(amr);
        return false;
    }
    return true;
}

bool AmrCodec::decodeFile(const std::filesystem::path& amr, const std::filesystem::path& wav,
                          std::string* error) {
    const auto bytes = kit::readWholeFile(amr);
    if (!bytes) {
        setError(error, "cannot read " + amr.string());
        return false;
    }
    const auto audio = decode(*bytes, error);
    return audio && WavFile::writeReplacing(wav, *audio, error);
}

} // namespace platform
