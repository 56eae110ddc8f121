#pragma once

#include "kit/Json.h"

#include <string>
#include <string_view>

namespace kit {

// Passwords, verification codes and invitation codes never reach a log line: these replace the values of
// the parameters "password", "newpassword", "vCode", "iCode", "invitationCode" and "code", in any mix of
// upper and lower case, and the user part of addresses ("http://user:password@host/"), with kMaskedValue.

inline constexpr std::string_view kMaskedValue = "***";

bool isSecretParameter(std::string_view name);
// A query, a form body or a whole address with its query ("name=value" pairs joined by "&").
std::string maskSecretsInQuery(std::string_view text);
// The start of a query or form body (kit/LogExcerpt.h) with its secrets masked, then its size when cut.
std::string queryForLog(std::string_view text);
// The user part of every address in the text ("scheme://user:password@host").
std::string maskUsersInAddresses(std::string_view text);
// An address as a log shows it: its user part and the secrets of its query masked.
std::string maskSecretsInAddress(std::string_view address);
// A parameter dictionary; other values are kept as they are.
Json maskSecretsInParameters(const Json& parameters);
// A reply: the secret entries of every object in it, at any depth.
Json maskSecretsInJson(const Json& value);
// A reply as a log shows it: the start of its compact JSON text (kit/LogExcerpt.h), cut with "…", with
// the secret entries of every object masked, and so the top object's entry `alsoSecret` when given, and
// addresses and queries inside texts masked too. The work is bounded by the excerpt, not the reply.
std::string jsonStartForLog(const Json& value, std::string_view alsoSecret = {});
// A body that is not JSON, as a log shows it: its start (kit/LogExcerpt.h) with addresses masked, unless
// that start names a secret as a quoted key or as a form field ("password=..."), when only its length is
// shown.
std::string bodyForLog(std::string_view body);

} // namespace kit
