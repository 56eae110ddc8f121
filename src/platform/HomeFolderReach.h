#pragma once

#include <filesystem>

namespace platform {

// Whether a folder under the home is reached from it through real folders only. A link, or a file that is
// no folder, anywhere on the way may lead outside the home to files that are not the program's: a cache
// reads, writes and removes in a folder only while this holds for it.
class HomeFolderReach {
public:
    explicit HomeFolderReach(std::filesystem::path home);

    const std::filesystem::path& home() const { return m_home; }
    // Whether `folder` lies under the home and every step from the home down to it, itself included, is a
    // folder and no link.
    bool reaches(const std::filesystem::path& folder) const;
    // The same, making the steps that are missing on the way.
    bool makeAndReach(const std::filesystem::path& folder) const;

private:
    bool walk(const std::filesystem::path& folder, bool make) const;

    std::filesystem::path m_home;
};

} // namespace platform
