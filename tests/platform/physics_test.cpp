/*
 * Drives bodies, colliders and pointer events through real engine frames and checks the
 * velocities, hit results and callbacks that come out. The fixtures build on one another:
 * ColliderTest adds ways to place a collider and name what lies at a point, and PointerTest adds a
 * camera, three boxes and a shared log. A pointer test queues an event in screen pixels, runs a
 * frame, and compares the log, so both the set of callbacks and their order are checked.
 */
#include "platform/physics.h"

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/widget.h"

namespace tessera {
namespace {

using testing::EngineTest;

using Rigidbody2DTest = EngineTest;

TEST_F(Rigidbody2DTest, BodyFallsUnderGravityAndKeepsItsDepth) {
    GameObject* layer = GameObject::Create("Block");
    layer->transform().localPosition = {1, 0, -0.5f};
    auto& body = layer->AddComponent<Rigidbody2D>();
    // With no gravity scale this body must stay exactly where it was made, which shows that the
    // fall comes from gravity alone.
    GameObject* floating = GameObject::Create("Floating");
    floating->AddComponent<Rigidbody2D>().gravityScale = 0;
    RunFor(1);  // 50 fixed steps
    EXPECT_NEAR(body.velocity.y, -9.81f, 0.01f);
    // Each step changes the velocity first and then moves the body, so the fall is 9.81 * 0.02 *
    // 0.02 * (1 + 2 + ... + 50), about 5.003. Moving first would give about 4.81, outside the
    // tolerance.
    EXPECT_NEAR(layer->transform().position().y, -5.0f, 0.1f);  // g t^2 / 2, stepped
    EXPECT_FLOAT_EQ(layer->transform().position().x, 1);
    EXPECT_FLOAT_EQ(layer->transform().position().z, -0.5f);
    EXPECT_EQ(floating->transform().position(), Vec3(0, 0, 0));
}

TEST_F(Rigidbody2DTest, ForcesChangeTheVelocityByModeMassAndTheBodysOwnAxes) {
    struct Case {
        const char* what;
        float rotation;
        float mass;
        bool relative;
        ForceMode2D mode;
        Vec2 expected;  // velocity after one fixed step, without gravity
    };
    // A force is spread over time: 100 * 0.02 s / mass 1 gives 2. An impulse skips the time
    // factor, so it gives 100 at mass 1 and 50 at mass 2. A relative push is turned by the body's
    // rotation first: (2, 1) turned by 90 degrees becomes (-1, 2).
    const Case cases[] = {
        {"force over one step", 0, 1, false, ForceMode2D::Force, {2, 1}},
        {"impulse", 0, 1, false, ForceMode2D::Impulse, {100, 50}},
        {"heavier body", 0, 2, false, ForceMode2D::Impulse, {50, 25}},
        {"world force ignores rotation", 90, 1, false, ForceMode2D::Force, {2, 1}},
        {"relative force turns with the body", 90, 1, true, ForceMode2D::Force, {-1, 2}},
        {"relative impulse upside down", 180, 1, true, ForceMode2D::Impulse, {-100, -50}},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(c.what);
        o->transform().localRotation = c.rotation;
        auto& body = o->AddComponent<Rigidbody2D>();
        // Gravity would otherwise add about -0.2 to the y velocity in each step and spoil the
        // expected values.
        body.gravityScale = 0;
        body.mass = c.mass;
        if (c.relative)
            body.AddRelativeForce({100, 50}, c.mode);
        else
            body.AddForce({100, 50}, c.mode);
        // The frame is as long as one fixed step, so the push is applied once before the check.
        engine.Frame(0.02);
        EXPECT_NEAR(body.velocity.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(body.velocity.y, c.expected.y, 1e-3f) << c.what;
        engine.Frame(0.02);  // a force acts for one step only
        // In the first case, a force still acting in the second step would read 4 here instead of
        // 2.
        EXPECT_NEAR(body.velocity.x, c.expected.x, 1e-3f) << c.what;
        GameObject::Destroy(o);
    }
}

class ColliderTest : public EngineTest {
protected:
    // Places a new object and hands back its collider, so that the caller can still set the shape
    // or switch it off before the first hit test.
    template <class C>
    C& Make(const char* name, Vec3 at, float rotation = 0, Vec3 scale = Vec3::one()) {
        GameObject* o = GameObject::Create(name);
        o->transform().localPosition = at;
        o->transform().localRotation = rotation;
        o->transform().localScale = scale;
        return o->AddComponent<C>();
    }
    // A miss reads as "-", which lets the tables list hits and misses alike as plain names.
    static std::string Hit(Vec2 at) {
        Collider2D* c = Physics2D::OverlapPoint(at);
        return c ? c->gameObject().name : "-";
    }
};

TEST_F(ColliderTest, OverlapPointHonoursShapesTransformsAndPicksTheNearest) {
    // A 2 x 1 box turned a quarter, doubled: it stands 4 tall and 2 wide around (10, 0).
    Make<BoxCollider2D>("Tall", {10, 0, 0}, 90, {2, 2, 1}).size = {2, 1};
    // The offset moves the box's centre to x = 21, so it covers 20.5 to 21.5: 21.4 hits and 20.4
    // misses.
    auto& shifted = Make<BoxCollider2D>("Shifted", {20, 0, 0});
    shifted.offset = {1, 0};
    // A circle stays round under uneven scale and takes the larger factor, 0.5 * 3. The point
    // (1.1, 11.1) is about 1.56 from the centre, so it misses, though a square of the same width
    // would cover it.
    Make<CircleCollider2D>("Round", {0, 10, 0}, 0, {1, 3, 1}).radius = 0.5f;  // radius 1.5
    // Where boxes overlap, the lower z wins; at equal z, as with the next pair, the one made later
    // does.
    Make<BoxCollider2D>("Back", {0, 0, 1});
    Make<BoxCollider2D>("Front", {0, 0, -1});
    Make<BoxCollider2D>("Older", {5, 0, 0});
    Make<BoxCollider2D>("Newer", {5, 0, 0});
    // A scale of zero leaves no width to hit, even at the box's own centre.
    Make<BoxCollider2D>("Flat", {30, 0, 0}, 0, {0, 1, 1});
    Make<BoxCollider2D>("Off", {40, 0, 0}).gameObject().SetActive(false);
    Make<BoxCollider2D>("Disabled", {50, 0, 0}).SetEnabled(false);

    struct Case {
        Vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {{10, 1.9f}, "Tall"},    {{10.9f, 0}, "Tall"}, {{11.1f, 0}, "-"},     {{10, 2.1f}, "-"},
        {{21.4f, 0}, "Shifted"}, {{20.4f, 0}, "-"},    {{0, 11.4f}, "Round"}, {{1.1f, 11.1f}, "-"},
        {{0.2f, 0.2f}, "Front"}, {{5, 0}, "Newer"},    {{30, 0}, "-"},        {{40, 0}, "-"},
        {{50, 0}, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hit(c.at), c.expected) << c.at.x << "," << c.at.y;
}

// Hit tests read placements as they are at the time of each test: a parent moved, turned or scaled
// between two tests moves what its children cover.
TEST_F(ColliderTest, OverlapPointFollowsParentsChangedBetweenTests) {
    GameObject* field = GameObject::Create("Field");
    for (auto [name, x] : {std::pair{"Left", 0.f}, {"Right", 2.f}}) {
        GameObject* cell = GameObject::Create(name, field);
        cell->transform().localPosition = {x, 0, 0};
        cell->AddComponent<BoxCollider2D>();
    }
    EXPECT_EQ(Hit({0, 0}), "Left");
    EXPECT_EQ(Hit({2, 0}), "Right");
    field->transform().localPosition = {10, 0, 0};
    EXPECT_EQ(Hit({0, 0}), "-");
    // The cell's place goes through its parent: 10 + 2 = 12 after the move, then 10 + 2 * 2 = 14
    // once the field is doubled. The quarter turn then swings that offset of 4 from the x axis
    // onto the y axis, to (10, 4).
    EXPECT_EQ(Hit({12, 0}), "Right");
    field->transform().localScale = {2, 2, 1};
    EXPECT_EQ(Hit({14, 0}), "Right");
    field->transform().localRotation = 90;
    EXPECT_EQ(Hit({10, 4}), "Right");
    EXPECT_EQ(Hit({14, 0}), "-");
}

// Records the pointer events that reach its object.
struct PointerJournal : Behaviour {
    // Belongs to the fixture and must be set before a pointer event arrives, since Note uses it
    // without a check.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject().name + "." + what); }
    void OnPointerEnter() override { Note("enter"); }
    void OnPointerExit() override { Note("exit"); }
    void OnPointerDown() override { Note("down"); }
    void OnPointerUp() override { Note("up"); }
    void OnPointerClick() override { Note("click"); }
};

// Sets up boxes one unit wide: Marker covers x from -0.5 to 0.5, Cover 0 to 1 but nearer, and
// Other 2.5 to 3.5. So x = -0.3 meets Marker alone, 0.2 meets Marker under Cover, and 3 meets
// Other.
class PointerTest : public ColliderTest {
protected:
    std::vector<std::string> log;
    PointerTest() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>().orthographicSize = 6.4f;  // 100 px per unit, (0, 0) at (360, 640)
        for (auto [name, x, z] :
             {std::tuple{"Marker", 0.f, 0.f}, {"Cover", 0.5f, -1.f}, {"Other", 3.f, 0.f}}) {
            auto& box = Make<BoxCollider2D>(name, {x, 0, z});
            box.gameObject().AddComponent<PointerJournal>().log = &log;
        }
    }
    /// A picture on an overlay, right over "Other".
    GameObject* PanelOverOther() {
        GameObject* overlay = GameObject::Create("Canvas");
        overlay->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", overlay);
        // At 100 pixels per unit, this size and the place 300 to the right match Other's box.
        RectTransform::Of(*panel).size = {100, 100};
        panel->transform().localPosition = {300, 0, 0};  // reference pixels
        panel->AddComponent<Image>();
        return panel;
    }
    // Takes world units and queues pixels, so (3, 0) becomes (660, 640). Running a frame for each
    // event keeps a press and its release in separate frames.
    void Pointer(InputEvent::Type type, Vec2 world) {
        engine.input().Queue({type, {360 + world.x * 100, 640 + world.y * 100}});
        Frames(1);
    }
};

TEST_F(PointerTest, PressAndReleaseOverOneColliderClickItAndOnlyIt) {
    Pointer(InputEvent::Type::PointerMove, {-0.3f, 0});
    Pointer(InputEvent::Type::PointerDown, {-0.3f, 0});
    Pointer(InputEvent::Type::PointerUp, {-0.3f, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Marker.enter", "Marker.down", "Marker.up", "Marker.click"}));
    log.clear();
    // No move comes first: the press itself updates the hover, so Marker's exit and Cover's enter
    // are logged before the down. Marker also covers this point but gets none of the click.
    Pointer(InputEvent::Type::PointerDown, {0.2f, 0});  // where the nearer "Cover" overlaps it
    Pointer(InputEvent::Type::PointerUp, {0.2f, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Marker.exit", "Cover.enter", "Cover.down", "Cover.up",
                                             "Cover.click"}));
}

// Hover follows the pointer: a collider that moves under a still pointer is found once the pointer
// moves or presses, and a press and release on it work as ever.
TEST_F(PointerTest, AStillPointerLooksAgainOnlyWhenItMovesOrPresses) {
    Pointer(InputEvent::Type::PointerMove, {3, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Other.enter"}));
    GameObject::Find("Other")->transform().localPosition = {6, 0, 0};
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Other.enter"}));
    Pointer(InputEvent::Type::PointerMove, {3.01f, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Other.enter", "Other.exit"}));
    // The box is back under the pointer, yet its enter is logged only when the press makes the
    // engine look again.
    GameObject::Find("Other")->transform().localPosition = {3, 0, 0};
    Pointer(InputEvent::Type::PointerDown, {3.01f, 0});
    Pointer(InputEvent::Type::PointerUp, {3.01f, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Other.enter", "Other.exit", "Other.enter", "Other.down", "Other.up",
                                             "Other.click"}));
}

TEST_F(PointerTest, ReleaseElsewhereEndsThePressWithoutAClick) {
    Pointer(InputEvent::Type::PointerDown, {-0.3f, 0});
    Pointer(InputEvent::Type::PointerMove, {3, 0});
    // The up goes to Marker, which took the press, not to Other under the pointer. Other was only
    // entered, and neither gets a click.
    Pointer(InputEvent::Type::PointerUp, {3, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Marker.enter", "Marker.down", "Marker.exit", "Other.enter",
                                             "Marker.up"}));
}

TEST_F(PointerTest, AWidgetOverTheBoardTakesThePress) {
    GameObject* panel = PanelOverOther();
    Pointer(InputEvent::Type::PointerDown, {3, 0});
    Pointer(InputEvent::Type::PointerUp, {3, 0});
    // The panel holds back the hover as well as the press, so not even an enter reaches Other.
    EXPECT_TRUE(log.empty());
    panel->SetActive(false);
    Pointer(InputEvent::Type::PointerDown, {3, 0});
    Pointer(InputEvent::Type::PointerUp, {3, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Other.enter", "Other.down", "Other.up", "Other.click"}));
}

// A quick tap comes as a press and a release in one frame. When its button closes the window, what
// lay under the window must not take the same press: the player tapped the button, not the map.
TEST_F(PointerTest, AButtonThatClosesItsWindowKeepsTheTapFromTheBoardBelow) {
    GameObject* window = PanelOverOther();
    int clicks = 0;
    window->AddComponent<Button>().onClick = {[&] {
        ++clicks;
        window->SetActive(false);
    }};
    // Queued directly, at the pixel for (3, 0), because Pointer would run a frame at once. The
    // release below then shares one frame with this press.
    engine.input().Queue({InputEvent::Type::PointerDown, {660, 640}});
    Pointer(InputEvent::Type::PointerUp, {3, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
    // With the window gone, a fresh tap at the same place reaches Other, so only the tap that
    // closed the window is kept from it.
    Pointer(InputEvent::Type::PointerDown, {3, 0});
    Pointer(InputEvent::Type::PointerUp, {3, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Other.enter", "Other.down", "Other.up", "Other.click"}));
}

}  // namespace
}  // namespace tessera
