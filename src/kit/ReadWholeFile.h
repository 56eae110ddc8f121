#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kit {

// The bytes of the file, or std::nullopt when it cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace kit
