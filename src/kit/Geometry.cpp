/*
 * Turns points, sizes, rectangles and colours into short text; every number goes through
 * describeNumber, so whole values print without a fraction.
 */
#include "kit/Geometry.h"

#include <cmath>
#include <sstream>

namespace kit {

std::string describeNumber(double value) {
    std::ostringstream out;
    // Whole numbers print without a fraction; huge ones would overflow the conversion.
    if (std::abs(value) < 1e15 && std::abs(value - std::round(value)) < 1e-9)
        out << static_cast<long long>(std::llround(value));
    else
        out << value;
    return out.str();
}

std::string describe(const Point& point) {
    return "(" + describeNumber(point.x) + "," + describeNumber(point.y) + ")";
}

std::string describe(const Size& size) {
    return describeNumber(size.width) + "x" + describeNumber(size.height);
}

std::string describe(const Rect& rect) {
    return "(" + describeNumber(rect.x) + "," + describeNumber(rect.y) + "," + describeNumber(rect.width) +
           "," + describeNumber(rect.height) + ")";
}

std::string describe(const Color& color) {
    // Colour channels are scaled to 0 to 255 and rounded, while alpha stays a fraction: red 0.5
    // and alpha 0.5 give "rgba(128,…,0.5)".
    return "rgba(" + describeNumber(std::lround(color.red * 255)) + "," +
           describeNumber(std::lround(color.green * 255)) + "," +
           describeNumber(std::lround(color.blue * 255)) + "," + describeNumber(color.alpha) + ")";
}

} // namespace kit
