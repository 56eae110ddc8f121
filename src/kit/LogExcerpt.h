#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Replies and pushes can be megabytes long: a log line shows their start and then their size, so that
// logging costs the same whatever comes.
inline constexpr std::size_t kLogExcerptBytes = 512;

// The first `limit` bytes of `text`, cut between characters, with "…" when something was cut.
std::string textStart(std::string_view text, std::size_t limit = kLogExcerptBytes);
// The text whole when it is short; otherwise its start and then "(N bytes)".
std::string logExcerpt(std::string_view text);
// " (N bytes)".
std::string sizeNote(std::size_t bytes);

} // namespace kit
