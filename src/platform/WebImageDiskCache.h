#pragma once

#include "kit/HttpResponse.h"
#include "platform/HomeFolderReach.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Downloaded image files by address in one folder under the home. A file is named by the SHA-256 of its
// address, so no address text reaches the file system. The files it names so are its own; it reads,
// replaces and deletes nothing else, and nothing at all unless every folder from the home down to its own
// is a real folder and no link. Past a byte limit on disk, its oldest files go. One thread at a time.
class WebImageDiskCache {
public:
    static constexpr std::uintmax_t kDefaultByteLimit = 64 * 1024 * 1024;
    // No download is longer, so no file the cache writes is: a longer one is no picture.
    static constexpr std::uintmax_t kMaxFileBytes = kit::HttpResponse::kMaxBodyBytes;

    // `folder` lies under `home`.
    WebImageDiskCache(std::filesystem::path home, std::filesystem::path folder,
                      std::uintmax_t byteLimit = kDefaultByteLimit);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path pathFor(const std::string& url) const;

    // The stored bytes; nullopt when nothing is stored or the file cannot be read. A file longer than
    // kMaxFileBytes is removed unread.
    std::optional<std::string> read(const std::string& url) const;
    // Replaces the stored bytes whole (never a torn file), then deletes the oldest files while the folder
    // holds more than the limit. Throws std::system_error when it cannot store them, or when they are
    // longer than kMaxFileBytes.
    void write(const std::string& url, const std::string& bytes) const;
    // Throws std::filesystem::filesystem_error when a stored file cannot be removed.
    void remove(const std::string& url) const;

private:
    // Throws std::filesystem::filesystem_error when the folder is not reached through real folders.
    void requireReachedFolder(bool make) const;
    static bool isOwnFile(const std::filesystem::directory_entry& entry);
    void trim() const;

    HomeFolderReach m_reach;
    std::filesystem::path m_folder;
    std::uintmax_t m_byteLimit;
};

} // namespace platform
