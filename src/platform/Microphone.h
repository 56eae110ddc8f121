#pragma once

#include "platform/WavFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// What the headless microphone hears: silence, or a WAV file played in a loop from the moment a
// recording starts, at 8 kHz mono. One per runtime (shared()).
class Microphone {
public:
    static Microphone& shared();

    void hearSilence();
    // False (and the reason in `error`) when the file is not a sound file; the source stays as it was.
    bool hearFile(const std::filesystem::path& path, std::string* error = nullptr);
    // "silence" or the file's path.
    std::string sourceName() const;

    // `count` samples heard from `offset` samples after a recording started.
    std::vector<std::int16_t> samples(std::int64_t offset, std::int64_t count) const;

private:
    std::filesystem::path m_file;
    // The file's audio at 8 kHz; empty for silence.
    std::vector<std::int16_t> m_loop;
};

} // namespace platform
