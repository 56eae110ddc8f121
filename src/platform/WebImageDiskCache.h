#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Downloaded image files by address in one folder. A file is named by the SHA-256 of its address, so
// no address text reaches the file system.
class WebImageDiskCache {
public:
    explicit WebImageDiskCache(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path pathFor(const std::string& url) const;

    // The stored bytes; nullopt when nothing is stored or the file cannot be read.
    std::optional<std::string> read(const std::string& url) const;
    // Replaces the stored bytes whole (never a torn file). Throws std::system_error when it cannot.
    void write(const std::string& url, const std::string& bytes) const;
    // Throws std::filesystem::filesystem_error when a stored file cannot be removed.
    void remove(const std::string& url) const;

private:
    std::filesystem::path m_folder;
};

} // namespace platform
