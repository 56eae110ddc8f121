#pragma once

#include <string_view>

namespace kit {

// Addresses from the server and the settings are loaded or opened as pages only when they lead to the web.
struct WebAddress {
    // "http://" or "https://" (any case) and something after it.
    static bool isWeb(std::string_view address);
};

} // namespace kit
