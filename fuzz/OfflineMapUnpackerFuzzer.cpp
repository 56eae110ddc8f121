// A downloaded offline map package, as bytes. Unpacked or refused, nothing may appear outside the package's
// folder, and a refused package leaves nothing at all; an unpacked one holds only files and folders.
// "Outside" is watched in two ways: everything beside the package's folder in the scratch folder, and,
// wherever they are on the file system, the places the archive's entry names point at (an absolute name,
// one that climbs out): what stood there before the unpacking must stand there unchanged after it.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "platform/OfflineMapUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Entry names looked at per archive: the unpacker refuses far fewer than it may hold.
constexpr std::size_t kMaxWatchedNames = 1000;

// Every path under the folder, links included, without following them.
std::size_t countEntries(const fs::path& folder) {
    std::size_t count = 0;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator();
         ++entry)
        ++count;
    return count;
}

// What stands at a path: nothing, or a thing of a kind, and for a file its size and time (a folder's
// time follows whatever anyone does in it).
struct Place {
    fs::file_type type = fs::file_type::not_found;
    std::uintmax_t size = 0;
    fs::file_time_type time;
    bool operator==(const Place&) const = default;
};

Place placeAt(const fs::path& path) {
    std::error_code error;
    Place place;
    place.type = fs::symlink_status(path, error).type();
    if (place.type == fs::file_type::regular) {
        place.size = fs::file_size(path, error);
        place.time = fs::last_write_time(path, error);
    }
    return place;
}

// The places outside `inside` that the archive's entry names point at from `target`, with what stands
// there now. Names are read as the unpacker reads them, one header after the other.
std::map<fs::path, Place> placesNamedOutside(const fs::path& archivePath, const fs::path& target,
                                             const fs::path& inside) {
    std::map<fs::path, Place> places;
    archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    if (archive_read_open_filename(reader, archivePath.c_str(), 16384) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        for (std::size_t names = 0;
             names < kMaxWatchedNames && archive_read_next_header(reader, &entry) == ARCHIVE_OK; ++names) {
            const char* name = archive_entry_pathname(entry);
            if (!name || !*name)
                continue;
            const fs::path place = (target / name).lexically_normal();
            const auto relative = place.lexically_relative(inside);
            if (relative.empty() || *relative.begin() == "..")
                places.emplace(place, placeAt(place));
        }
    }
    archive_read_free(reader);
    return places;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder folder;
    const fs::path archive = folder.fileWith("scratch/offlinemap/110000.part", data, size);
    const fs::path maps = archive.parent_path();
    const fs::path scratch = maps.parent_path();
    const fs::path target = maps / "110000";
    const auto namedOutside = placesNamedOutside(archive, target, folder.path());

    const auto result = platform::OfflineMapUnpacker::unpack(archive, target);

    for (const auto& [place, before] : namedOutside)
        fuzzing::check(placeAt(place) == before, "nothing appears or changes where an entry name points out");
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
