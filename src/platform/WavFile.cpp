/*
 * Reads, writes and measures WAV files with libsndfile. read() checks the header's rate and
 * length, then reads interleaved frames in blocks and averages each frame's channels into one
 * 16-bit sample. writeTo() writes mono 16-bit PCM to an open descriptor, which writeReplacing()
 * gets from a temporary file beside the target and then renames into place.
 */
#include "platform/WavFile.h"

#include <fcntl.h>
#include <memory>
#include <sndfile.h>
#include <unistd.h>

namespace platform {

namespace {

void setError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

} // namespace

std::optional<PcmAudio> WavFile::read(const std::filesystem::path& path, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // With a null handle libsndfile reports why the last open failed.
        setError(error, path.string() + ": " + sf_strerror(nullptr));
        return std::nullopt;
    }
    // Closes the file on every return below.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> closer(file, &sf_close);
    if (info.samplerate < kLowestSampleRate || info.samplerate > kHighestSampleRate) {
        setError(error, path.string() + ": a sample rate of " + std::to_string(info.samplerate) +
                            " Hz is outside " + std::to_string(kLowestSampleRate) + " to " +
                            std::to_string(kHighestSampleRate) + " Hz");
        return std::nullopt;
    }
    // Computed in sf_count_t; at the highest rate this is 600 * 48000 = 28,800,000 frames.
    const sf_count_t longest = static_cast<sf_count_t>(kLongestSeconds) * info.samplerate;
    // Zero or fewer channels would size the block to nothing and divide by zero in the mixdown.
    if (info.channels <= 0 || info.frames > longest) {
        setError(error, path.string() + ": longer than " + std::to_string(kLongestSeconds) + " s");
        return std::nullopt;
    }
    // Read in blocks: the header's frame count is a claim, and memory follows only what is really there.
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<short> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    PcmAudio audio;
    audio.sampleRate = info.samplerate;
    // sf_readf_short counts frames, not samples; the loop ends when it returns zero.
    for (sf_count_t read; (read = sf_readf_short(file, block.data(), kBlockFrames)) > 0;) {
        // Each frame becomes one sample, so the sample count is the frame count checked against
        // the limit.
        if (static_cast<sf_count_t>(audio.samples.size()) + read > longest) {
            setError(error, path.string() + ": longer than " + std::to_string(kLongestSeconds) + " s");
            return std::nullopt;
        }
        for (sf_count_t frame = 0; frame < read; ++frame) {
            int sum = 0;
            for (int channel = 0; channel < info.channels; ++channel)
                sum += block[static_cast<std::size_t>(frame * info.channels + channel)];
            // Example: a stereo frame of 1000 and -3000 sums to -2000 and becomes -1000; division
            // truncates towards zero.
            audio.samples.push_back(static_cast<std::int16_t>(sum / info.channels));
        }
    }
    return audio;
}

bool WavFile::writeTo(int fd, const PcmAudio& audio, std::string* error) {
    SF_INFO info{};
    info.samplerate = audio.sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // SF_TRUE lets sf_close close the descriptor, so together with the close on failure the
    // descriptor is closed on every path.
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!file) {
        setError(error, std::string("cannot write WAV: ") + sf_strerror(nullptr));
        ::close(fd);
        return false;
    }
    const auto count = static_cast<sf_count_t>(audio.samples.size());
    const bool complete = sf_write_short(file, audio.samples.data(), count) == count;
    if (!complete)
        setError(error, std::string("cannot write WAV: ") + sf_strerror(file));
    // A failing close can still lose buffered data, so it counts as a failure too.
    return sf_close(file) == 0 && complete;
}

bool WavFile::writeReplacing(const std::filesystem::path& path, const PcmAudio& audio, std::string* error) {
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp replaces the six Xs in place and creates the file, so the name is unique beside the
    // target.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        setError(error, "cannot create a file beside " + path.string());
        return false;
    }
    std::error_code renamed;
    if (writeTo(fd, audio, error))
        std::filesystem::rename(temporary, path, renamed);
    else
        renamed = std::make_error_code(std::errc::io_error);
    // Whether writing or renaming failed, the temporary file is removed and the target stays as it
    // was.
    if (renamed) {
        std::filesystem::remove(temporary);
        return false;
    }
    return true;
}

std::optional<double> WavFile::duration(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    sf_close(file);
    // Example: 16000 frames at 8000 Hz give 2.0 s; a rate of zero gives 0 rather than a division
    // by zero.
    return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : 0;
}

} // namespace platform
