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
    // "success" read as the integer 1 (JSON true and the text "1" count as 1).
    static bool isOne(const kit::Json& reply);
    // "msg" when it is a text, else "".
    static std::string message(const kit::Json& reply);
    // Whether a reply's "obj" is itself a secret (an invitation code), kept out of the log.
    enum class Obj { Plain, Secret };

    // The reply that a reply method finds in its context dictionary under "apiReturnData" (null when
    // absent), as it lies there: a list of any length is handed over without a copy. The gateway has
    // logged it already.
    static const kit::Json& returnData(const kit::Json& context);
    // The same, moved out of the context (which keeps null in its place), for a reply method that keeps
    // the reply.
    static kit::Json takeReturnData(kit::Json& context);
    // The start of the reply as a log line shows it: secrets masked and, for Obj::Secret, "obj" as well;
    // a secret reply of another shape than an envelope is not shown.
    static std::string forLog(const kit::Json& reply, Obj obj);
};
