#pragma once

#include <string_view>

// Tells whether a text is written in Chinese characters only.
struct ChineseText {
    // True for one or more characters from U+4E00 to U+9FA5 and nothing else; false for the empty
    // text and for bytes that are not UTF-8.
    static bool isChinese(std::string_view text);
};
