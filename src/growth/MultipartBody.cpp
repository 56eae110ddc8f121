/*
 * Builds a multipart/form-data body from a JSON object. partsOf turns each entry into a named
 * part: binary values as raw bytes marked as files, all others as FuncPublic::textOfEntry text.
 * The boundary starts as kBoundary and is replaced by random ones until no part carries its
 * delimiter. Each part is then written with its headers, and the closing delimiter ends the body.
 */
#include "growth/MultipartBody.h"

#include "common/FuncPublic.h"

#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Part {
    std::string name;
    std::string bytes;
    bool isFile = false;
};

std::vector<Part> partsOf(const kit::Json& dictionary) {
    if (!dictionary.is_object())
        throw std::invalid_argument("a multipart body is built from a dictionary, not " +
                                    std::string(dictionary.type_name()));
    std::vector<Part> parts;
    for (const auto& [key, value] : dictionary.items()) {
        if (value.is_binary()) {
            const auto& data = value.get_binary();
            parts.push_back({key, std::string(data.begin(), data.end()), true});
        } else {
            parts.push_back({key, FuncPublic::textOfEntry(value), false});
        }
    }
    return parts;
}

// The search uses the boundary with its leading "--", as it appears in the body. Names are checked
// as well because they are written into the headers.
bool carriesBoundary(const std::vector<Part>& parts, const std::string& boundary) {
    const std::string delimiter = "--" + boundary;
    for (const Part& part : parts) {
        if (part.name.find(delimiter) != std::string::npos || part.bytes.find(delimiter) != std::string::npos)
            return true;
    }
    return false;
}

// Twelve dashes followed by 32 characters drawn from the 36 digits and lowercase letters by
// std::random_device. A clash with part content only costs another pass of the caller's loop.
std::string randomBoundary() {
    static constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string boundary = "------------";
    for (int i = 0; i < 32; ++i)
        boundary += kAlphabet[pick(device)];
    return boundary;
}

} // namespace

std::string MultipartBody::contentType() const {
    return "multipart/form-data; boundary=" + boundary;
}

MultipartBody MultipartBody::generateFormDataFromPostDictionary(const kit::Json& dictionary) {
    const std::vector<Part> parts = partsOf(dictionary);
    MultipartBody result;
    result.boundary = kBoundary;
    while (carriesBoundary(parts, result.boundary))
        result.boundary = randomBoundary();
    for (const Part& part : parts) {
        result.body += "--" + result.boundary + "\r\n";
        // A file part is always labelled image/jpeg and named key + ".jpg", whatever its bytes
        // are.
        if (part.isFile)
            result.body += "Content-Disposition: form-data; name=\"" + part.name + "\"; filename=\"" +
                           part.name + ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\n";
        else
            result.body += "Content-Disposition: form-data; name=\"" + part.name + "\"\r\n\r\n";
        result.body += part.bytes;
        result.body += "\r\n";
    }
    // The closing delimiter has "--" on both sides; an empty object yields this line alone.
    result.body += "--" + result.boundary + "--\r\n";
    return result;
}
