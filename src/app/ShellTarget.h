#pragma once

#include "kit/View.h"

#include <optional>
#include <string>

// What a command points at: a view's tag (#TAG) or a text shown on screen ("text").
struct ShellTarget {
    std::optional<int> tag;
    std::string text;

    // As it was written: #5 or "登录".
    std::string describe() const { return tag ? "#" + std::to_string(*tag) : kit::quoted(text); }
};
