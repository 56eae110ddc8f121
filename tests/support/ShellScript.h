#pragma once

#include "app/Shell.h"

#include <sstream>
#include <string>

namespace support {

// Runs the shell's commands on whatever the key window shows and gives what it printed.
inline std::string runShell(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    Shell().run(in, out);
    return out.str();
}

} // namespace support
