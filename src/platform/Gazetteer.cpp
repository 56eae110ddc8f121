/*
 * Finds the nearest known address to a coordinate from two sources: the entries of a JSON file
 * under the runtime's home, and entries added at run time. fileEntries checks the file's size and
 * modification time on each look-up and calls readFile again only when they change. It keeps the
 * parsed entries and the stamp in mutable members, so the const look-up can refresh them.
 * nearestAddress scans the file entries first, then the added ones.
 */
#include "platform/Gazetteer.h"

#include "kit/JsonReader.h"
#include "kit/Log.h"
#include "kit/ReadWholeFile.h"
#include "kit/Runtime.h"

namespace platform {

Gazetteer& Gazetteer::shared() {
    return kit::Runtime::current().singleton<Gazetteer>();
}

std::filesystem::path Gazetteer::file() {
    return kit::Runtime::current().home() / "Library" / "appdata" / "geocoder.json";
}

void Gazetteer::add(LocationCoordinate coordinate, std::string address) {
    m_added.push_back({coordinate, std::move(address)});
}

std::vector<Gazetteer::Entry> Gazetteer::readFile() {
    std::vector<Entry> entries;
    const auto read = kit::readWholeFileUpTo(file(), kMaxFileBytes);
    // An oversize file is logged and gives no entries; other outcomes that are not a read, such as
    // a missing file, give none without a log line.
    if (read.outcome == kit::BoundedFileRead::Outcome::TooLarge) {
        kit::log("gazetteer: " + file().string() + " is longer than " + std::to_string(kMaxFileBytes) +
                 " bytes; no addresses read from it");
        return entries;
    }
    if (read.outcome != kit::BoundedFileRead::Outcome::Read)
        return entries;
    const auto json = kit::JsonReader::parse(read.bytes);
    if (!json || !json->is_array()) {
        kit::log("gazetteer: " + file().string() + " is not a JSON list; no addresses read from it");
        return entries;
    }
    // A bad item is skipped alone; the other entries of the list are still kept.
    for (const auto& item : *json) {
        if (!item.is_object())
            continue;
        const auto latitude = item.find("latitude");
        const auto longitude = item.find("longitude");
        const auto address = item.find("address");
        if (latitude == item.end() || !latitude->is_number() || longitude == item.end() ||
            !longitude->is_number() || address == item.end() || !address->is_string())
            continue;
        const LocationCoordinate coordinate{latitude->get<double>(), longitude->get<double>()};
        // Out-of-range coordinates are dropped here, so look-ups never see them.
        if (coordinate.isValid())
            entries.push_back({coordinate, address->get<std::string>()});
    }
    return entries;
}

const std::vector<Gazetteer::Entry>& Gazetteer::fileEntries() const {
    std::error_code error;
    const std::filesystem::path path = file();
    std::optional<FileStamp> stamp;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) {
        const auto modified = std::filesystem::last_write_time(path, error);
        if (!error)
            stamp = FileStamp{size, modified};
    }
    // When size or time cannot be had, the cache is emptied and the stamp forgotten, so a file
    // that appears later is read on the next look-up.
    if (!stamp) {
        m_readStamp.reset();
        m_fileEntries.clear();
    } else if (stamp != m_readStamp) {
        m_fileEntries = readFile();
        m_readStamp = stamp;
    }
    return m_fileEntries;
}

std::optional<std::string> Gazetteer::nearestAddress(const LocationCoordinate& coordinate,
                                                     double radius) const {
    if (!coordinate.isValid())
        return std::nullopt;
    std::optional<std::string> nearest;
    // Starting at the radius with <= makes an entry exactly at the radius count, and a later entry
    // at an equal distance replaces an earlier one; that is why added entries, scanned last, win
    // ties. A negative radius finds nothing.
    double nearestDistance = radius;
    auto consider = [&](const Entry& entry) {
        const double distance = coordinate.distanceTo(entry.coordinate);
        if (distance <= nearestDistance) {
            nearestDistance = distance;
            nearest = entry.address;
        }
    };
    for (const auto& entry : fileEntries())
        consider(entry);
    for (const auto& entry : m_added)
        consider(entry);
    return nearest;
}

} // namespace platform
