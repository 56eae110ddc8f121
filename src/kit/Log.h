#pragma once

#include <string_view>

namespace kit {

// One line to standard error, control characters escaped. Callers mask secrets first (kit/SecretMask.h).
void log(std::string_view text);

} // namespace kit
