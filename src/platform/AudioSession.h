#pragma once

#include <functional>

namespace platform {

// The application's audio session: its category (where sound goes, whether the microphone is open), its
// active state and the user's answer to the microphone permission. Category changes are reported as
// system events. One per runtime (shared()).
class AudioSession {
public:
    enum class Category { SoloAmbient, Playback, PlayAndRecord };
    enum class RecordPermission { Undetermined, Denied, Granted };

    static AudioSession& shared();

    Category category() const { return m_category; }
    void setCategory(Category category);
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    RecordPermission recordPermission() const { return m_permission; }
    // The user's answer, as the settings (or the shell's `mic deny|allow`) give it.
    void setRecordPermission(RecordPermission permission) { m_permission = permission; }
    // Asks the user when not yet asked (the headless user allows) and answers at once.
    void requestRecordPermission(const std::function<void(bool granted)>& answer);

private:
    Category m_category = Category::SoloAmbient;
    bool m_active = false;
    RecordPermission m_permission = RecordPermission::Undetermined;
};

} // namespace platform
