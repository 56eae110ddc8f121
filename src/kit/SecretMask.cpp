#include "kit/SecretMask.h"

#include <array>
#include <string>

namespace kit {

namespace {

constexpr std::array<std::string_view, 7> kSecretNames{"Password", "password",       "newpassword", "vCode",
                                                       "iCode",    "invitationCode", "code"};

void maskInPlace(Json& value) {
    if (value.is_array()) {
        for (Json& item : value)
            maskInPlace(item);
        return;
    }
    if (!value.is_object())
        return;
    for (auto& [name, entry] : value.items()) {
        if (isSecretParameter(name))
            entry = std::string(kMaskedValue);
        else
            maskInPlace(entry);
    }
}

} // namespace

bool isSecretParameter(std::string_view name) {
    for (auto secret : kSecretNames) {
        if (name == secret)
            return true;
    }
    return false;
}

std::string maskSecretsInQuery(std::string_view text) {
    std::string masked;
    masked.reserve(text.size());
    std::size_t pairStart = 0;
    while (pairStart <= text.size()) {
        auto pairEnd = text.find('&', pairStart);
        if (pairEnd == std::string_view::npos)
            pairEnd = text.size();
        const std::string_view pair = text.substr(pairStart, pairEnd - pairStart);
        const auto equals = pair.find('=');
        // In an address the first name follows the "?".
        std::string_view name =
            equals == std::string_view::npos ? std::string_view() : pair.substr(0, equals);
        if (const auto question = name.rfind('?'); question != std::string_view::npos)
            name = name.substr(question + 1);
        if (isSecretParameter(name)) {
            masked.append(pair.substr(0, equals + 1));
            masked.append(kMaskedValue);
        } else {
            masked.append(pair);
        }
        if (pairEnd < text.size())
            masked.push_back('&');
        pairStart = pairEnd + 1;
    }
    return masked;
}

Json maskSecretsInParameters(const Json& parameters) {
    if (!parameters.is_object())
        return parameters;
    Json masked = parameters;
    for (auto& [name, value] : masked.items()) {
        if (isSecretParameter(name))
            value = std::string(kMaskedValue);
    }
    return masked;
}

Json maskSecretsInJson(const Json& value) {
    Json masked = value;
    maskInPlace(masked);
    return masked;
}

std::string bodyForLog(std::string_view body) {
    for (auto secret : kSecretNames) {
        if (body.find("\"" + std::string(secret) + "\"") != std::string_view::npos)
            return "(" + std::to_string(body.size()) + " bytes, not shown: they name a secret)";
    }
    return std::string(body);
}

} // namespace kit
