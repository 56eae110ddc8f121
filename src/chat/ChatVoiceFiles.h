#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where voice messages live: recorded and downloaded AMR files in the chat buffer folder, and the server
// paths of received files not downloaded yet.
class ChatVoiceFiles {
public:
    // "%d%d": whole seconds since 1970 and a random number below 100000.
    static std::string newFileName();
    // The path a stored "voiceUrl" names when it lies inside the chat buffer folder once normalised;
    // nullopt for anything else (a server path, or a path outside the folder).
    static std::optional<std::filesystem::path> localFile(const std::string& voiceUrl);
    // For a stored path into another home's chat buffer (a home folder copied elsewhere): the file of
    // the same name in this home's chat buffer when it is there; nullopt otherwise.
    static std::optional<std::filesystem::path> movedFile(const std::string& voiceUrl);
    // A server path as it goes into the address: with a leading "/", its "." and ".." segments resolved
    // so that it stays under the server's folder, every byte but the unreserved characters and "/"
    // percent-escaped.
    static std::string serverPath(const std::string& voiceUrl);
    // A new, empty AMR file of a fresh name in the chat buffer folder (made when missing), created
    // exclusively; nullopt when none could be made.
    static std::optional<std::filesystem::path> createLocalFile();
};
