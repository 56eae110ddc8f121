/*
 * Each byte that passes the predicate is copied as it is, and every other byte becomes "%" and two
 * upper-case hex digits, so 0xE4 becomes "%E4".
 */
#include "common/PercentEscape.h"

std::string PercentEscape::escape(std::string_view bytes, bool (*stays)(unsigned char)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (stays(c)) {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.push_back('%');
            escaped.push_back(kHex[c >> 4]);
            escaped.push_back(kHex[c & 0x0F]);
        }
    }
    return escaped;
}
