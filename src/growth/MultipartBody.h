#pragma once

#include "kit/Json.h"

#include <string>

// A multipart/form-data body as the upload server reads it. Each entry of the dictionary, in its order,
// becomes a part: a binary value a JPEG file named after its key ("image1" → "image1.jpg"), any other
// value a form field with its flattened text.
struct MultipartBody {
    // The boundary the upload server expects.
    static constexpr const char* kBoundary = "------------0x0x0x0x0x0x0x0x";

    std::string boundary;
    std::string body;

    // "multipart/form-data; boundary=<boundary>"
    std::string contentType() const;

    // The body with kBoundary, unless a part carries "--" and the boundary: then a fresh random boundary
    // that no part carries, so that no part can end early or forge another. Throws std::invalid_argument
    // when `dictionary` is not an object.
    static MultipartBody generateFormDataFromPostDictionary(const kit::Json& dictionary);
};
