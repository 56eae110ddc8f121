#include "kit/LogExcerpt.h"

namespace kit {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string textStart(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    std::size_t end = limit;
    // Back to the start of the character the cut falls in; a text that is not UTF-8 is cut at the limit.
    while (end > 0 && limit - end < 4 && isContinuationByte(text[end]))
        --end;
    if (isContinuationByte(text[end]))
        end = limit;
    return std::string(text.substr(0, end)) + "…";
}

std::string logExcerpt(std::string_view text) {
    if (text.size() <= kLogExcerptBytes)
        return std::string(text);
    return textStart(text) + sizeNote(text.size());
}

std::string sizeNote(std::size_t bytes) {
    return " (" + std::to_string(bytes) + " bytes)";
}

} // namespace kit
