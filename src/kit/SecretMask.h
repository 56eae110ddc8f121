#pragma once

#include "kit/Json.h"

#include <string>
#include <string_view>

namespace kit {

// Passwords, verification codes and invitation codes never reach a log line: these replace the values of
// the parameters "password", "newpassword", "vCode", "iCode", "invitationCode" and "code", in any mix of
// upper and lower case, with kMaskedValue.

inline constexpr std::string_view kMaskedValue = "***";

bool isSecretParameter(std::string_view name);
// A query, a form body or a whole address with its query ("name=value" pairs joined by "&").
std::string maskSecretsInQuery(std::string_view text);
// A parameter dictionary; other values are kept as they are.
Json maskSecretsInParameters(const Json& parameters);
// A reply: the secret entries of every object in it, at any depth.
Json maskSecretsInJson(const Json& value);
// A body that is not JSON, as a log shows it: as it is, unless a secret name appears in it as a quoted
// key, when only its length is shown.
std::string bodyForLog(std::string_view body);

} // namespace kit
