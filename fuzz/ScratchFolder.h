#pragma once

#include "support/TemporaryHome.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

// A temporary folder for targets that read files, emptied before each input and kept for the whole run:
// making one per input would cost more than the input.
class ScratchFolder {
public:
    const std::filesystem::path& path() const { return m_home.path(); }

    // Empties the folder and writes the input as the file `name` in it (a relative path: its folders are
    // made).
    std::filesystem::path fileWith(const std::string& name, const std::uint8_t* data,
                                   std::size_t size) const {
        for (const auto& entry : std::filesystem::directory_iterator(path()))
            std::filesystem::remove_all(entry.path());
        const std::filesystem::path file = path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    support::TemporaryHome m_home;
};

} // namespace fuzzing
