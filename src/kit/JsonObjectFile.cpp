#include "kit/JsonObjectFile.h"

#include "kit/AtomicFile.h"
#include "kit/DamagedFile.h"
#include "kit/JsonReader.h"
#include "kit/Log.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kit {

JsonObjectFile::JsonObjectFile(std::filesystem::path path, std::filesystem::perms permissions,
                               std::optional<std::filesystem::perms> folderPermissions)
    : m_path(std::move(path)), m_permissions(permissions), m_folderPermissions(folderPermissions) {
}

Json JsonObjectFile::load() const {
    std::error_code error;
    const std::filesystem::file_status link = std::filesystem::symlink_status(m_path, error);
    if (error == std::errc::permission_denied)
        throw unreachable(error);
    if (!std::filesystem::exists(link))
        return Json::object();

    // The problem is described without quoting the file: it may hold secrets.
    std::string problem;
    std::ifstream in;
    const std::filesystem::file_status status = std::filesystem::status(m_path, error);
    if (error == std::errc::permission_denied)
        throw unreachable(error);
    // Opening a FIFO would wait for a writer for ever; a folder or device is no store either.
    if (!std::filesystem::is_regular_file(status)) {
        problem = "is not a regular file";
    } else if (in.open(m_path, std::ios::binary); !in) {
        throw unreachable(std::error_code(errno, std::generic_category()));
    } else {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            problem = "cannot be read";
        } else {
            std::optional<Json> parsed = JsonReader::parse(text, &problem);
            if (parsed && parsed->is_object())
                return std::move(*parsed);
            if (parsed)
                problem = "does not hold a JSON object";
        }
    }
    std::filesystem::path aside = DamagedFile::moveAside(m_path);
    log("kit: " + m_path.string() + " " + problem + "; moved aside to " + aside.string() +
        ", starting empty");
    return Json::object();
}

// Not damaged, only out of reach (its permissions): moving it aside would lose it.
std::runtime_error JsonObjectFile::unreachable(const std::error_code& error) const {
    return std::runtime_error("kit: " + m_path.string() + " cannot be opened: " + error.message());
}

void JsonObjectFile::save(const Json& object) const {
    // Compact: indentation multiplies the size of a deeply nested value.
    std::string text = object.dump();
    try {
        std::filesystem::path folder = m_path.parent_path();
        if (!folder.empty()) {
            std::filesystem::create_directories(folder);
            if (m_folderPermissions)
                std::filesystem::permissions(folder, *m_folderPermissions);
        }
        writeFileAtomically(m_path, text, m_permissions);
    } catch (const std::system_error& failure) {
        log(std::string("kit: the store was not saved: ") + failure.what());
    }
}

} // namespace kit
