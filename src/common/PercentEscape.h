#pragma once

#include <string>
#include <string_view>

// Percent-escaping of bytes, shared by the encodings that differ only in which characters stay.
struct PercentEscape {
    // Every byte for which `stays` is false becomes "%" and two upper-case hex digits.
    static std::string escape(std::string_view bytes, bool (*stays)(unsigned char));
};
