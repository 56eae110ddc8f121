#pragma once

#include <optional>
#include <string>

// Calls a phone number through the application's URL opener ("tel:<number>"). Numbers come from the
// server, so only a number is ever dialled: blanks and "-" are dropped, and what is left must be an
// optional "+" followed by digits.
class PhoneDialer {
public:
    // The number as it would be dialled, or nothing when it is not a number.
    static std::optional<std::string> dialable(const std::string& number);
    // Opens "tel:" with the dialable number; when there is none, opens nothing, logs why and returns
    // false.
    static bool dial(const std::string& number);
};
