#pragma once
// Small value types of the 2D scene: vectors in world units, colours in 0..1.
#include <algorithm>
#include <cmath>

namespace tessera {

/// A point or offset in the plane: world units, screen or reference pixels, by use.
struct Vec2 {
    /// The coordinates; y points up in the world and on the screen alike.
    float x = 0, y = 0;
    constexpr Vec2() = default;
    /// A point from its coordinates, so `{x, y}` reads as one in calls.
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    /// Length, in the vector's own units.
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

/// Component by component.
constexpr Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

/// A point in the scene: x and y in the plane, z for depth (larger is farther); also scales.
struct Vec3 {
    /// World units (or factors, for a scale); z only orders what is drawn over what.
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    /// The point (x_, y_, z_); z 0 lies in the plane sprites are drawn in.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    /// Lifts a plane point to z 0, so 2D code passes points where 3D ones are taken.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    /// Drops z: where the point lies on the plane.
    constexpr Vec2 xy() const { return {x, y}; }
    /// Length, in world units.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// The origin, where a new object stands.
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    /// The scale that leaves a thing as it is.
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

/// A colour with alpha, each channel 0..1, as tints and fades multiply them.
struct Color {
    /// Red, green, blue and alpha; 1 each is opaque white, the tint that changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    /// Opaque white, the tint that changes nothing.
    static constexpr Color White() { return {1, 1, 1, 1}; }
    /// Opaque black, the outline of texts unless set.
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    /// Fully transparent, for fades to nothing.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0..255 channels, as artists write them.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        // Bytes(255, 51, 0) gives r = 1, g = 0.2, b = 0 and an opaque alpha.
        return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
    }
};

/// `a` at t 0 to `b` at t 1, for fades and flights; t is not clamped.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
/// `a` at t 0 to `b` at t 1, component by component.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// `a` at t 0 to `b` at t 1, channel by channel.
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
/// `v` held to 0..1, for fill amounts and alphas.
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
/// The straight-line distance, in world units.
inline float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
/// Moves `current` towards `target` by at most `maxStep`, never overshooting.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    Vec3 d = target - current;
    float len = d.magnitude();
    // Returning the target itself makes arrival exact: from 0 to 10 with steps of 4 the values are
    // 4, 8, 10. The zero test matters when maxStep is negative, as the division below would then
    // be by zero.
    if (len <= maxStep || len == 0) return target;
    return current + d / len * maxStep;
}

/// Multiplies degrees into radians; rotations are given in degrees.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace tessera
