#pragma once

#include <cmath>
#include <numbers>

namespace engine {

constexpr float toRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}
constexpr float toDegrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

// A place or an offset. The origin is at the bottom left and y points up.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    // Takes any kind of number: geometry is often worked out in double and rounded once, here.
    constexpr Point(auto xValue, auto yValue) : x(static_cast<float>(xValue)), y(static_cast<float>(yValue)) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr bool operator==(const Point&) const = default;

    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distanceTo(Point other) const { return (*this - other).length(); }
    // The same direction with length 1; a zero offset stays zero.
    Point unit() const { return lengthSquared() > 0 ? *this / length() : Point{}; }
};

inline constexpr Point kAnchorCentre{0.5f, 0.5f};
inline constexpr Point kAnchorBottomLeft{0, 0};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(auto w, auto h) : width(static_cast<float>(w)), height(static_cast<float>(h)) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Point centre() const { return {width / 2, height / 2}; }
};

// An upright rectangle, from its bottom-left corner. Edges count as inside.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}
    constexpr Rect(auto left, auto bottom, auto w, auto h) : Rect(Point(left, bottom), Size(w, h)) {}

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    constexpr bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    constexpr bool intersects(const Rect& other) const {
        return right() >= other.x && other.right() >= x && top() >= other.y && other.top() >= y;
    }
    constexpr bool operator==(const Rect&) const = default;

    // The smallest rectangle that holds both.
    Rect united(const Rect& other) const;
    // What both cover; of size zero when they do not meet.
    Rect clippedTo(const Rect& other) const;
};

// An affine map, given by where it sends the two axes and the origin.
struct Transform {
    Point xAxis{1, 0};
    Point yAxis{0, 1};
    Point origin;

    constexpr Point applyToOffset(Point p) const { return xAxis * p.x + yAxis * p.y; }
    constexpr Point apply(Point p) const { return applyToOffset(p) + origin; }
    // The upright box around the mapped rectangle.
    Rect apply(const Rect& rect) const;
    // `parent * child` applies the child first.
    constexpr Transform operator*(const Transform& child) const {
        return {applyToOffset(child.xAxis), applyToOffset(child.yAxis), apply(child.origin)};
    }
    // A map that flattens everything has no inverse; the answer then sends every point out of reach.
    Transform inverse() const;
};

}  // namespace engine
