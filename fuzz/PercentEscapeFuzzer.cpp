// The percent-escaping of query values, form values and uploaded Base64 text, decoded again as the
// server decodes it (the HTTP library's own decoder): every escape must give back exactly the input and
// hold nothing but the characters it lets stand and "%XX" escapes.
#include "FuzzInput.h"
#include "common/FuncPublic.h"
#include "common/MBBase64.h"
#include "common/QueryEncoder.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <httplib.h>
#include <string>
#include <string_view>

namespace {

bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Letters, digits, the characters in `standing`, and "%" followed by two upper-case hex digits.
bool onlyEscapesAnd(const std::string& escaped, std::string_view standing) {
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(escaped[i]);
        if (c == '%') {
            if (i + 2 >= escaped.size() || !isUpperHex(escaped[i + 1]) || !isUpperHex(escaped[i + 2]))
                return false;
            i += 2;
        } else if (!std::isalnum(c) && standing.find(static_cast<char>(c)) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string decoded(const std::string& escaped) {
    return httplib::detail::decode_url(escaped, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzing::textOf(data, size));
    using fuzzing::check;

    const std::string query = QueryEncoder::escape(text);
    check(onlyEscapesAnd(query, "-._~/?"), "QueryEncoder::escape lets only -._~/? stand");
    check(decoded(query) == text, "QueryEncoder::escape decodes to the input");

    httplib::Params pairs;
    httplib::detail::parse_query_text(QueryEncoder::encode({{"name", text}, {"value", "1"}}), pairs);
    check(pairs.size() == 2 && pairs.find("name")->second == text, "a query value arrives intact");

    const std::string url = MBBase64::encodeURLString(text);
    check(onlyEscapesAnd(url, "-._"), "encodeURLString lets only -._ stand");
    check(url.empty() || decoded(url) == text, "encodeURLString decodes to the input");

    const std::string address = FuncPublic::urlEncoderString(text);
    check(onlyEscapesAnd(address, "-_.!~*'()"), "urlEncoderString lets only -_.!~*'() stand");
    check(decoded(address) == text, "urlEncoderString decodes to the input");
    return 0;
}
