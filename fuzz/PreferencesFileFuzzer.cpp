// The stored files as the program finds them at start-up: the input up to its first NUL byte is the
// preferences file, the rest (when there is a NUL) the credentials file. The whole start-up runs on them:
// the home folder, the runtime's stores, the application delegate's launch with its silent sign-in (to
// an address that refuses at once), and the main loop.
#include "app/CommandLine.h"
#include "app/HomeFolder.h"
#include "app/WatchApp.h"
#include "support/TemporaryHome.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

void write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static support::TemporaryHome temporary;
    const auto home = temporary.path() / "home";
    std::filesystem::remove_all(home);
    const HomeFolder folder(home);
    folder.layOut();
    // Every request is refused at once: nothing listens on that port.
    write(folder.settingsFile(), R"({"apiBaseUrl": "http://127.0.0.1:1/vlo2/"})");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    write(folder.preferences() / "user-defaults.json", input.substr(0, split));
    if (split != std::string_view::npos)
        write(folder.keychain() / "credentials.json", input.substr(split + 1));

    std::istringstream noCommands;
    std::ostringstream output;
    WatchApp(CommandLine::parse({"--home", home.string(), "--virtual-clock", "--run-for", "1"}, home))
        .run(noCommands, output);
    return 0;
}
