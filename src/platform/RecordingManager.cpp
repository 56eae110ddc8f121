/*
 * Runs voice recording and playback over one AudioRecorder and one AudioPlayer. Starting writes a
 * WAV into the chat buffer folder. Stopping checks the length, encodes the WAV to AMR beside it,
 * deletes the WAV and posts the outcome to the run loop. Playback decodes the AMR to a sibling
 * WAV, reusing it when present, and plays that. Results are optional error codes, with nullopt for
 * success.
 */
#include "platform/RecordingManager.h"

#include "kit/Log.h"
#include "kit/Runtime.h"
#include "platform/AmrCodec.h"
#include "platform/ProximitySensor.h"

#include <cmath>

namespace platform {

RecordingManager& RecordingManager::shared() {
    return kit::Runtime::current().singleton<RecordingManager>();
}

RecordingManager::RecordingManager() {
    // The cap is set once here and applies to every recording.
    m_recorder.setMaximumDuration(kMaximumLength);
}

std::filesystem::path RecordingManager::chatBufferFolder() {
    return kit::Runtime::current().home() / "Library" / "appdata" / "chatbuffer";
}

std::optional<int> RecordingManager::startRecordingWithFileName(const std::string& name) {
    // Checked first, so a running recording's file is never switched.
    if (m_recorder.isRecording())
        return kAlreadyRecording;
    if (name.empty())
        return kEmptyName;
    std::error_code ignored;
    // A failure here is ignored; if the folder is missing, record() fails below and that failure
    // is what gets reported.
    std::filesystem::create_directories(chatBufferFolder(), ignored);
    std::string error;
    if (!m_recorder.record(chatBufferFolder() / (name + ".wav"), &error)) {
        kit::log("RecordingManager: " + error);
        // A recorder failure is reported with the same code as a recording already running.
        return kAlreadyRecording;
    }
    return std::nullopt;
}

void RecordingManager::stopRecordingWithCompletion(StopCompletion completion) {
    // The completion is captured by reference only while this function runs; the posted task
    // copies it. Every outcome, including immediate errors, therefore arrives on a later turn of
    // the loop.
    auto deliver = [&completion](std::filesystem::path amr, unsigned seconds, std::optional<int> error) {
        kit::Runtime::current().loop().post(
            [completion, amr = std::move(amr), seconds, error] { completion(amr, seconds, error); });
    };
    if (!m_recorder.isRecording())
        return deliver({}, 0, kNotRecording);
    // Checked before stop(): a short recording is cancelled rather than converted.
    if (m_recorder.currentTime() < kMinimumLength) {
        m_recorder.cancel();
        return deliver({}, 0, kTooShort);
    }
    // The WAV path is taken before stopping. The AMR path is the same with its extension swapped,
    // so chatbuffer/abc.wav becomes chatbuffer/abc.amr.
    const std::filesystem::path wav = m_recorder.path();
    std::string error;
    const auto duration = m_recorder.stop(&error);
    std::filesystem::path amr = wav;
    amr.replace_extension("amr");
    // A failed stop or a failed encode both remove the WAV and report kConversionFailed.
    if (!duration || !AmrCodec::encodeFile(wav, amr, &error)) {
        kit::log("RecordingManager: the recording could not be kept: " + error);
        std::filesystem::remove(wav);
        return deliver({}, 0, kConversionFailed);
    }
    std::filesystem::remove(wav);
    // Whole seconds, rounded down: 3.9 s is reported as 3.
    deliver(amr, static_cast<unsigned>(std::floor(*duration)), std::nullopt);
}

void RecordingManager::cancelCurrentRecording() {
    m_recorder.cancel();
}

void RecordingManager::playVoiceWithPath(const std::filesystem::path& amr, PlayCompletion completion) {
    m_player.stop();
    std::filesystem::path wav = amr;
    wav.replace_extension("wav");
    std::string error;
    // An existing WAV is played without decoding, so replaying a message skips the conversion; in
    // that case `error` stays empty.
    const bool ready = std::filesystem::exists(wav) || AmrCodec::decodeFile(amr, wav, &error);
    // The player's bool is ignored: when the sound ends, the completion always gets nullopt.
    if (!ready || !m_player.play(wav, [completion](bool) { completion(std::nullopt); })) {
        kit::log("RecordingManager: cannot play " + amr.string() + ": " + error);
        // Posted, so a failure never runs the completion before playVoiceWithPath returns.
        kit::Runtime::current().loop().post([completion] { completion(kConversionFailed); });
    }
}

void RecordingManager::stopPlaying() {
    m_player.stop();
}

void RecordingManager::enableProximitySensor() {
    ProximitySensor::shared().setMonitoringEnabled(true);
}

void RecordingManager::disableProximitySensor() {
    ProximitySensor::shared().setMonitoringEnabled(false);
}

} // namespace platform
