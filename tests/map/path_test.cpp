/*
 * Checks the geometry a walk along the map relies on. A path holds waypoint objects in order and
 * answers with segment lengths and with the four indexes that shape a curve between two of them.
 * The spline takes four such points and runs between the middle two. Paths with too few points
 * must give harmless answers instead of reading past their list.
 */
#include "map/path.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "map/spline_curve.h"
#include "platform/game_object.h"

namespace tessera {
namespace {

class PathTest : public testing::EngineTest {
protected:
    Path& MakePath(std::vector<Vec2> points) {
        Path& path = GameObject::Create("Path")->AddComponent<Path>();
        for (Vec2 p : points) {
            // Points are children of the path, and the order of this loop is the order of the
            // path.
            GameObject* o = GameObject::Create("Point", &path.gameObject());
            o->transform().localPosition = {p.x, p.y, 0};
            path.Waypoints.push_back(o);
        }
        return path;
    }
};

TEST_F(PathTest, ControlPointsStayOnThePathSoItsEndsRepeatThemselves) {
    const Path& path = MakePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    struct Case {
        int base;
        bool forward;
        std::array<int32_t, 4> indexes;
    };
    // The four are the point behind the base, the base, and the next two in the walking direction,
    // each clamped to 0..4. Base 3 forward would be 2, 3, 4, 5 and becomes 2, 3, 4, 4.
    for (Case c : {Case{0, true, {0, 0, 1, 2}}, Case{2, true, {1, 2, 3, 4}}, Case{3, true, {2, 3, 4, 4}},
                   Case{4, false, {4, 4, 3, 2}}, Case{1, false, {2, 1, 0, 0}}})
        EXPECT_EQ(path.GetSplinePointIndexes(c.base, c.forward), c.indexes)
            << c.base << (c.forward ? " forward" : " back");
}

TEST_F(PathTest, LengthsAreStraightAndTheLastWrapsToTheFirst) {
    const Path& path = MakePath({{0, 0}, {3, 4}, {3, 6}});
    EXPECT_FLOAT_EQ(path.GetLength(0), 5);
    EXPECT_FLOAT_EQ(path.GetLength(1), 2);
    // From (3, 6) back to (0, 0): the root of 9 + 36.
    EXPECT_FLOAT_EQ(path.GetLength(2), std::sqrt(45.0f));
    EXPECT_EQ(path.GetLength(3), 0);
    EXPECT_EQ(path.GetLength(-1), 0);
}

TEST_F(PathTest, AnEmptyOrSinglePointPathHasNoLengthAndNoPointsToFind) {
    const Path& empty = MakePath({});
    EXPECT_EQ(empty.GetLength(0), 0);
    EXPECT_EQ(empty.IndexOf(&empty.gameObject()), -1);
    EXPECT_EQ(empty.GetSplinePointIndexes(0, true), (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(MakePath({{1, 1}}).GetLength(0), 0);
}

TEST(SplineCurve, RunsFromTheSecondPointToTheThirdThroughTheCatmullRomMiddle) {
    SplineCurve curve;
    curve.ApplyPoints({0, 0}, {1, 0}, {2, 2}, {4, 2});
    EXPECT_EQ(curve.GetPoint(0), (Vec2{1, 0}));
    EXPECT_EQ(curve.GetPoint(1), (Vec2{2, 2}));
    // 0.5 × (2b + (c − a)/2 + (2a − 5b + 4c − d)/4 + (−a + 3b − 3c + d)/8) per coordinate
    EXPECT_FLOAT_EQ(curve.GetPoint(0.5f).x, 1.4375f);
    // For y the terms are 0, 1, 1.5 and -0.5, and half their sum is 1.
    EXPECT_FLOAT_EQ(curve.GetPoint(0.5f).y, 1.0f);
    // With an end repeated the segment still ends on it, leaving it in the path's direction.
    EXPECT_EQ(SplineCurve::GetPoint({0, 0}, {0, 0}, {1, 0}, {2, 0}, 0), (Vec2{0, 0}));
    // Half of 0 + 0.5 + 0.5 - 0.125. It falls short of the middle, 0.5, because the repeated point
    // halves the starting slope.
    EXPECT_FLOAT_EQ(SplineCurve::GetPoint({0, 0}, {0, 0}, {1, 0}, {2, 0}, 0.5f).x, 0.4375f);
}

}  // namespace
}  // namespace tessera
