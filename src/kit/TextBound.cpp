#include "kit/TextBound.h"

namespace kit {

std::size_t TextBound::prefixLength(std::string_view text, std::size_t characters) {
    std::size_t counted = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Every byte but a continuation byte starts a character, so a cut never splits one.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && counted++ == characters)
            return at;
    }
    return text.size();
}

std::string TextBound::bounded(std::string_view text) {
    const std::size_t length = boundedLength(text);
    std::string shown(text.substr(0, length));
    if (length < text.size())
        shown += kEllipsis;
    return shown;
}

} // namespace kit
