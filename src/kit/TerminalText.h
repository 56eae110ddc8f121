#pragma once

#include <string>
#include <string_view>

namespace kit {

// Text that is safe to print on a terminal: texts from the server or a script may carry escape
// sequences that would move the cursor, retitle the window or worse.
class TerminalText {
public:
    // The text with control characters written as escapes: \n, \r, \t, \xNN for the other C0 bytes
    // and DEL, \u00NN for the C1 characters (U+0080 to U+009F). Everything else, Chinese included,
    // stays as it is.
    static std::string escaped(std::string_view text);
};

} // namespace kit
