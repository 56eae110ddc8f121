/*
 * Loads and saves one JSON object under a size bound. load inspects the path, reads at most
 * maxBytes and parses. On damage it moves the file aside and returns an empty object, but when the
 * file is out of reach it throws. save serialises compactly and refuses text over the limit, so
 * that load can always read back what was written. It then creates the folder and writes
 * atomically, reporting the outcome as an enum instead of throwing.
 */
#include "kit/JsonObjectFile.h"

#include "kit/AtomicFile.h"
#include "kit/DamagedFile.h"
#include "kit/JsonReader.h"
#include "kit/Log.h"
#include "kit/ReadWholeFile.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace kit {

JsonObjectFile::JsonObjectFile(std::filesystem::path path, std::filesystem::perms permissions,
                               std::uintmax_t maxBytes,
                               std::optional<std::filesystem::perms> folderPermissions)
    : m_path(std::move(path)), m_permissions(permissions), m_maxBytes(maxBytes),
      m_folderPermissions(folderPermissions) {
}

Json JsonObjectFile::load() const {
    using Outcome = BoundedFileRead::Outcome;
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link counts as existing and goes the
    // damaged-file way instead of reading as no file.
    const std::filesystem::file_status link = std::filesystem::symlink_status(m_path, error);
    // A folder the process cannot search makes the status unknown; throwing keeps the file from
    // being moved aside.
    if (error == std::errc::permission_denied)
        throw unreachable(error);
    // With no file, nothing on disk is touched and the store starts empty.
    if (!std::filesystem::exists(link))
        return Json::object();

    // The problem is described without quoting the file: it may hold secrets.
    std::string problem;
    // Reads no more than the limit, so an oversized file cannot fill memory; it fails with an
    // outcome instead.
    BoundedFileRead read = readWholeFileUpTo(m_path, m_maxBytes);
    if (read.outcome == Outcome::Read) {
        std::optional<Json> parsed = JsonReader::parse(read.bytes, &problem);
        if (parsed && parsed->is_object())
            return std::move(*parsed);
        // Valid JSON that is an array or a scalar is treated as damage too.
        if (parsed)
            problem = "does not hold a JSON object";
    } else {
        // A link that leads to no file stands in the store's place like any other stranger.
        if (read.outcome == Outcome::CannotOpen && read.error != std::errc::no_such_file_or_directory &&
            read.error != std::errc::too_many_symbolic_link_levels)
            throw unreachable(read.error);
        // Problems other than failing to open, for instance a too-long file, are described here
        // and lead to the move aside.
        problem = read.problem(m_maxBytes);
    }
    std::filesystem::path aside = DamagedFile::moveAside(m_path);
    log("kit: " + m_path.string() + " " + problem + "; moved aside to " + aside.string() +
        ", starting empty");
    return Json::object();
}

// Not damaged, only out of reach (its permissions): moving it aside would lose it.
std::runtime_error JsonObjectFile::unreachable(const std::error_code& error) const {
    // The message names only the path and the system's reason, never the file's contents.
    return std::runtime_error("kit: " + m_path.string() + " cannot be opened: " + error.message());
}

JsonObjectFile::Saving JsonObjectFile::save(const Json& object) const {
    // Compact: indentation multiplies the size of a deeply nested value.
    std::string text = object.dump();
    // Text exactly at the limit is saved. With maxBytes 1000, a 1001-byte text returns TooLarge
    // and leaves the file as it was.
    if (text.size() > m_maxBytes) {
        log("kit: " + m_path.string() + " was not saved: its " + std::to_string(text.size()) +
            " bytes are more than the " + std::to_string(m_maxBytes) +
            " it is read up to; it keeps what it held");
        return Saving::TooLarge;
    }
    try {
        std::filesystem::path folder = m_path.parent_path();
        if (!folder.empty()) {
            // Does nothing when the folder exists, but the folder permissions below are set again
            // on every save.
            std::filesystem::create_directories(folder);
            if (m_folderPermissions)
                std::filesystem::permissions(folder, *m_folderPermissions);
        }
        writeFileAtomically(m_path, text, m_permissions);
        return Saving::Saved;
    } catch (const std::system_error& failure) {
        // Catches the filesystem_error of the folder calls and any system_error from the atomic
        // write; the callers keep their object in memory.
        log(std::string("kit: the store was not saved: ") + failure.what());
        return Saving::NotWritten;
    }
}

} // namespace kit
