/*
 * Turns a JSON dictionary into a form-encoded body. valueBytes takes each value's raw bytes:
 * binary as it is, text without JSON quotes, anything else as its JSON dump. Key and value both
 * pass through QueryEncoder::escape before being joined as key=value.
 */
#include "common/FormData.h"

#include "common/QueryEncoder.h"

#include <stdexcept>

namespace {

std::string valueBytes(const kit::Json& value) {
    if (value.is_binary())
        return {value.get_binary().begin(), value.get_binary().end()};
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

} // namespace

std::string FormData::generateFormDataFromPostDictionary(const kit::Json& dictionary) {
    if (!dictionary.is_object())
        throw std::invalid_argument("generateFormDataFromPostDictionary: expected a dictionary, got " +
                                    std::string(dictionary.type_name()));
    std::string body;
    for (const auto& [key, value] : dictionary.items()) {
        // '&' goes only between pairs, so an empty dictionary gives "".
        if (!body.empty())
            body += '&';
        body += QueryEncoder::escape(key);
        body += '=';
        body += QueryEncoder::escape(valueBytes(value));
    }
    return body;
}
