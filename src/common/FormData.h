#pragma once

#include "kit/Json.h"

#include <string>

// A form body built from a dictionary.
struct FormData {
    // "key=value" pairs joined by "&" in the dictionary's order, keys and values form-encoded
    // (QueryEncoder::escape), so that no value can add or replace a pair. A binary value gives its bytes,
    // a text its UTF-8, any other value its JSON text, each escaped alike. Throws std::invalid_argument
    // when `dictionary` is not an object.
    static std::string generateFormDataFromPostDictionary(const kit::Json& dictionary);
};
