#pragma once

#include "platform/AmrCodec.h"
#include "platform/AudioPlayer.h"
#include "platform/AudioRecorder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The voice recording and playback manager: records WAV into the chat buffer folder and hands over AMR,
// plays AMR files through a WAV copy beside them, one at a time, and switches the proximity sensor.
// One per runtime (shared()).
class RecordingManager {
public:
    // Error codes.
    static constexpr int kEmptyName = -1;
    static constexpr int kTooShort = -100;
    static constexpr int kConversionFailed = -101;
    static constexpr int kAlreadyRecording = -102;
    static constexpr int kNotRecording = -103;
    // Shorter recordings are refused.
    static constexpr double kMinimumLength = 1.0;
    // A recording keeps its first kMaximumLength seconds, as much as a voice file may hold.
    static constexpr double kMaximumLength = AmrCodec::kLongestSeconds;

    RecordingManager();

    // The AMR file and the whole seconds recorded, or the error.
    using StopCompletion =
        std::function<void(const std::filesystem::path& amr, unsigned seconds, std::optional<int> error)>;
    using PlayCompletion = std::function<void(std::optional<int> error)>;

    static RecordingManager& shared();
    // <home>/Library/appdata/chatbuffer
    static std::filesystem::path chatBufferFolder();

    // Records into <chat buffer>/<name>.wav (the folder is made when missing); the error code, or nothing
    // once recording runs.
    std::optional<int> startRecordingWithFileName(const std::string& name);
    // Stops, converts to <name>.amr beside the WAV and removes the WAV; a recording shorter than
    // kMinimumLength is removed and reported as kTooShort. The completion runs on the next turn of the
    // run loop.
    void stopRecordingWithCompletion(StopCompletion completion);
    // Stops and removes the recording; nothing is delivered.
    void cancelCurrentRecording();
    bool isRecording() const { return m_recorder.isRecording(); }
    // The recording's level of the last 0.1 s in dB.
    double averagePower() const { return m_recorder.averagePower(); }

    // Stops what plays (its completion is dropped) and plays the AMR file through <name>.wav beside it,
    // made when missing. The completion runs when the sound ends, or on the next turn with
    // kConversionFailed.
    void playVoiceWithPath(const std::filesystem::path& amr, PlayCompletion completion);
    void stopPlaying();
    bool isPlaying() const { return m_player.isPlaying(); }

    void enableProximitySensor();
    void disableProximitySensor();

private:
    AudioRecorder m_recorder;
    AudioPlayer m_player;
};

} // namespace platform
