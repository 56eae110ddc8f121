#include "kit/SecretMask.h"

#include "kit/LogExcerpt.h"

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

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// In a lower-case text: a secret named as a quoted key ("password") or as a form field (password=).
bool namesASecret(std::string_view lowered) {
    for (auto secret : kSecretNames) {
        for (auto at = lowered.find(secret); at != std::string_view::npos;
             at = lowered.find(secret, at + 1)) {
            const char before = at == 0 ? ' ' : lowered[at - 1];
            const std::size_t end = at + secret.size();
            const char after = end < lowered.size() ? lowered[end] : ' ';
            if ((before == '"' && after == '"') || (!isNameCharacter(before) && after == '='))
                return true;
        }
    }
    return false;
}

// Writes compact JSON with its secrets masked until the excerpt's length is reached.
class LogJsonWriter {
public:
    std::string write(const Json& value, std::string_view alsoSecret) {
        m_alsoSecret = alsoSecret;
        writeValue(value, true);
        if (m_cut)
            m_out += "…";
        return std::move(m_out);
    }

private:
    bool full() {
        if (m_out.size() >= kLogExcerptBytes)
            m_cut = true;
        return m_cut;
    }

    void writeText(std::string_view text) {
        const std::size_t room = kLogExcerptBytes - std::min(kLogExcerptBytes, m_out.size());
        std::string start = textStart(text, room);
        if (start.size() < text.size())
            m_cut = true;
        m_out += Json(maskSecretsInAddress(start)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    void writeValue(const Json& value, bool top) {
        if (full())
            return;
        if (value.is_string()) {
            writeText(value.get_ref<const std::string&>());
        } else if (value.is_array()) {
            m_out += '[';
            bool first = true;
            for (const Json& item : value) {
                if (full())
                    return;
                if (!first)
                    m_out += ',';
                first = false;
                writeValue(item, false);
            }
            m_out += ']';
        } else if (value.is_object()) {
            m_out += '{';
            bool first = true;
            for (const auto& [name, entry] : value.items()) {
                if (full())
                    return;
                if (!first)
                    m_out += ',';
                first = false;
                writeText(name);
                m_out += ':';
                if (isSecretParameter(name) || (top && !m_alsoSecret.empty() && name == m_alsoSecret))
                    writeText(kMaskedValue);
                else
                    writeValue(entry, false);
            }
            m_out += '}';
        } else {
            m_out += value.dump();
        }
    }

    std::string_view m_alsoSecret;
    std::string m_out;
    bool m_cut = false;
};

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

std::string queryForLog(std::string_view text) {
    std::string shown = maskSecretsInQuery(textStart(text));
    if (text.size() > kLogExcerptBytes)
        shown += sizeNote(text.size());
    return shown;
}

std::string maskUsersInAddresses(std::string_view text) {
    constexpr std::string_view kSchemeEnd = "://";
    std::string masked;
    std::size_t copied = 0;
    for (auto scheme = text.find(kSchemeEnd); scheme != std::string_view::npos;
         scheme = text.find(kSchemeEnd, scheme + 1)) {
        const std::size_t authority = scheme + kSchemeEnd.size();
        const std::size_t authorityEnd =
            std::min(text.find_first_of("/?#\\ \t\r\n\"'<>", authority), text.size());
        const std::size_t at = text.rfind('@', authorityEnd - 1);
        if (at == std::string_view::npos || at < authority || at >= authorityEnd)
            continue;
        masked.append(text.substr(copied, authority - copied));
        masked.append(kMaskedValue);
        copied = at;
    }
    masked.append(text.substr(copied));
    return masked;
}

std::string maskSecretsInAddress(std::string_view address) {
    return maskSecretsInQuery(maskUsersInAddresses(address));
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

std::string jsonStartForLog(const Json& value, std::string_view alsoSecret) {
    return LogJsonWriter().write(value, alsoSecret);
}

std::string bodyForLog(std::string_view body) {
    // A secret beyond the start is not shown, and its name would lie in the start if its value did.
    const std::string start = textStart(body);
    if (namesASecret(lowerCase(start)))
        return "(" + std::to_string(body.size()) + " bytes, not shown: they name a secret)";
    std::string shown = maskUsersInAddresses(start);
    if (start.size() < body.size())
        shown += sizeNote(body.size());
    return shown;
}

} // namespace kit
