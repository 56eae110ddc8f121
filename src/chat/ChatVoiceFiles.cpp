/*
 * Maps stored voice paths to local files or escaped server paths, and creates the files new
 * recordings go into. localFile takes only absolute paths that normalise inside the chat buffer
 * folder. movedFile finds a file recorded under another copy of the home by matching the last two
 * folder names and looking up the same file name here. createLocalFile names files with
 * newFileName and relies on exclusive creation, so an existing file is never reused.
 */
#include "chat/ChatVoiceFiles.h"

#include "chat/MessageTimeText.h"
#include "common/PercentEscape.h"
#include "kit/Log.h"
#include "platform/RecordingManager.h"

#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

// A few fresh names before giving up on a folder that refuses new files.
constexpr int kCreateAttempts = 5;

// The characters serverPath leaves unescaped: ASCII letters and digits, "-", ".", "_", "~" and
// "/".
bool staysInPath(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::string ChatVoiceFiles::newFileName() {
    // One generator per thread, seeded once, so concurrent callers never share its state.
    static thread_local std::mt19937 generator{std::random_device{}()};
    const auto seconds = static_cast<std::int32_t>(MessageTimeText::nowInWholeSeconds());
    // For example, 1000 seconds and a draw of 42 give "100042": the random part is not padded, so
    // names vary in length.
    return std::to_string(seconds) + std::to_string(generator() % 100000);
}

std::optional<std::filesystem::path> ChatVoiceFiles::localFile(const std::string& voiceUrl) {
    const std::filesystem::path path(voiceUrl);
    if (!path.is_absolute())
        return std::nullopt;
    const std::filesystem::path normal = path.lexically_normal();
    const std::filesystem::path folder = platform::RecordingManager::chatBufferFolder().lexically_normal();
    const std::filesystem::path inside = normal.lexically_relative(folder);
    // An empty result means the paths share no root, a leading ".." means outside the folder, and
    // "." is the folder itself. For example, folder /h/buf and "/h/buf/../x.amr" normalise to the
    // relative "../x.amr" and are rejected.
    if (inside.empty() || *inside.begin() == ".." || inside == ".")
        return std::nullopt;
    return normal;
}

std::optional<std::filesystem::path> ChatVoiceFiles::movedFile(const std::string& voiceUrl) {
    const std::filesystem::path path = std::filesystem::path(voiceUrl).lexically_normal();
    const std::filesystem::path folder = platform::RecordingManager::chatBufferFolder().lexically_normal();
    // Only a path that lay in a chat buffer: a server path of the same file name is another file.
    const std::filesystem::path home = path.parent_path();
    // Only the last two folder names are compared: a stored "/a/X/Y/f.amr" matches a buffer folder
    // "/b/X/Y" and yields "/b/X/Y/f.amr" if that file exists.
    if (!path.is_absolute() || home.filename() != folder.filename() ||
        home.parent_path().filename() != folder.parent_path().filename() || !path.has_filename() ||
        path.filename() == "..")
        return std::nullopt;
    // The error code keeps is_regular_file from throwing; an error reads as no file.
    std::error_code error;
    const std::filesystem::path here = folder / path.filename();
    if (!std::filesystem::is_regular_file(here, error))
        return std::nullopt;
    return here;
}

std::string ChatVoiceFiles::serverPath(const std::string& voiceUrl) {
    // Normalised as a rooted path, ".." cannot climb out of the server's folder.
    const std::string rooted = std::filesystem::path("/" + voiceUrl).lexically_normal().generic_string();
    return PercentEscape::escape(rooted, staysInPath);
}

std::optional<std::filesystem::path> ChatVoiceFiles::createLocalFile() {
    const std::filesystem::path folder = platform::RecordingManager::chatBufferFolder();
    std::error_code ignored;
    // A failure here is not reported on its own: the opens below then fail and the loop logs it.
    std::filesystem::create_directories(folder, ignored);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const std::filesystem::path path = folder / (newFileName() + ".amr");
        // O_EXCL fails when the name already exists, so a clash costs one attempt instead of
        // reusing a file. The descriptor is closed at once, leaving an empty file for the
        // recorder.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
    }
    kit::log("ChatVoiceFiles: cannot create a voice file in " + folder.string());
    return std::nullopt;
}
