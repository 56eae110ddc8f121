#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 and percent-escaping of byte buffers, as the voice and picture uploads send their bytes.
class MBBase64 {
public:
    // Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) passed through encodeURLString;
    // "" for no bytes. "+", "/" and "=" come out as %2B, %2F and %3D. For the block client's uploads.
    static std::string base64Encoding(std::string_view bytes);
    // The same Base64 text without the escaping, for pictures sent through the gateway: the gateway
    // form-encodes every value itself, so its server gets this text back.
    static std::string plainBase64Encoding(std::string_view bytes);

    // Percent-escapes (upper-case hex, per UTF-8 byte) everything but letters, digits, "-", "." and "_":
    // the reserved characters and every character that may not stand in an address. "" when `text` is not
    // valid UTF-8.
    static std::string encodeURLString(std::string_view text);

    // Decodes Base64 text: white space and "=" are skipped anywhere; any other character outside the
    // alphabet, or a last group of a single character, gives no result; "" gives empty bytes.
    // A missing text throws std::invalid_argument.
    static std::optional<std::string> dataWithBase64EncodedString(std::optional<std::string_view> text);
};
