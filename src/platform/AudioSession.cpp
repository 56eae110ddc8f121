/*
 * Keeps the audio session's category, active flag and microphone permission, and records each
 * category change as a system event.
 */
#include "platform/AudioSession.h"

#include "kit/Runtime.h"
#include "kit/SystemEvents.h"

namespace platform {

AudioSession& AudioSession::shared() {
    return kit::Runtime::current().singleton<AudioSession>();
}

void AudioSession::setCategory(Category category) {
    m_category = category;
    switch (category) {
    case Category::Playback:
        kit::SystemEvents::record("audio category playback");
        break;
    case Category::PlayAndRecord:
        kit::SystemEvents::record("audio category play-and-record");
        break;
    case Category::SoloAmbient:
        kit::SystemEvents::record("audio category solo-ambient");
        break;
    }
}

void AudioSession::requestRecordPermission(const std::function<void(bool granted)>& answer) {
    // Only an undetermined permission turns into granted. A denied one stays denied, and the
    // answer is given before this returns.
    if (m_permission == RecordPermission::Undetermined)
        m_permission = RecordPermission::Granted;
    answer(m_permission == RecordPermission::Granted);
}

} // namespace platform
