/*
 * Collects files, folders and symbolic links in call order and, when bytes() is called, writes
 * them with libarchive as a zip archive held in memory. The builder methods only queue entries and
 * return *this for chaining; nothing is encoded until bytes() or write() runs, and each call
 * encodes the whole list afresh.
 */
#include "support/ZipBuilder.h"

#include <archive.h>
#include <archive_entry.h>
#include <fstream>
#include <stdexcept>

namespace support {

ZipBuilder& ZipBuilder::file(std::string name, std::string contents) {
    m_entries.push_back({Kind::File, std::move(name), std::move(contents)});
    return *this;
}

ZipBuilder& ZipBuilder::folder(std::string name) {
    m_entries.push_back({Kind::Folder, std::move(name), {}});
    return *this;
}

// For a link, the contents field holds the link's target path.
ZipBuilder& ZipBuilder::symlink(std::string name, std::string target) {
    m_entries.push_back({Kind::Symlink, std::move(name), std::move(target)});
    return *this;
}

std::string ZipBuilder::bytes() const {
    std::string total;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    // A last block of 1 byte keeps libarchive from padding the output to a whole block, so the
    // string ends where the archive does.
    archive_write_set_bytes_in_last_block(writer, 1);
    // Appends each block libarchive hands over to the string passed as user data; returning the
    // full size reports every byte as written.
    const auto append = [](archive*, void* user, const void* data, size_t size) -> la_ssize_t {
        static_cast<std::string*>(user)->append(static_cast<const char*>(data), size);
        return static_cast<la_ssize_t>(size);
    };
    if (archive_write_open(writer, &total, nullptr, append, nullptr) != ARCHIVE_OK)
        throw std::runtime_error("ZipBuilder: cannot open the writer");
    for (const auto& entry : m_entries) {
        archive_entry* header = archive_entry_new();
        archive_entry_set_pathname(header, entry.name.c_str());
        // Every entry gets mode 0644, folders and links included.
        archive_entry_set_perm(header, 0644);
        switch (entry.kind) {
        case Kind::File:
            archive_entry_set_filetype(header, AE_IFREG);
            // Only files get a size; it must equal the bytes written after the header.
            archive_entry_set_size(header, static_cast<la_int64_t>(entry.contents.size()));
            break;
        case Kind::Folder:
            archive_entry_set_filetype(header, AE_IFDIR);
            break;
        case Kind::Symlink:
            archive_entry_set_filetype(header, AE_IFLNK);
            archive_entry_set_symlink(header, entry.contents.c_str());
            break;
        }
        archive_write_header(writer, header);
        // An empty file gets only its header, with size 0.
        if (entry.kind == Kind::File && !entry.contents.empty())
            archive_write_data(writer, entry.contents.data(), entry.contents.size());
        archive_entry_free(header);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return total;
}

void ZipBuilder::write(const std::filesystem::path& path) const {
    // Opens the file in binary mode, replacing any existing contents, and writes the freshly
    // encoded archive.
    std::ofstream(path, std::ios::binary) << bytes();
}

} // namespace support
