#pragma once

#include "kit/Json.h"

#include <string>

// A form body built from a dictionary.
struct FormData {
    // "key=value" pairs joined by "&" in the dictionary's order; a binary value gives its bytes, a
    // text its UTF-8, any other value its JSON text. Nothing is escaped. Throws std::invalid_argument
    // when `dictionary` is not an object.
    static std::string generateFormDataFromPostDictionary(const kit::Json& dictionary);
};
