// The settings file watchapp.json as read at start-up. A file that is not a JSON object of known texts,
// or whose API address is wrong, must be refused with an error that names the file; nothing else may
// escape.
#include "ScratchFolder.h"
#include "app/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder folder;
    try {
        SettingsFile::load(folder.fileWith("watchapp.json", data, size), std::nullopt);
    } catch (const std::runtime_error&) {
        // Refused, as the program refuses to start with a broken settings file.
    }
    return 0;
}
