#include "platform/WebImageDiskCache.h"

#include "kit/AtomicFile.h"
#include "kit/ReadWholeFile.h"

#include <glib.h>
#include <memory>

namespace platform {

namespace {

std::string sha256Hex(const std::string& text) {
    std::unique_ptr<gchar, decltype(&g_free)> digest(
        g_compute_checksum_for_string(G_CHECKSUM_SHA256, text.data(), static_cast<gssize>(text.size())),
        &g_free);
    return digest.get();
}

} // namespace

WebImageDiskCache::WebImageDiskCache(std::filesystem::path folder) : m_folder(std::move(folder)) {
}

std::filesystem::path WebImageDiskCache::pathFor(const std::string& url) const {
    return m_folder / sha256Hex(url);
}

std::optional<std::string> WebImageDiskCache::read(const std::string& url) const {
    return kit::readWholeFile(pathFor(url));
}

void WebImageDiskCache::write(const std::string& url, const std::string& bytes) const {
    std::filesystem::create_directories(m_folder);
    kit::writeFileAtomically(pathFor(url), bytes,
                             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

void WebImageDiskCache::remove(const std::string& url) const {
    std::filesystem::remove(pathFor(url)); // no file is no error; a file that stays is
}

} // namespace platform
