#pragma once

#include <string>

namespace kit {

// Why a request ended without a complete reply.
struct HttpError {
    enum class Kind {
        CannotConnect, // the server could not be reached: refused, unknown host
        Transport,     // the connection broke or the address was not usable
        TimedOut,      // the request's own time-out fired first
        FileWrite,     // the download file could not be written
        TooLarge,      // the reply grew past the size the request keeps: it came, but cannot be read
    };

    Kind kind;
    std::string message;
};

} // namespace kit
