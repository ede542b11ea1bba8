/*
 * Checks the geometry of the level map through plain function calls, with no game started. Marker
 * places, the dots between them, the landscape strips and the camera's limits are all worked out
 * from a level count or a view size, so each test sweeps a few such values and checks relations
 * between the results. The trail test feeds the marker places into the dot maker, so its limits
 * hold for real layouts.
 */
#include "scene/map_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessera::map_layout {
namespace {

TEST(MapLayout, MarkersClimbTheMapInsideTheStripWithRoomAboveAndBelow) {
    // The counts sit on both sides of a landscape boundary: 40 levels fill four landscapes and 41
    // need a fifth.
    for (int levels : {1, 7, 10, 40, 41, 60, 500}) {
        const float height = MapHeight(levels);
        EXPECT_EQ(height, float(LandCount(levels)) * kLandHeight) << levels;
        // Starts below the lowest height allowed, so the first marker passes the climbing check
        // too.
        float below = -1;
        for (int i = 0; i < levels; ++i) {
            const Vec2 at = MarkerPlace(i, levels);
            EXPECT_GT(at.y, below) << levels << " levels, marker " << i + 1;
            EXPECT_LE(std::abs(at.x) + 0.45f, kStripHalfWidth) << levels << " levels, marker " << i + 1;
            EXPECT_GE(at.y, 1.0f) << levels;
            EXPECT_LE(at.y, height - 2.0f) << levels;
            below = at.y;
        }
    }
    // An empty map still gets one landscape.
    EXPECT_EQ(LandCount(0), 1);
    EXPECT_EQ(LandCount(40), 4);
    EXPECT_EQ(LandCount(41), 5);
    EXPECT_EQ(LandCount(60), 6);
}

TEST(MapLayout, EachStretchOfTenLevelsHasItsLandscapeAndTheHighlandsTakeTwenty) {
    const struct {
        // Landscapes count from 0 and pictures from 1. The cycle is six long with picture 5 used
        // twice, so landscape 10 is the fifth of its round and shows 5, and 12 starts again at 1.
        int land, art;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 5}, {6, 1}, {10, 5}, {12, 1}};
    for (const auto& c : cases) EXPECT_EQ(LandscapeOf(c.land), c.art) << "landscape " << c.land;
}

TEST(MapLayout, TheTrailRunsBetweenMarkersAndKeepsOffThem) {
    for (int levels : {10, 40, 60}) {
        std::vector<Vec2> markers;
        for (int i = 0; i < levels; ++i) markers.push_back(MarkerPlace(i, levels));
        const auto dots = TrailDots(markers);
        for (size_t i = 0; i + 1 < markers.size(); ++i) {
            const float gap = (markers[i + 1] - markers[i]).magnitude();
            // A dot counts as between two markers when it is nearer to each of them than they are
            // to one another.
            const bool shown = std::any_of(dots.begin(), dots.end(), [&](Vec2 d) {
                return (d - markers[i]).magnitude() < gap && (d - markers[i + 1]).magnitude() < gap;
            });
            EXPECT_TRUE(shown) << levels << " levels: no dot from marker " << i + 1 << " to the next";
        }
        for (Vec2 dot : dots) {
            for (Vec2 m : markers) EXPECT_GE((dot - m).magnitude(), 0.45f) << levels;
            EXPECT_GE(dot.y, markers.front().y);
            EXPECT_LE(dot.y, markers.back().y);
        }
    }
    EXPECT_TRUE(TrailDots({}).empty());
    EXPECT_TRUE(TrailDots({{0, 0}}).empty());
}

TEST(MapLayout, AViewWideEnoughForThePathStaysCentredAndANarrowerOneRoamsTheStrip) {
    EXPECT_EQ(RoamHalfWidth(3.9f), 3.9f);
    EXPECT_EQ(RoamHalfWidth(1.5f), kStripHalfWidth);
}

// The lowest view's top edge cuts no marker's button on the shipped map of sixty levels, for the
// views (twice the camera size) of the screens the game is made for: 9:16, the tall phones and the
// landscape window, and 4:3; and the view rises off the bottom only by a little.
TEST(MapLayout, TheLowestViewsTopEdgeCutsNoButton) {
    constexpr int kLevels = 60;
    for (float view : {14.0f, 10.6f, 10.5f}) {
        // The floor is the view's bottom edge, so adding the view height gives the top edge
        // compared with each marker.
        const float floor = ViewFloor(view, kLevels);
        EXPECT_GE(floor, 0) << view;
        EXPECT_LE(floor, 0.3f) << view;
        for (int i = 0; i < kLevels; ++i)
            EXPECT_GE(std::abs(MarkerPlace(i, kLevels).y - (floor + view)), kMarkerHalfSize)
                << "a view " << view << " high, marker " << i + 1;
    }
}

}  // namespace
}  // namespace tessera::map_layout
