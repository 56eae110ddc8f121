#pragma once

#include <string_view>

// Addresses from the server are opened only when they lead to the web.
struct WebAddress {
    // "http://" or "https://" (any case) and something after it.
    static bool isWeb(std::string_view address);
};
