#pragma once

#include <stdexcept>

// A shell command that cannot be done; the message says why and is printed after "error: ".
class ShellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
