/*
 * Walks a figure along a path and checks its timing, its exact stops and the callback that ends a
 * walk. Move starts a walk and later frames carry it on, segment by segment, each lasting its
 * straight length divided by the speed. When a walk has no distance to cover or cannot be made,
 * the figure is put on its target and the callback still runs, so whoever waits for it is not left
 * hanging. The tests also read the mover's own fields to see which segment it is on and how long
 * that will take.
 */
#include "map/waypoints_mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace tessera {
namespace {

class WalkTest : public testing::EngineTest {
protected:
    Path* path = nullptr;
    WaypointsMover* mover = nullptr;
    int finished = 0;

    // Builds a new path and a new figure on each call and points the members at them, so a test
    // can call it again for each case without state left from the last walk.
    void MakePath(std::vector<Vec2> points, bool curved = false) {
        path = &GameObject::Create("Path")->AddComponent<Path>();
        path->IsCurved = curved;
        for (Vec2 p : points) {
            GameObject* o = GameObject::Create("Point", &path->gameObject());
            o->transform().localPosition = {p.x, p.y, 0};
            path->Waypoints.push_back(o);
        }
        mover = &GameObject::Create("Figure")->AddComponent<WaypointsMover>();
        mover->Path = path;
        mover->Speed = 2;
    }
    GameObject* point(int i) const { return path->Waypoints[size_t(i)].get(); }
    Vec2 figure() const { return mover->transform().position().xy(); }
    // A negative start stands for no start object and passes null, which the mover has to treat as
    // a start off the path.
    void Walk(int from, int to) {
        mover->Move(from < 0 ? nullptr : point(from), point(to), [this] { ++finished; });
    }
};

// Lengths 1, 2, 1, 3, 1 so that every segment takes its own time.
const std::vector<Vec2> kUneven = {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {0, 7}, {0, 8}};

TEST_F(WalkTest, FromFiveToTwoPassesFourAndThreeEachSegmentAtItsLengthOverTheSpeed) {
    MakePath(kUneven);
    Walk(5, 2);
    std::vector<int> passedAt;  // the frame the figure stands on waypoints 4, 3 and 2
    int want = 4;
    // The walk needs about 150 frames, so the limit of 200 makes a stalled figure fail the size
    // check below instead of looping for ever.
    for (int frame = 1; frame <= 200 && want >= 2; ++frame) {
        Frames(1);
        // The comparison is exact: the figure must stand on each waypoint for a frame, not just
        // pass it between two frames.
        if (figure() == path->PointAt(want)) passedAt.push_back(frame), --want;
    }
    // 1 / 2 s, then 3 / 2 s, then 1 / 2 s at 60 frames a second, give or take the frame it lands in.
    ASSERT_EQ(passedAt.size(), 3u);
    EXPECT_NEAR(passedAt[0], 30, 1);
    EXPECT_NEAR(passedAt[1] - passedAt[0], 90, 1);
    EXPECT_NEAR(passedAt[2] - passedAt[1], 30, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mover->_isRunning);
}

TEST_F(WalkTest, CurvedSegmentsTakeTheirStraightLengthOverTheSpeed) {
    MakePath(kUneven, true);
    Walk(5, 2);
    // Move has already prepared the first segment, so its time can be read before any frame runs.
    std::vector<float> times{mover->_partTime};
    while (mover->_isRunning) {
        const int heading = mover->_nextInd;
        Frames(1);
        // A changed target index marks a new segment. The running flag is tested again because the
        // last frame ends the walk without starting one.
        if (mover->_isRunning && mover->_nextInd != heading) times.push_back(mover->_partTime);
    }
    EXPECT_EQ(times, (std::vector<float>{0.5f, 1.5f, 0.5f}));
    EXPECT_EQ(figure(), path->PointAt(2)) << "a curved walk ends exactly on its waypoint";
}

TEST_F(WalkTest, TheCurvesFirstAndLastSegmentsUseTheirEndPointTwice) {
    MakePath({{0, 0}, {1, 1}, {0, 2}, {1, 3}, {0, 4}}, true);
    Walk(0, 4);
    // A reference, so the second check sees the points of the last segment rather than a copy of
    // the first.
    const auto& p = mover->_splineCurve._points;
    EXPECT_EQ(p,
              (std::array<Vec2, 4>{path->PointAt(0), path->PointAt(0), path->PointAt(1), path->PointAt(2)}));
    while (mover->_isRunning && mover->_nextInd != 4) Frames(1);
    EXPECT_EQ(p,
              (std::array<Vec2, 4>{path->PointAt(2), path->PointAt(3), path->PointAt(4), path->PointAt(4)}));
}

TEST_F(WalkTest, AWalkToWhereTheFigureStandsEndsInTheSameCall) {
    MakePath(kUneven);
    Walk(3, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mover->_isRunning);
    EXPECT_EQ(figure(), path->PointAt(3));
}

TEST_F(WalkTest, ASecondWalkDuringAWalkIsDropped) {
    MakePath(kUneven);
    Walk(0, 2);
    // Adding 100 makes a wrongly run second callback stand out from a repeated first one. The
    // first walk takes 3 / 2 s, so three seconds would leave time for the other as well.
    mover->Move(point(5), point(4), [this] { finished += 100; });
    RunFor(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(figure(), path->PointAt(2));
}

TEST_F(WalkTest, AWalkThatCannotBeMadePutsTheFigureOnItsTargetAndStillEnds) {
    std::vector<std::string> logged;
    // The sink writes to a local list, so the previous one has to be put back before the test
    // returns.
    auto previous = SetLogSink([&](const std::string& line) { logged.push_back(line); });
    struct Case {
        const char* name;
        float speed;
        int from;
    };
    // NaN needs its own case because every ordering comparison with it is false, so a test for
    // speed <= 0 lets it through.
    for (Case c : {Case{"speed 0", 0, 0}, Case{"negative speed", -3, 0}, Case{"speed NaN", std::nanf(""), 0},
                   Case{"start off the path", 2, -1}}) {
        MakePath(kUneven);
        mover->Speed = c.speed;
        finished = 0;
        logged.clear();
        Walk(c.from, 4);
        EXPECT_EQ(finished, 1) << c.name;
        EXPECT_FALSE(mover->_isRunning) << c.name;
        EXPECT_EQ(figure(), path->PointAt(4)) << c.name;
        EXPECT_EQ(logged.size(), 1u) << c.name;
    }
    // A path with no points at all: nothing to divide by, and the figure still arrives.
    MakePath({});
    GameObject* target = GameObject::Create("Target");
    target->transform().localPosition = {3, 2, 0};
    finished = 0;
    mover->Move(target, target, [this] { ++finished; });
    RunFor(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(figure(), (Vec2{3, 2}));
    SetLogSink(previous);
}

TEST_F(WalkTest, PointsOnTopOfEachOtherNeitherStallNorPoisonThePosition) {
    for (bool curved : {false, true}) {
        // The middle segment has length 0 and so lasts 0 s; dividing elapsed time by that could
        // give NaN, which would stay in the position. The other two take about 0.7 s each, well
        // inside the three seconds.
        MakePath({{0, 0}, {1, 1}, {1, 1}, {2, 0}}, curved);
        finished = 0;
        Walk(0, 3);
        RunFor(3);
        EXPECT_EQ(finished, 1) << curved;
        EXPECT_EQ(figure(), (Vec2{2, 0})) << curved;
    }
}

}  // namespace
}  // namespace tessera
