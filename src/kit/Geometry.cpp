#include "kit/Geometry.h"

#include <cmath>
#include <sstream>

namespace kit {

namespace {
std::string number(double value) {
    std::ostringstream out;
    if (std::abs(value - std::round(value)) < 1e-9)
        out << static_cast<long long>(std::llround(value));
    else
        out << value;
    return out.str();
}
} // namespace

std::string describe(const Rect& rect) {
    return "(" + number(rect.x) + "," + number(rect.y) + "," + number(rect.width) + "," +
           number(rect.height) + ")";
}

std::string describe(const Color& color) {
    return "rgba(" + number(std::lround(color.red * 255)) + "," + number(std::lround(color.green * 255)) +
           "," + number(std::lround(color.blue * 255)) + "," + number(color.alpha) + ")";
}

} // namespace kit
