#pragma once

#include <filesystem>
#include <string>

namespace support {

// Counts the writes of one file from now on, as the kernel reports them (inotify on its folder, which
// must exist): a file replaced by a rename counts once, and so does one written in place and closed.
class FileWriteCounter {
public:
    explicit FileWriteCounter(const std::filesystem::path& file);
    ~FileWriteCounter();
    FileWriteCounter(const FileWriteCounter&) = delete;
    FileWriteCounter& operator=(const FileWriteCounter&) = delete;

    // The writes since construction. Throws when the kernel dropped events (more than its queue holds).
    int writes();

private:
    int m_descriptor;
    std::string m_name;
    int m_writes = 0;
};

} // namespace support
