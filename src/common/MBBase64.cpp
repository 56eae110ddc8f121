/*
 * Encodes bytes as standard Base64 with OpenSSL's EVP_EncodeBlock and decodes Base64 by hand, six
 * bits per character. The escaped form first checks that the text is valid UTF-8 and then
 * percent-escapes it. Base64 output is pure ASCII, so that check can only reject text given to
 * encodeURLString directly. The bytes "ab" give "YWI=" plain and "YWI%3D" escaped.
 */
#include "common/MBBase64.h"

#include "common/PercentEscape.h"

#include <cstdint>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

// Length of the UTF-8 sequence that starts at `text[i]`, or 0 when it is not a valid one.
std::size_t validSequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid instead of being read past the
    // end.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // This is the smallest code point each length may carry, indexed by length. C0 80 decodes to 0
    // in two bytes, which is below 0x80, so it is overlong and gives 0.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < kSmallest[length];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return overlong || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

bool isAddressSafe(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool isSkipped(unsigned char c) {
    return c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string MBBase64::base64Encoding(std::string_view bytes) {
    return encodeURLString(plainBase64Encoding(bytes));
}

std::string MBBase64::plainBase64Encoding(std::string_view bytes) {
    if (bytes.empty())
        return {};
    // The buffer holds four characters per started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. Two bytes take 5, and the resize to the returned length 4 drops the
    // NUL.
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

std::string MBBase64::encodeURLString(std::string_view text) {
    // Every sequence must be valid UTF-8 before any byte is escaped; one bad sequence anywhere
    // empties the whole result.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = validSequenceLength(text, i);
        if (length == 0)
            return {};
        i += length;
    }
    return PercentEscape::escape(text, isAddressSafe);
}

std::optional<std::string> MBBase64::dataWithBase64EncodedString(std::optional<std::string_view> text) {
    if (!text)
        throw std::invalid_argument("MBBase64::dataWithBase64EncodedString: no text given");
    std::string bytes;
    std::uint32_t group = 0;
    int groupLength = 0;
    for (unsigned char c : *text) {
        if (isSkipped(c))
            continue;
        const int value = base64Value(c);
        if (value < 0)
            return std::nullopt;
        // Each character adds six bits. Four characters make 24 bits, which split into three
        // bytes, most significant first.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++groupLength == 4) {
            bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
            bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
            bytes.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            groupLength = 0;
        }
    }
    // Two leftover characters give 12 bits, whose top eight make one byte; three give 18 bits and
    // two bytes. For "YWI" the group is 99720: 99720 >> 10 is 97 ('a') and (99720 >> 2) & 0xFF is
    // 98 ('b').
    switch (groupLength) {
    case 1:
        return std::nullopt; // six bits cannot make a byte
    case 2:
        bytes.push_back(static_cast<char>((group >> 4) & 0xFF));
        break;
    case 3:
        bytes.push_back(static_cast<char>((group >> 10) & 0xFF));
        bytes.push_back(static_cast<char>((group >> 2) & 0xFF));
        break;
    default:
        break;
    }
    return bytes;
}
