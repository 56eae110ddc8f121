#pragma once

#include "kit/Clock.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Records what the microphone hears into a WAV file (8 kHz, mono, 16-bit). The recording lasts the run
// loop's clock time between record and stop, so it is exact under a manual clock. Starting, stopping
// and cancelling are reported as system events.
class AudioRecorder {
public:
    AudioRecorder() = default;
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Starts recording into a new file at `path` (its folder must exist). False, with the reason, when
    // recording already or when a file is there already: no file is ever overwritten.
    bool record(const std::filesystem::path& path, std::string* error = nullptr);
    bool isRecording() const { return m_fd >= 0; }
    const std::filesystem::path& path() const { return m_path; }
    // A recording keeps at most this many seconds (none by default): what is heard later is dropped.
    void setMaximumDuration(double seconds) { m_maximumDuration = seconds; }
    // Seconds since record, up to the maximum duration.
    double currentTime() const;
    // Writes the file; the recording's duration in seconds, or nullopt when nothing was recording or the
    // file could not be written (it is then removed).
    std::optional<double> stop(std::string* error = nullptr);
    // Stops and removes the file.
    void cancel();
    // The level of the last 0.1 s in decibels relative to full scale (−160 for silence).
    double averagePower() const;

private:
    int m_fd = -1;
    std::filesystem::path m_path;
    kit::TimePoint m_started;
    std::optional<double> m_maximumDuration;
};

} // namespace platform
