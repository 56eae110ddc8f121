/*
 * Static helpers that place a recorder's files: a timestamp for file names, the documents folder
 * under the runtime's home, and existence checks and removals that answer false instead of
 * throwing.
 */
#include "chat/VoiceRecorderBaseVC.h"

#include "common/DateFormatter.h"
#include "common/DocumentFiles.h"
#include "kit/Runtime.h"

std::string VoiceRecorderBaseVC::getCurrentTimeString() {
    return DateFormatter("yyyyMMddHHmmss").format(kit::Runtime::current().clock().now());
}

std::filesystem::path VoiceRecorderBaseVC::getCacheDirectory() {
    return kit::Runtime::current().home() / "Documents";
}

bool VoiceRecorderBaseVC::fileExistsAtPath(const std::filesystem::path& path) {
    std::error_code error;
    // With the error_code overload, a path that cannot be checked reads as absent.
    return std::filesystem::exists(path, error);
}

bool VoiceRecorderBaseVC::deleteFileAtPath(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::remove(path, error);
}

std::filesystem::path VoiceRecorderBaseVC::getPathByFileName(const std::string& name,
                                                             const std::string& type) {
    return DocumentFiles::GetPathByFileName(name, type);
}

std::filesystem::path VoiceRecorderBaseVC::getPathByFileName(const std::string& name) {
    // Joined as text, so the name "a.amr" gives <home>/Documents/a.amr.
    return getCacheDirectory().string() + "/" + name;
}
