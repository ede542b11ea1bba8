/*
 * Evaluates a Catmull-Rom segment by running the same cubic on x and on y.
 */
#include "map/spline_curve.h"

namespace tessera {

namespace {

float CatmullRom(float a, float b, float c, float d, float t) {
    // At t = 0 this is b; at t = 1 the terms sum to c.
    return 0.5f *
           (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (-a + 3 * b - 3 * c + d) * t * t * t);
}

}  // namespace

Vec2 SplineCurve::GetPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    return {CatmullRom(a.x, b.x, c.x, d.x, t), CatmullRom(a.y, b.y, c.y, d.y, t)};
}

}  // namespace tessera
