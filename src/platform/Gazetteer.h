#pragma once

#include "platform/LocationCoordinate.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The addresses the geocoder knows, in place of a map server: the entries of the file
// <home>/Library/appdata/geocoder.json ([{"latitude":..,"longitude":..,"address":".."}], read again only
// when the file has changed since the last look-up) and those added while the program runs. One per
// runtime.
class Gazetteer {
public:
    // Tens of thousands of addresses; a longer file is not read.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    struct Entry {
        LocationCoordinate coordinate;
        std::string address;
    };

    static Gazetteer& shared();
    static std::filesystem::path file();

    void add(LocationCoordinate coordinate, std::string address);
    // The address of the nearest entry within `radius` metres; an added entry wins over a file entry at
    // the same distance.
    std::optional<std::string> nearestAddress(const LocationCoordinate& coordinate, double radius) const;

private:
    // Entries without numeric, valid coordinates or a text address are skipped; a file that cannot be
    // read as JSON gives none (and a log line).
    static std::vector<Entry> readFile();
    // The file's entries, read when its size or modification time differs from the last reading.
    const std::vector<Entry>& fileEntries() const;

    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        bool operator==(const FileStamp&) const = default;
    };

    std::vector<Entry> m_added;
    mutable std::optional<FileStamp> m_readStamp;
    mutable std::vector<Entry> m_fileEntries;
};

} // namespace platform
