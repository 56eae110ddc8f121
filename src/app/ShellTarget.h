#pragma once

#include "kit/Geometry.h"
#include "kit/View.h"

#include <optional>
#include <string>

// What a command points at: a view's tag (#TAG), a text shown on screen ("text"), a bundle image shown
// by a button or image view (@name), or a point of the window (X,Y); any of them may pick the N-th
// match in drawing order ([N], from 1).
struct ShellTarget {
    std::optional<int> tag;
    std::string text;
    std::string image;
    std::optional<kit::Point> point;
    std::optional<int> index;

    // As it was written: #5, "登录", @btn_back, 10,20 or "确定"[2].
    std::string describe() const {
        std::string written = tag     ? "#" + std::to_string(*tag)
                              : point ? kit::describeNumber(point->x) + "," + kit::describeNumber(point->y)
                              : !image.empty() ? "@" + image
                                               : kit::quoted(text);
        return index ? written + "[" + std::to_string(*index) + "]" : written;
    }
};
