// The settings file watchapp.json as read at start-up. A file that is not a JSON object of known texts,
// or whose API address is wrong, must be refused with an error that names the file; nothing else may
// escape.
#include "app/SettingsFile.h"
#include "support/TemporaryHome.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static support::TemporaryHome home;
    const auto file = home.path() / "watchapp.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        SettingsFile::load(file, std::nullopt);
    } catch (const std::runtime_error&) {
        // Refused, as the program refuses to start with a broken settings file.
    }
    return 0;
}
