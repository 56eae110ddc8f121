/*
 * Keeps downloaded image bytes as files named by the SHA-256 hex of their address in one folder,
 * reached from home through folders alone. write() checks the size and the folder, writes the file
 * atomically with owner-only permissions, then trim() removes the oldest files while the folder's
 * own files exceed the byte limit. read() and remove() act on symbolic links neither by reading
 * them nor by deleting them; only files whose names look like digests are counted or trimmed.
 */
#include "platform/WebImageDiskCache.h"

#include "kit/AtomicFile.h"
#include "kit/Log.h"
#include "kit/ReadWholeFile.h"

#include <algorithm>
#include <glib.h>
#include <memory>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// A SHA-256 digest is 32 bytes, 64 hex characters.
constexpr std::size_t kDigestLength = 64;

// The name has a fixed length and only hex characters, whatever characters the address holds.
std::string sha256Hex(const std::string& text) {
    std::unique_ptr<gchar, decltype(&g_free)> digest(
        g_compute_checksum_for_string(G_CHECKSUM_SHA256, text.data(), static_cast<gssize>(text.size())),
        &g_free);
    return digest.get();
}

// Checks the digest alphabet; an empty name passes here, but isOwnFile also requires the length.
bool isLowerHex(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

WebImageDiskCache::WebImageDiskCache(std::filesystem::path home, std::filesystem::path folder,
                                     std::uintmax_t byteLimit)
    : m_reach(std::move(home)), m_folder(std::move(folder)), m_byteLimit(byteLimit) {
}

std::filesystem::path WebImageDiskCache::pathFor(const std::string& url) const {
    return m_folder / sha256Hex(url);
}

void WebImageDiskCache::requireReachedFolder(bool make) const {
    // With make the folder is created as needed; without it only an existing, reached folder
    // passes.
    if (!(make ? m_reach.makeAndReach(m_folder) : m_reach.reaches(m_folder)))
        throw std::filesystem::filesystem_error("the web image folder is not reached from " +
                                                    m_reach.home().string() + " through folders alone",
                                                m_folder, std::make_error_code(std::errc::not_a_directory));
}

bool WebImageDiskCache::isOwnFile(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    // The error-code overloads keep an unreadable entry from throwing in the middle of the trim
    // loop.
    return name.size() == kDigestLength && isLowerHex(name) && entry.is_regular_file(error) &&
           !entry.is_symlink(error);
}

std::optional<std::string> WebImageDiskCache::read(const std::string& url) const {
    std::error_code error;
    const auto path = pathFor(url);
    // symlink_status does not follow links, so a link or missing file reads as nothing.
    if (!m_reach.reaches(m_folder) ||
        std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::regular)
        return std::nullopt;
    auto read = kit::readWholeFileUpTo(path, kMaxFileBytes);
    if (read.outcome == kit::BoundedFileRead::Outcome::TooLarge) {
        kit::log("web image cache: " + path.filename().string() + " " + read.problem(kMaxFileBytes) +
                 ": no picture, removed");
        // An oversized file is removed so that the next load downloads the picture again.
        std::filesystem::remove(path, error);
    }
    if (read.outcome != kit::BoundedFileRead::Outcome::Read)
        return std::nullopt;
    return std::move(read.bytes);
}

void WebImageDiskCache::write(const std::string& url, const std::string& bytes) const {
    if (bytes.size() > kMaxFileBytes)
        throw std::system_error(std::make_error_code(std::errc::file_too_large),
                                "a picture of " + std::to_string(bytes.size()) +
                                    " bytes is longer than any download");
    // Checked before each write, since the folder may have been removed or replaced since the last
    // one.
    requireReachedFolder(true);
    kit::writeFileAtomically(pathFor(url), bytes,
                             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The new file has the latest write time, so trim reaches it last.
    trim();
}

void WebImageDiskCache::remove(const std::string& url) const {
    // No folder means nothing stored, which is no error.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_folder)))
        return;
    requireReachedFolder(false);
    const auto path = pathFor(url);
    if (std::filesystem::is_symlink(path))
        throw std::filesystem::filesystem_error("not a file the web image cache wrote", path,
                                                std::make_error_code(std::errc::operation_not_permitted));
    // The throwing overload reports a file that could not be removed.
    std::filesystem::remove(path); // no file is no error; a file that stays is
}

void WebImageDiskCache::trim() const {
    struct Stored {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t bytes;
    };
    std::vector<Stored> files;
    std::uintmax_t total = 0;
    // Files other than the cache's own are neither counted nor removed.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        if (!isOwnFile(entry))
            continue;
        std::error_code error;
        const auto bytes = entry.file_size(error);
        const auto written = entry.last_write_time(error);
        // A file whose size or time cannot be had is skipped and left out of the total.
        if (error)
            continue;
        files.push_back({entry.path(), written, bytes});
        total += bytes;
    }
    // Oldest first. Example: with a limit of 100 MB and 130 MB stored, files are removed from the
    // oldest until the total is at most 100 MB.
    std::sort(files.begin(), files.end(),
              [](const Stored& a, const Stored& b) { return a.written < b.written; });
    for (const Stored& file : files) {
        if (total <= m_byteLimit)
            return;
        std::error_code error;
        // A file already gone returns false without error and does not lower the total; a real
        // failure is logged and the loop goes on.
        if (std::filesystem::remove(file.path, error))
            total -= file.bytes;
        else if (error)
            kit::log("web image cache: cannot remove " + file.path.filename().string() + ": " +
                     error.message());
    }
}

} // namespace platform
