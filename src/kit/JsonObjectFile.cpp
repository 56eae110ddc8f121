#include "kit/JsonObjectFile.h"

#include "kit/AtomicFile.h"
#include "kit/JsonReader.h"

#include <fstream>
#include <iostream>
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
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_path, error)))
        return Json::object();

    // The problem is described without quoting the file: it may hold secrets.
    std::string problem;
    std::ifstream in(m_path, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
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
    std::filesystem::path aside = moveAside();
    std::cerr << "kit: " << m_path.string() << " " << problem << "; moved aside to " << aside.string()
              << ", starting empty\n";
    return Json::object();
}

std::filesystem::path JsonObjectFile::moveAside() const {
    std::filesystem::path aside = m_path;
    aside += ".damaged";
    for (int number = 1; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++number) {
        aside = m_path;
        aside += ".damaged." + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(m_path, aside, error);
    if (error)
        throw std::runtime_error("kit: " + m_path.string() + " is damaged and cannot be moved aside to " +
                                 aside.string() + ": " + error.message());
    return aside;
}

void JsonObjectFile::save(const Json& object) const {
    std::string text = object.dump(2);
    try {
        std::filesystem::path folder = m_path.parent_path();
        if (!folder.empty()) {
            std::filesystem::create_directories(folder);
            if (m_folderPermissions)
                std::filesystem::permissions(folder, *m_folderPermissions);
        }
        writeFileAtomically(m_path, text, m_permissions);
    } catch (const std::system_error& failure) {
        std::cerr << "kit: the store was not saved: " << failure.what() << "\n";
    }
}

} // namespace kit
