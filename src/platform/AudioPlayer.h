#pragma once

#include "kit/Timer.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Plays WAV files on a headless output: a sound "plays" for the file's duration as a run-loop timer.
// What it plays, how it ends and its stopping are reported as system events. One sound at a time.
class AudioPlayer {
public:
    // Whether the sound played to its end.
    using Completion = std::function<void(bool finished)>;

    // Stops what plays (without its completion) and plays the file; false when the file is no sound
    // file (nothing plays then and the completion is not called).
    bool play(const std::filesystem::path& wav, Completion completion);
    // Stops without calling the completion.
    void stop();
    bool isPlaying() const { return m_end.isActive(); }
    const std::filesystem::path& file() const { return m_file; }

private:
    void finished();

    std::filesystem::path m_file;
    Completion m_completion;
    kit::Timer m_end;
};

} // namespace platform
