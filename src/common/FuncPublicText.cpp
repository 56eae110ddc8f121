/*
 * Formats money amounts, trims decimals, percent-escapes addresses, reads JSON keys, does weekday
 * arithmetic, parses hexadecimal colors and hashes text. ConvertFloat relies on setDivMarkup to
 * drop trailing zeros, and stringToMD5 forwards to md5.
 */
#include "common/FuncPublic.h"
#include "common/PercentEscape.h"
#include "common/TextPattern.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

// printf's fixed notation; a large amount has hundreds of digits.
std::string formatted(const char* format, double value) {
    // The first call only measures; the second writes that many characters plus the terminator.
    // For example, "%.2f" of 1.5 gives length 4, "1.50".
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int hexByte(std::string_view digits) {
    // Callers pass two already checked hex digits: "FF" → 255.
    return std::stoi(std::string(digits), nullptr, 16);
}

} // namespace

std::string FuncPublic::ConvertFloat(double amount) {
    // 12345 → 1.2345 → "1.23" → "1.23万", and 50000 → "5.00" → "5万". Exactly 1e8 fits neither range
    // and, like negative amounts, is written in full with "元".
    if (amount > 9999 && amount < 1e8)
        return setDivMarkup(formatted("%.2f", amount / 1e4)) + "万";
    if (amount > 1e8)
        return setDivMarkup(formatted("%.2f", amount / 1e8)) + "亿";
    return formatted("%.0f", amount) + "元";
}

std::string FuncPublic::setDivMarkup(const std::string& text) {
    // Strips trailing zeros after the point, then a bare point: "1.50" → "1.5" and "5.00" → "5." →
    // "5". Text with no point is unchanged.
    const std::string trimmedZeros = TextPattern::replaceAll(R"(^(\d+?\.\d*?)0+$)", text, "\\1");
    return TextPattern::replaceAll(R"((\d+)\.$)", trimmedZeros, "\\1");
}

std::string FuncPublic::urlEncoderString(const std::string& text) {
    // Letters, digits and "-_.!~*'()" stay: the characters an address may hold less the ones listed.
    // Every byte is escaped, a NUL too: the text does not end at one.
    return PercentEscape::escape(text, [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

kit::Json FuncPublic::tryObjectForKey(const kit::Json& dictionary, const std::string& key, int /*kind*/) {
    // A non-object gives null; a missing key gives a default-constructed Json.
    if (!dictionary.is_object())
        return nullptr;
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? kit::Json() : *found;
}

int FuncPublic::TwoWeeklyDiffer(int a, int b) {
    // Days forward from weekday a to weekday b, a full week when they are equal: a = 5, b = 2
    // gives 2 − 5 + 7 = 4.
    if (a == b)
        return 7;
    return b > a ? b - a : b - a + 7;
}

int FuncPublic::WeekInt(const std::string& text) {
    struct Day {
        std::string_view chinese;
        std::string_view english;
    };
    static constexpr std::array<Day, 6> kDays{{{"星期一", "Monday"},
                                               {"星期二", "Tuesday"},
                                               {"星期三", "Wednesday"},
                                               {"星期四", "Thursday"},
                                               {"星期五", "Friday"},
                                               {"星期六", "Saturday"}}};
    // Names must match exactly, case included; Monday to Saturday give 1 to 6, and Sunday or any
    // other text gives 7.
    for (std::size_t i = 0; i < kDays.size(); ++i) {
        if (text == kDays[i].chinese || text == kDays[i].english)
            return static_cast<int>(i) + 1;
    }
    return 7;
}

kit::Color FuncPublic::getColorWithHexString(const std::string& text) {
    std::string digits(trimmed(text));
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    // Only one prefix is removed, so "#ff8000" becomes "FF8000" and then 255, 128, 0.
    if (digits.starts_with("0X"))
        digits.erase(0, 2);
    else if (digits.starts_with("#"))
        digits.erase(0, 1);
    const bool isHex = std::all_of(digits.begin(), digits.end(),
                                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    // Anything but exactly six hex digits gives a gray of two thirds.
    if (digits.size() != 6 || !isHex)
        return kit::Color::gray(2.0 / 3.0);
    const std::string_view hex(digits);
    return kit::Color::rgb(hexByte(hex.substr(0, 2)), hexByte(hex.substr(2, 2)), hexByte(hex.substr(4, 2)));
}

std::string FuncPublic::stringToMD5(const std::string& text) {
    return md5(text);
}
