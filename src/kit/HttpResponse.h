#pragma once

#include "kit/HttpError.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// What came back for a request: a reply (any status) or an error that says why there is none.
struct HttpResponse {
    // A body kept in memory is cut off past this many bytes: a server that streams without end must not
    // exhaust memory. Downloads go to their file and are limited only when the request says so.
    static constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;

    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    // The Content-Type header as received, parameters included ("" when absent).
    std::string contentType;
    // The reply body; empty for downloads, whose body went to the file.
    std::string body;
    std::optional<HttpError> error;

    // The first header of that name, compared without regard to case; "" when absent.
    std::string header(std::string_view name) const;
    // A reply status from 200 to 299 (says nothing of `error`).
    bool hasSuccessStatus() const { return status >= 200 && status <= 299; }
    // The content type without parameters, in lower case ("text/html" for "Text/HTML; charset=utf-8").
    std::string mimeType() const;
};

} // namespace kit
