#pragma once

#include <filesystem>
#include <string_view>

namespace kit {

// Whether the new contents must be on disk when the write returns, or only replace the old ones at once.
enum class Durability {
    // Survives a power loss: the file and its folder are flushed (a store's records).
    Flushed,
    // Readers and a crash of the program see the old or the new contents, never a mix; a power loss may
    // lose the new ones (snapshots, which can be made again).
    ReplacedAtOnce,
};

// Replaces the file at `path` with `contents` so that a crash at any moment leaves either the old or the
// new contents: a temporary file beside the target is written (and flushed), renamed over the target,
// and then (when Flushed) the folder itself is flushed. The file gets exactly `permissions`. Throws
// std::system_error naming the step and the file.
void writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::filesystem::perms permissions, Durability durability = Durability::Flushed);

} // namespace kit
