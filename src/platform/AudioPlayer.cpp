/*
 * Plays a WAV file by scheduling a run-loop timer for its duration and calling the completion with
 * true when it fires. stop cancels the timer and drops the completion.
 */
#include "platform/AudioPlayer.h"

#include "kit/Runtime.h"
#include "kit/SystemEvents.h"
#include "platform/WavFile.h"

namespace platform {

bool AudioPlayer::play(const std::filesystem::path& wav, Completion completion) {
    // Stopping first drops the previous completion, so only the new sound's completion can run.
    stop();
    const auto duration = WavFile::duration(wav);
    if (!duration)
        return false;
    m_file = wav;
    m_completion = std::move(completion);
    kit::SystemEvents::record("playing " + wav.string());
    m_end = kit::Runtime::current().loop().schedule(kit::Seconds(*duration), [this] { finished(); });
    return true;
}

void AudioPlayer::stop() {
    if (!isPlaying())
        return;
    m_end.cancel();
    m_completion = nullptr;
    kit::SystemEvents::record("playback stopped " + m_file.string());
}

void AudioPlayer::finished() {
    kit::SystemEvents::record("playback ended " + m_file.string());
    // The completion is taken out before it runs, so one it sets by calling play again is not
    // wiped afterwards.
    auto completion = std::exchange(m_completion, nullptr);
    if (completion)
        completion(true);
}

} // namespace platform
