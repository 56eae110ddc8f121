/*
 * Records into a new file opened at record time, measuring the length by the runtime clock. stop
 * takes that many microphone samples from the start and writes them as WAV. averagePower reads the
 * last 0.1 s the same way. Destroying a recorder that is still recording cancels it and removes
 * the file.
 */
#include "platform/AudioRecorder.h"

#include "kit/Runtime.h"
#include "kit/SystemEvents.h"
#include "platform/Microphone.h"
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr double kSilence = -160;
constexpr double kMeteringWindow = 0.1;

std::int64_t samplesIn(double seconds) {
    // Rounds down: 1.25 s gives 10000 samples.
    return static_cast<std::int64_t>(std::floor(seconds * PcmAudio::kVoiceSampleRate));
}

} // namespace

AudioRecorder::~AudioRecorder() {
    if (isRecording())
        cancel();
}

bool AudioRecorder::record(const std::filesystem::path& path, std::string* error) {
    if (isRecording()) {
        if (error)
            *error = "already recording " + m_path.string();
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error)
            *error = "cannot create " + path.string() + " (it may exist already)";
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_started = kit::Runtime::current().clock().now();
    kit::SystemEvents::record("recording started " + path.string());
    return true;
}

double AudioRecorder::currentTime() const {
    if (!isRecording())
        return 0;
    const double elapsed =
        std::chrono::duration<double>(kit::Runtime::current().clock().now() - m_started).count();
    return m_maximumDuration ? std::min(elapsed, *m_maximumDuration) : elapsed;
}

std::optional<double> AudioRecorder::stop(std::string* error) {
    if (!isRecording())
        return std::nullopt;
    const double duration = currentTime();
    PcmAudio audio;
    audio.samples = Microphone::shared().samples(0, samplesIn(duration));
    // The descriptor is given up before writing, so the recorder no longer counts as recording
    // even when the write fails.
    const int fd = std::exchange(m_fd, -1);
    kit::SystemEvents::record("recording stopped " + m_path.string());
    if (!WavFile::writeTo(fd, audio, error)) {
        std::filesystem::remove(m_path);
        return std::nullopt;
    }
    return duration;
}

void AudioRecorder::cancel() {
    if (!isRecording())
        return;
    ::close(std::exchange(m_fd, -1));
    std::filesystem::remove(m_path);
    kit::SystemEvents::record("recording cancelled " + m_path.string());
}

double AudioRecorder::averagePower() const {
    if (!isRecording())
        return kSilence;
    const std::int64_t end = samplesIn(currentTime());
    // The window is 800 samples, shorter at the very start of a recording where it is clamped at
    // sample 0.
    const std::int64_t start = std::max<std::int64_t>(0, end - samplesIn(kMeteringWindow));
    const auto heard = Microphone::shared().samples(start, end - start);
    double sum = 0;
    for (const std::int16_t sample : heard)
        sum += static_cast<double>(sample) * sample;
    // Silence is returned directly because log10 of zero would be minus infinity.
    if (heard.empty() || sum == 0)
        return kSilence;
    const double rms = std::sqrt(sum / static_cast<double>(heard.size())) / 32768.0;
    // Example: samples all at 16384 give an RMS of 0.5 and about −6.02 dB; very quiet input is
    // held at −160.
    return std::max(kSilence, 20 * std::log10(rms));
}

} // namespace platform
