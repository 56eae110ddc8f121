#pragma once

#include "kit/Json.h"

#include <optional>
#include <string>
#include <string_view>

// Reading the reply envelope {"success", "msg", "obj"} that nearly every action answers with.
struct ApiReply {
    // A reply body decoded, when it is a JSON object or array: the forms replies take (an envelope, a
    // bare list or a bare object). Anything else, a bare value included, gives nothing.
    static std::optional<kit::Json> decode(std::string_view body);
    // "success" read as a truth value: JSON true, a non-zero number or a text whose truth value is true
    // (kit::isTrueText: "true", "YES", "1"); missing or anything else is false.
    static bool isTrue(const kit::Json& reply);
    // "success" read as the integer 1 (JSON true counts as 1).
    static bool isOne(const kit::Json& reply);
    // "msg" when it is a text, else "".
    static std::string message(const kit::Json& reply);
    // The reply that a reply method finds in its context dictionary under "apiReturnData" (null when
    // absent), written to the log first as "apiReturnData:<reply>" with its secrets masked, as every
    // reply method does.
    static kit::Json returnData(const kit::Json& context);
};
