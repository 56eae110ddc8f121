// Base64 as the uploads encode it (escaped for the block client, plain for the gateway) and as the
// decoding routine reads it. Any text decodes or is refused without harm; bytes encoded (and unescaped as
// the server does) and decoded come back unchanged; and what decodes, encoded again, decodes to the same
// bytes.
#include "FuzzInput.h"
#include "common/MBBase64.h"

#include <cstddef>
#include <cstdint>
#include <httplib.h>
#include <optional>
#include <string>

namespace {

std::optional<std::string> roundTrip(const std::string& bytes) {
    const std::string escaped = MBBase64::base64Encoding(bytes);
    return MBBase64::dataWithBase64EncodedString(httplib::detail::decode_url(escaped, false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzzing::textOf(data, size));
    using fuzzing::check;

    check(roundTrip(input) == input, "encoded bytes decode to themselves");
    check(MBBase64::dataWithBase64EncodedString(MBBase64::plainBase64Encoding(input)) == input,
          "plain Base64 decodes to the bytes");
    if (const auto bytes = MBBase64::dataWithBase64EncodedString(input))
        check(roundTrip(*bytes) == *bytes, "decoded bytes encode and decode to themselves");
    return 0;
}
