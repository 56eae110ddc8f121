#pragma once

#include <string>

// Why a block-client request went to its failure handler.
struct ApiError {
    enum class Kind {
        CannotConnect,  // the API server could not be reached
        Transport,      // the connection broke or the address was not usable
        TimedOut,       // no complete reply within the time-out
        BadStatus,      // a reply whose status is not from 200 to 299
        BadContentType, // a reply of a type that is not accepted
        NotJson,        // a reply body that is not a JSON object or array
        FileWrite,      // a download that could not be written to its file
        TooLarge,       // a reply larger than the client keeps, ended as soon as it passed the limit
    };

    Kind kind;
    long status = 0;         // the reply's status; 0 when no reply came
    std::string contentType; // the reply's Content-Type as received
    std::string message;     // what went wrong, with the address
};
