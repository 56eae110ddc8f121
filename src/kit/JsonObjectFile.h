#pragma once

#include "kit/Json.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace kit {

// A JSON object kept in one file that is replaced atomically and durably on every save. Nothing is
// created on disk before the first save.
class JsonObjectFile {
public:
    // The file gets `permissions`; its folder, made when missing, gets `folderPermissions` when given. A
    // file longer than `maxBytes`, a size the store never reaches, is not read.
    JsonObjectFile(std::filesystem::path path, std::filesystem::perms permissions, std::uintmax_t maxBytes,
                   std::optional<std::filesystem::perms> folderPermissions = std::nullopt);

    // The stored object; an empty one when there is no file yet. A file that cannot be read as a JSON
    // object (or is no regular file: a folder, a FIFO, or is longer than the limit) was damaged from
    // outside: it is moved aside (to
    // "<name>.damaged", numbered if that exists) so that the next save cannot destroy it, a line on
    // stderr says so, and the load starts empty. Throws std::runtime_error when the file cannot be
    // opened (its permissions), which is left as it is, or cannot even be moved aside.
    Json load() const;
    enum class Saving { Saved, TooLarge, NotWritten };
    // Writes the object before returning. A failure to write is logged on stderr and not thrown: the
    // callers keep working from memory, as a phone's preferences store does. An object longer than the
    // limit is not written (TooLarge), so that the file keeps the last object its load reads back.
    Saving save(const Json& object) const;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::runtime_error unreachable(const std::error_code& error) const;

    std::filesystem::path m_path;
    std::filesystem::perms m_permissions;
    std::uintmax_t m_maxBytes;
    std::optional<std::filesystem::perms> m_folderPermissions;
};

} // namespace kit
