#include "platform/OfflineMapUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <atomic>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kReadBlock = 128 * 1024;
// The directory pass reads one small header per entry, each after a seek: small blocks keep it from
// reading a whole large block per entry.
constexpr std::size_t kDirectoryReadBlock = 4 * 1024;

struct ArchiveReader {
    archive* handle = archive_read_new();
    ~ArchiveReader() { archive_read_free(handle); }
};

struct DiskWriter {
    archive* handle = archive_write_disk_new();
    ~DiskWriter() { archive_write_free(handle); }
};

struct Refusal {
    std::string problem;
};

std::string archiveError(archive* handle, const std::string& what) {
    const char* text = archive_error_string(handle);
    return what + ": " + (text ? text : "unknown libarchive error");
}

// A name that stays inside the folder: relative, no "..", not empty.
bool isInside(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory())
        return false;
    for (const auto& part : name)
        if (part == "..")
            return false;
    return true;
}

std::filesystem::path scratchBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / (target.filename().string() + ".unpacking-" + std::to_string(::getpid()) +
                                   "-" + std::to_string(counter++));
}

class Extraction {
public:
    Extraction(const std::filesystem::path& archivePath, const std::filesystem::path& folder)
        : m_archivePath(archivePath), m_folder(folder) {
        std::error_code error;
        const auto archiveSize = std::filesystem::file_size(archivePath, error);
        if (error)
            throw Refusal{"cannot read the archive " + archivePath.string() + ": " + error.message()};
        m_byteLimit =
            std::min(OfflineMapUnpacker::kMaxBytes, archiveSize * OfflineMapUnpacker::kMaxExpansion);
    }

    void run() {
        refuseTooManyEntries();
        archive_read_support_format_zip(m_reader.handle);
        // Names are made absolute under the scratch folder once checked, so absolute names are refused
        // before that, not by the writer.
        archive_write_disk_set_options(m_writer.handle,
                                       ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
        if (archive_read_open_filename(m_reader.handle, m_archivePath.c_str(), kReadBlock) != ARCHIVE_OK)
            throw Refusal{archiveError(m_reader.handle, "cannot open the archive")};
        std::size_t entries = 0;
        archive_entry* entry = nullptr;
        for (;;) {
            const int status = archive_read_next_header(m_reader.handle, &entry);
            if (status == ARCHIVE_EOF)
                return;
            if (status != ARCHIVE_OK)
                throw Refusal{archiveError(m_reader.handle, "damaged archive")};
            if (++entries > OfflineMapUnpacker::kMaxEntries)
                throw Refusal{"more than " + std::to_string(OfflineMapUnpacker::kMaxEntries) + " entries"};
            extract(entry);
        }
    }

private:
    // Counts the entries the archive's central directory lists, reading no entry's data, so that a
    // package of too many entries is refused before anything is unpacked. The unpacking below reads the
    // entries one after the other and keeps counting: entries the directory does not list are counted
    // there.
    void refuseTooManyEntries() {
        ArchiveReader directory;
        archive_read_support_format_zip_seekable(directory.handle);
        if (archive_read_open_filename(directory.handle, m_archivePath.c_str(), kDirectoryReadBlock) !=
            ARCHIVE_OK)
            throw Refusal{archiveError(directory.handle, "cannot open the archive")};
        archive_entry* entry = nullptr;
        for (std::size_t entries = 0;; ++entries) {
            const int status = archive_read_next_header(directory.handle, &entry);
            if (status == ARCHIVE_EOF)
                return;
            if (status != ARCHIVE_OK)
                throw Refusal{archiveError(directory.handle, "damaged archive directory")};
            if (entries == OfflineMapUnpacker::kMaxEntries)
                throw Refusal{"more than " + std::to_string(OfflineMapUnpacker::kMaxEntries) + " entries"};
        }
    }

    void extract(archive_entry* entry) {
        const char* rawName = archive_entry_pathname(entry);
        const std::string name = rawName ? rawName : "";
        const auto type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
            (type != AE_IFREG && type != AE_IFDIR))
            throw Refusal{"the entry \"" + name + "\" is neither a file nor a folder"};
        if (!isInside(name))
            throw Refusal{"the entry \"" + name + "\" points outside its folder"};
        // Written by a full path under the scratch folder, which holds no link: nothing can lead out.
        archive_entry_set_pathname(entry, (m_folder / name).c_str());
        archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        if (archive_write_header(m_writer.handle, entry) != ARCHIVE_OK)
            throw Refusal{archiveError(m_writer.handle, "cannot write \"" + name + "\"")};
        if (type == AE_IFREG)
            copyData(name);
        if (archive_write_finish_entry(m_writer.handle) != ARCHIVE_OK)
            throw Refusal{archiveError(m_writer.handle, "cannot finish \"" + name + "\"")};
    }

    void copyData(const std::string& name) {
        for (;;) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int status = archive_read_data_block(m_reader.handle, &block, &size, &offset);
            if (status == ARCHIVE_EOF)
                return;
            if (status != ARCHIVE_OK)
                throw Refusal{archiveError(m_reader.handle, "damaged entry \"" + name + "\"")};
            m_written += size;
            if (offset < 0 || m_written > m_byteLimit ||
                static_cast<std::uint64_t>(offset) + size > m_byteLimit)
                throw Refusal{"unpacks to more than " + std::to_string(m_byteLimit) + " bytes"};
            if (archive_write_data_block(m_writer.handle, block, size, offset) != ARCHIVE_OK)
                throw Refusal{archiveError(m_writer.handle, "cannot write \"" + name + "\"")};
        }
    }

    std::filesystem::path m_archivePath;
    std::filesystem::path m_folder;
    std::uint64_t m_byteLimit = 0;
    std::uint64_t m_written = 0;
    ArchiveReader m_reader;
    DiskWriter m_writer;
};

// Puts the unpacked folder in the target's place; a former install is set aside first and removed after.
void replaceTarget(const std::filesystem::path& scratch, const std::filesystem::path& target) {
    std::error_code error;
    const auto former = scratchBeside(target);
    const bool hadFormer = std::filesystem::exists(std::filesystem::symlink_status(target));
    if (hadFormer) {
        std::filesystem::rename(target, former, error);
        if (error)
            throw Refusal{"cannot set aside " + target.string() + ": " + error.message()};
    }
    std::filesystem::rename(scratch, target, error);
    if (error)
        throw Refusal{"cannot install " + target.string() + ": " + error.message()};
    if (hadFormer)
        std::filesystem::remove_all(former, error);
}

} // namespace

OfflineMapUnpacker::Result OfflineMapUnpacker::unpack(const std::filesystem::path& archive,
                                                      const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    // The scratch folder by its real path, so that the secure flags see no link on the way in.
    const auto parent = std::filesystem::canonical(target.parent_path(), error);
    if (error)
        return {false, "cannot reach " + target.parent_path().string() + ": " + error.message()};
    const auto scratch = scratchBeside(parent / target.filename());
    if (!std::filesystem::create_directory(scratch, error))
        return {false, "cannot make " + scratch.string() + ": " + error.message()};
    try {
        Extraction(archive, scratch).run();
        replaceTarget(scratch, parent / target.filename());
        return {true, {}};
    } catch (const Refusal& refusal) {
        std::filesystem::remove_all(scratch, error);
        return {false, refusal.problem};
    }
}

} // namespace platform
