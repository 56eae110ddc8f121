#include "common/DocumentFiles.h"

#include "kit/Runtime.h"

std::filesystem::path DocumentFiles::GetPathByFileName(const std::string& name, const std::string& type) {
    // Joined as text: a name starting with "/" stays inside the documents folder.
    return (kit::Runtime::current().home() / "Documents").string() + "/" + name + "." + type;
}

std::int64_t DocumentFiles::getFileSize(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return -1;
    return static_cast<std::int64_t>(size);
}
