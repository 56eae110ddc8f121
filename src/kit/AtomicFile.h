#pragma once

#include <filesystem>
#include <string_view>

namespace kit {

// Replaces the file at `path` with `contents` so that a crash at any moment leaves either the old or the
// new contents, and the new contents are on disk when the call returns: a temporary file beside the
// target is written and flushed, renamed over the target, and then the folder itself is flushed.
// The file gets exactly `permissions`. Throws std::system_error naming the step and the file.
void writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::filesystem::perms permissions);

} // namespace kit
