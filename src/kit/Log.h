#pragma once

#include <string_view>

namespace kit {

// Writes one line to standard error. Callers mask secrets first (kit/SecretMask.h).
void log(std::string_view text);

} // namespace kit
