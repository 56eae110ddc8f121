#pragma once

#include "kit/Json.h"

#include <string>

// Server replies as log lines show them: compact, with bytes that are not UTF-8 replaced rather than
// thrown on.
struct ReplyLog {
    static std::string text(const kit::Json& reply) {
        return reply.dump(-1, ' ', false, kit::Json::error_handler_t::replace);
    }
};
