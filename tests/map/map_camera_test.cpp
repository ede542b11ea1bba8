/*
 * Feeds mouse, finger and wheel input to the map camera and checks where the view ends up. A drag
 * moves the view against the pointer and leaves its last step, in pixels, in deltaV; after the
 * release that step shrinks frame by frame and carries the view on as a glide. The wheel moves the
 * view directly and ends a glide. The bounds limit the edges of the view, not its centre, in each
 * of these ways of moving.
 */
#include "map/map_camera.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/widget.h"

namespace tessera {
namespace {

// A 720 x 1280 screen and a view 2 units high each way: 320 pixels to a unit, 1.125 units half wide.
class MapCameraTest : public testing::EngineTest {
protected:
    MapCameraTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().localPosition = {0, 0, -10};
        eye->AddComponent<Camera>().orthographicSize = 2;
        camera = &eye->AddComponent<MapCamera>();
        // With half a view taken off each side, the centre can go from -2.875 to 2.875 across and
        // from -18 to 18 up.
        camera->Bounds = {{-4, -20}, {4, 20}};
    }
    Vec3 at() const { return camera->transform().localPosition; }
    // Queues the event and then runs frames, since input is taken up by a frame. Two calls in a
    // row therefore put their events in different frames.
    void Send(InputEvent::Type type, Vec2 where, int frames = 1) {
        engine.input().Queue({type, where});
        Frames(frames);
    }
    MapCamera* camera;
};

TEST_F(MapCameraTest, TheWheelScrollsTheMapAsAPageAndStopsAGlide) {
    // A view 4 units high moves 0.6 of a unit a notch: up for a turn away from the player.
    struct Case {
        Vec2 notches;
        Vec2 moved;
    };
    for (const Case& c : {Case{{0, 1}, {0, 0.6f}}, Case{{0, -2}, {0, -1.2f}}, Case{{0.5f, 0}, {0.3f, 0}}}) {
        // Each case starts from the middle, so that the moves do not add up.
        camera->SetPosition({0, 0});
        Send(InputEvent::Type::Wheel, c.notches);
        EXPECT_FLOAT_EQ(at().x, c.moved.x) << c.notches.x << " " << c.notches.y;
        EXPECT_FLOAT_EQ(at().y, c.moved.y) << c.notches.x << " " << c.notches.y;
    }
    Send(InputEvent::Type::PointerDown, {360, 640});
    Send(InputEvent::Type::PointerMove, {360, 740});
    Send(InputEvent::Type::PointerUp, {360, 740});
    // Without a glide under way the check after the wheel would prove nothing.
    ASSERT_NE(camera->deltaV, Vec2{});
    Send(InputEvent::Type::Wheel, {0, 1});
    const Vec3 scrolled = at();
    Frames(5);
    EXPECT_EQ(at(), scrolled) << "the glide stopped with the wheel";
    // Three notches would lead to 17.5 + 1.8 = 19.3, past the highest centre of 20 - 2 = 18.
    camera->SetPosition({0, 17.5f});
    Send(InputEvent::Type::Wheel, {0, 3});
    EXPECT_FLOAT_EQ(at().y, 18) << "the bounds hold";
}

TEST_F(MapCameraTest, AViewWiderThanItsBoundsSitsAtTheUpperLimit) {
    // The view is 2.25 wide and 4 high, more than these bounds hold, so the two limits cross:
    // across, the lower one is 0.125 and the upper one -0.125. The upper one wins.
    camera->Bounds = {{-1, -1}, {1, 1}};
    camera->SetPosition({0.5f, 7});
    EXPECT_FLOAT_EQ(at().x, 1 - 1.125f);
    EXPECT_FLOAT_EQ(at().y, 1 - 2.0f);
    EXPECT_FLOAT_EQ(at().z, -10);
    camera->Bounds = {{-4, -20}, {4, 20}};
    camera->SetPosition({-9, -30});
    EXPECT_EQ(at(), (Vec3{-4 + 1.125f, -18, -10}));
}

TEST_F(MapCameraTest, AMouseDragMovesTheMapWithThePointerAndAReleaseGlidesOn) {
    Send(InputEvent::Type::PointerDown, {360, 640});
    EXPECT_TRUE(camera->touched);
    Send(InputEvent::Type::PointerMove, {360, 740});
    // The pointer went up 100 pixels, so the view went down by as much of the world.
    EXPECT_FLOAT_EQ(at().y, -100.0f / 320);
    EXPECT_EQ(camera->deltaV, (Vec2{0, -100}));
    EXPECT_TRUE(camera->IsDragging());
    Send(InputEvent::Type::PointerUp, {360, 740});
    EXPECT_FALSE(camera->touched);
    const float released = at().y;
    Frames(1);
    // The frame that took the release left the step at -100; this one shrinks it to about -83.3
    // and only then moves the view by a thirtieth of it, about 2.78 units down. Moving before
    // shrinking would give another position.
    EXPECT_FLOAT_EQ(camera->deltaV.y, -100 * (1 - 10.0f / 60));
    EXPECT_FLOAT_EQ(at().y, released + camera->deltaV.y / 30);
}

TEST_F(MapCameraTest, AReleaseAfterThePointerStoodStillLeavesTheMapWhereItIs) {
    struct Case {
        const char* name;
        InputEvent::Type down, move, up;
    };
    for (const Case& c : {Case{"mouse", InputEvent::Type::PointerDown, InputEvent::Type::PointerMove,
                               InputEvent::Type::PointerUp},
                          Case{"finger", InputEvent::Type::TouchDown, InputEvent::Type::TouchMove,
                               InputEvent::Type::TouchUp}}) {
        camera->SetPosition({0, 0});
        Send(c.down, {360, 640});
        Send(c.move, {360, 740});
        Frames(12);  // held still for a fifth of a second, as a player does to aim at a marker
        // Taken after the pause, so that only movement caused by the release counts.
        const float held = at().y;
        Send(c.up, {360, 740});
        Frames(30);
        EXPECT_FLOAT_EQ(at().y, held) << c.name;
    }
}

TEST_F(MapCameraTest, AFlickWithAFrameWithoutMovementStillGlides) {
    // Pointer events and frames do not always pair up: one frame without a move is no stop.
    Send(InputEvent::Type::PointerDown, {360, 640});
    Send(InputEvent::Type::PointerMove, {360, 700});
    // One idle frame must keep the step alive, while the twelve of the test above must drop it; a
    // change to the standstill rule has to satisfy both.
    Frames(1);
    Send(InputEvent::Type::PointerMove, {360, 760});
    Send(InputEvent::Type::PointerUp, {360, 760});
    const float released = at().y;
    Frames(30);
    EXPECT_LT(at().y, released - 0.5f);
}

TEST_F(MapCameraTest, AFingerDragsTheMapToo) {
    Send(InputEvent::Type::TouchDown, {360, 640});
    Send(InputEvent::Type::TouchMove, {300, 560});
    // The finger went left and down, so the view goes right and up.
    EXPECT_FLOAT_EQ(at().x, 60.0f / 320);
    EXPECT_FLOAT_EQ(at().y, 80.0f / 320);
    Send(InputEvent::Type::TouchUp, {300, 560});
    EXPECT_FALSE(camera->touched);
}

TEST_F(MapCameraTest, APressThatHardlyMovesIsATapNotADrag) {
    Send(InputEvent::Type::PointerDown, {360, 640});
    // The move is about 10 pixels long, too short for a drag, whereas the 100 pixels of the mouse
    // test count as one.
    Send(InputEvent::Type::PointerMove, {362, 650});
    EXPECT_FALSE(camera->IsDragging());
}

TEST_F(MapCameraTest, ALongFrameStopsAGlideInsteadOfThrowingTheMapBack) {
    camera->deltaV = {0, 30};
    // At 0.3 seconds the shrink factor 1 - 10 * 0.3 would be -2 and turn the step of 30 into -60,
    // a glide backwards. It has to stop at 0 instead.
    engine.Frame(0.3);
    EXPECT_EQ(camera->deltaV, (Vec2{0, 0}));
    EXPECT_EQ(at(), (Vec3{0, 0, -10}));
}

TEST_F(MapCameraTest, AGlideStopsAtTheBounds) {
    // A step this large would carry the view past 18 within two frames, about 16.7 and then 13.9
    // units, so the bounds have to hold during a glide as well.
    camera->deltaV = {0, 600};
    RunFor(2);
    EXPECT_FLOAT_EQ(at().y, 18);
}

TEST_F(MapCameraTest, ADragOverTheInterfaceLeavesTheMapWhereItIs) {
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("Bar", overlay);
    // The image covers the whole screen, so the press in the middle lands on the interface and not
    // on the map.
    RectTransform::Of(*bar).FillParent();
    bar->AddComponent<Image>();
    Send(InputEvent::Type::PointerDown, {360, 640});
    Send(InputEvent::Type::PointerMove, {360, 740});
    EXPECT_EQ(at(), (Vec3{0, 0, -10}));
    EXPECT_EQ(camera->deltaV, (Vec2{0, -100})) << "the step is still taken, so a release there glides";
    Send(InputEvent::Type::PointerUp, {360, 740});
    // Drops the step left by the drag, so that a glide cannot be mistaken for movement by the
    // wheel.
    camera->deltaV = {};
    Send(InputEvent::Type::Wheel, {0, 1});
    EXPECT_EQ(at(), (Vec3{0, 0, -10})) << "nor does a wheel over it scroll the map";
}

}  // namespace
}  // namespace tessera
