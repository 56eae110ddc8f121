/*
 * Checks, and can create, each folder from the home down to a given folder, refusing any step that
 * is not a real directory.
 */
#include "platform/HomeFolderReach.h"

#include <system_error>

namespace platform {

namespace fs = std::filesystem;

HomeFolderReach::HomeFolderReach(fs::path home) : m_home(std::move(home)) {
}

bool HomeFolderReach::reaches(const fs::path& folder) const {
    return walk(folder, false);
}

bool HomeFolderReach::makeAndReach(const fs::path& folder) const {
    return walk(folder, true);
}

bool HomeFolderReach::walk(const fs::path& folder, bool make) const {
    const fs::path below = folder.lexically_normal().lexically_relative(m_home.lexically_normal());
    // The comparison is lexical: empty (another root), "." (the home itself) and a leading ".."
    // (outside) are refused; home /h and /h/../x give ../x.
    if (below.empty() || below == "." || *below.begin() == "..")
        return false;
    fs::path step = m_home;
    for (const auto& part : below) {
        step /= part;
        std::error_code error;
        // symlink_status does not follow links, so a link reports as a link, not as its target.
        auto status = fs::symlink_status(step, error);
        if (status.type() == fs::file_type::not_found && make) {
            fs::create_directory(step, error);
            // The status after creating decides; a failed creation leaves the step not found, so
            // the walk returns false.
            status = fs::symlink_status(step, error);
        }
        if (error || status.type() != fs::file_type::directory)
            return false;
    }
    return true;
}

} // namespace platform
