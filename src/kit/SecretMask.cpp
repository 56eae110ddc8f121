#include "kit/SecretMask.h"

#include <algorithm>
#include <array>
#include <string>

namespace kit {

namespace {

// In lower case: names are matched without regard to case ("PassWord" is a password too).
constexpr std::array<std::string_view, 6> kSecretNames{"password", "newpassword",    "vcode",
                                                       "icode",    "invitationcode", "code"};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = lower(c);
    return lowered;
}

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
        if (name.size() == secret.size() && std::equal(name.begin(), name.end(), secret.begin(),
                                                       [](char a, char b) { return lower(a) == b; }))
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
    const std::string lowered = lowerCase(body);
    for (auto secret : kSecretNames) {
        if (lowered.find("\"" + std::string(secret) + "\"") != std::string::npos)
            return "(" + std::to_string(body.size()) + " bytes, not shown: they name a secret)";
    }
    return std::string(body);
}

} // namespace kit
