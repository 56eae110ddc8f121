// A downloaded offline map package, as bytes. Unpacked or refused, nothing may appear outside the package's
// folder, and a refused package leaves nothing at all; an unpacked one holds only files and folders.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "platform/OfflineMapUnpacker.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Every path under the folder, links included, without following them.
std::size_t countEntries(const fs::path& folder) {
    std::size_t count = 0;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator();
         ++entry)
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder folder;
    const fs::path archive = folder.fileWith("scratch/offlinemap/110000.part", data, size);
    const fs::path maps = archive.parent_path();
    const fs::path scratch = maps.parent_path();
    const fs::path target = maps / "110000";

    const auto result = platform::OfflineMapUnpacker::unpack(archive, target);

    fuzzing::check(countEntries(folder.path()) == countEntries(scratch) + 1,
                   "nothing appears beside the scratch folder");
    std::size_t inside = 2; // offlinemap/ and the archive
    if (result.ok) {
        fuzzing::check(fs::is_directory(target), "an unpacked package is a folder");
        for (auto entry = fs::recursive_directory_iterator(target);
             entry != fs::recursive_directory_iterator(); ++entry) {
            const auto status = entry->symlink_status();
            fuzzing::check(fs::is_regular_file(status) || fs::is_directory(status), "only files and folders");
            ++inside;
        }
        ++inside; // the package folder itself
    }
    fuzzing::check(countEntries(scratch) == inside,
                   "nothing but the package appears, nothing of a refused one");
    return 0;
}
