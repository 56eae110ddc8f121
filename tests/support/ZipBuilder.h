#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// Builds ZIP archives for tests, hostile ones included: entries of any name and kind, as given.
class ZipBuilder {
public:
    ZipBuilder& file(std::string name, std::string contents);
    ZipBuilder& folder(std::string name);
    ZipBuilder& symlink(std::string name, std::string target);

    std::string bytes() const;
    void write(const std::filesystem::path& path) const;

private:
    enum class Kind { File, Folder, Symlink };
    struct Entry {
        Kind kind;
        std::string name;
        std::string contents;
    };
    std::vector<Entry> m_entries;
};

} // namespace support
