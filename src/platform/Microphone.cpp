/*
 * Keeps what the microphone hears as one loop of 8 kHz samples and hands out any stretch of it by
 * offset. hearFile reads a WAV and resamples it with toVoiceRate, and only then replaces the path
 * and the loop, so a failed read keeps the old source. hearSilence empties both, after which
 * samples gives zeros.
 */
#include "platform/Microphone.h"

#include "kit/Runtime.h"

namespace platform {

namespace {

// Linear interpolation to 8 kHz, for source files recorded at other rates.
std::vector<std::int16_t> toVoiceRate(const PcmAudio& audio) {
    // The empty check also keeps samples.size() - 1 below from wrapping round.
    if (audio.sampleRate == PcmAudio::kVoiceSampleRate || audio.samples.empty())
        return audio.samples;
    // At 16000 Hz the step is 2, so it takes samples 0, 2, 4 and so on; at 11025 Hz it is about
    // 1.38, and each output blends two neighbours.
    const double step = static_cast<double>(audio.sampleRate) / PcmAudio::kVoiceSampleRate;
    std::vector<std::int16_t> resampled;
    for (double position = 0; position < static_cast<double>(audio.samples.size() - 1); position += step) {
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        resampled.push_back(static_cast<std::int16_t>(audio.samples[index] * (1 - fraction) +
                                                      audio.samples[index + 1] * fraction));
    }
    return resampled;
}

} // namespace

Microphone& Microphone::shared() {
    return kit::Runtime::current().singleton<Microphone>();
}

void Microphone::hearSilence() {
    m_file.clear();
    m_loop.clear();
}

bool Microphone::hearFile(const std::filesystem::path& path, std::string* error) {
    const auto audio = WavFile::read(path, error);
    if (!audio)
        return false;
    m_file = path;
    m_loop = toVoiceRate(*audio);
    return true;
}

std::string Microphone::sourceName() const {
    return m_loop.empty() ? "silence" : m_file.string();
}

std::vector<std::int16_t> Microphone::samples(std::int64_t offset, std::int64_t count) const {
    std::vector<std::int16_t> heard(static_cast<std::size_t>(count > 0 ? count : 0), 0);
    if (m_loop.empty())
        return heard;
    const auto length = static_cast<std::int64_t>(m_loop.size());
    for (std::int64_t i = 0; i < count; ++i)
        heard[static_cast<std::size_t>(i)] = m_loop[static_cast<std::size_t>((offset + i) % length)];
    return heard;
}

} // namespace platform
