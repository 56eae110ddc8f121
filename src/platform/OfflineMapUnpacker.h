#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// Unpacks a downloaded offline map package (a ZIP archive) into a folder, all or nothing: the entries go
// into a fresh scratch folder beside the target, which replaces the target by renaming only when every
// entry was accepted. Refused, the whole package: an entry that is not a regular file or folder (links
// included, hard or symbolic), a name that is absolute or climbs with "..", more than kMaxEntries
// entries (counted in the archive's directory before anything is unpacked), or more bytes than kMaxExpansion
// times the archive's size or kMaxBytes in all. Archive modes are not applied: files get 0644, folders 0755.
// Runs on any thread; touches nothing but the target, its scratch folder and its set-aside copy.
class OfflineMapUnpacker {
public:
    static constexpr std::size_t kMaxEntries = 10000;
    static constexpr std::uint64_t kMaxExpansion = 100;
    static constexpr std::uint64_t kMaxBytes = std::uint64_t(1) << 30;

    struct Result {
        bool ok = false;
        // Why the package was refused, for the log.
        std::string problem;
    };

    static Result unpack(const std::filesystem::path& archive, const std::filesystem::path& target);
};

} // namespace platform
