#pragma once

#include <algorithm>
#include <string>

namespace kit {

// Points, sizes and rectangles in points, with the origin at the top left and y growing downwards.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    bool intersects(const Rect& other) const {
        return x < other.maxX() && other.x < maxX() && y < other.maxY() && other.y < maxY();
    }
    Rect offsetBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    bool operator==(const Rect&) const = default;
};

// The part two rectangles share: empty (no width or no height) when they do not meet.
inline Rect intersection(const Rect& a, const Rect& b) {
    const double x = std::max(a.minX(), b.minX());
    const double y = std::max(a.minY(), b.minY());
    return {x, y, std::max(0.0, std::min(a.maxX(), b.maxX()) - x),
            std::max(0.0, std::min(a.maxY(), b.maxY()) - y)};
}

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    Rect inset(const Rect& rect) const {
        return {rect.x + left, rect.y + top, std::max(0.0, rect.width - left - right),
                std::max(0.0, rect.height - top - bottom)};
    }
    bool operator==(const EdgeInsets&) const = default;
};

// How a view is drawn around its centre: scaled, then rotated (radians, clockwise on screen). The frame
// stays the untransformed one.
struct Transform {
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;

    static Transform rotated(double radians) { return {1, 1, radians}; }
    static Transform scaled(double sx, double sy) { return {sx, sy, 0}; }
    bool isIdentity() const { return scaleX == 1 && scaleY == 1 && rotation == 0; }
    bool operator==(const Transform&) const = default;
};

// Components from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static Color rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color gray(double white, double a = 1) { return {white, white, white, a}; }
    bool operator==(const Color&) const = default;
};

// A number as descriptions show it: whole numbers without a fraction.
std::string describeNumber(double value);
std::string describe(const Point& point);
std::string describe(const Size& size);
std::string describe(const Rect& rect);
// "scaled 2x2 rotated -180°"; "" for the identity.
std::string describe(const Transform& transform);
std::string describe(const Color& color);

} // namespace kit
