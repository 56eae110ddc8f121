#pragma once

#include "kit/Json.h"

#include <optional>
#include <string>
#include <string_view>

// Calls a phone number through the application's URL opener ("tel:<number>"), for every screen that dials.
// Numbers come from the server, so only a number written as text is ever dialled: digits, an optional "+"
// in front, and between them blanks, "-" and brackets, which are dropped. A number that starts with
// anything else ("-1", "*#06#") or that the server sent as a JSON number is not dialled.
class PhoneDialer {
public:
    // The number as it would be dialled, or nothing when it is not a number.
    static std::optional<std::string> dialable(std::string_view number);
    // Opens "tel:" with the dialable number; when there is none, opens nothing, logs why and returns
    // false.
    static bool dial(std::string_view number);
    // The same for the entry `key` of a record from the server: only a text is dialled.
    static bool dial(const kit::Json& record, const std::string& key);
};
