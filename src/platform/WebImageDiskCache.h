#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Downloaded image files by address in one folder. A file is named by the SHA-256 of its address, so
// no address text reaches the file system. The files it names so are its own; it reads, replaces and
// deletes nothing else, and nothing in a folder that is a link. Past a byte limit on disk, its oldest
// files go. One thread at a time.
class WebImageDiskCache {
public:
    static constexpr std::uintmax_t kDefaultByteLimit = 64 * 1024 * 1024;

    explicit WebImageDiskCache(std::filesystem::path folder, std::uintmax_t byteLimit = kDefaultByteLimit);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path pathFor(const std::string& url) const;

    // The stored bytes; nullopt when nothing is stored or the file cannot be read.
    std::optional<std::string> read(const std::string& url) const;
    // Replaces the stored bytes whole (never a torn file), then deletes the oldest files while the folder
    // holds more than the limit. Throws std::system_error when it cannot store them.
    void write(const std::string& url, const std::string& bytes) const;
    // Throws std::filesystem::filesystem_error when a stored file cannot be removed.
    void remove(const std::string& url) const;

private:
    // Throws std::filesystem::filesystem_error when the folder is a link (or cannot be looked at).
    void requireUsableFolder() const;
    static bool isOwnFile(const std::filesystem::directory_entry& entry);
    void trim() const;

    std::filesystem::path m_folder;
    std::uintmax_t m_byteLimit;
};

} // namespace platform
