#pragma once

#include "kit/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reads an XML property list whose top value is a dictionary of texts (<key>…</key><string>…</string>),
// as the bundle's face maps are written.
class PropertyListReader {
public:
    // The dictionary as a JSON object, in the file's order; nullopt and a reason in `error` when the XML is
    // malformed, the top value is not a dictionary, or a value is not a text.
    static std::optional<kit::Json> parse(std::string_view xml, std::string& error);
    // The same for a file; a file that cannot be read is an error too.
    static std::optional<kit::Json> read(const std::filesystem::path& path, std::string& error);
};
