/*
 * Drives canvases, images, texts and buttons through a running engine and judges them by the draw
 * commands of the last frame and by click counts. A test builds its objects, queues pointer events
 * if it needs them, runs a frame and then reads the result. Nothing is drawn and no queued event
 * is handled until a frame runs, though questions such as what lies under the pointer are answered
 * at once. Layouts are written in pixels of a 720 x 1280 reference screen with y pointing up,
 * while draw commands are in screen pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/widget_input.h"

namespace tessera {
namespace {

using testing::EngineTest;

// Anchors and pivot are fractions of a rect, size and position are reference pixels, and the
// defaults give a centred 100 x 100 box. Where the anchors are apart, size is added to the span
// between them: -40 on a 720 wide parent gives 680.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100}, position{};
};

class WidgetTest : public EngineTest {
protected:
    GameObject* MakeCanvas(std::string name, int sortingOrder = 0) {
        GameObject* object = GameObject::Create(std::move(name));
        object->AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    // Returns the object it was given, so a component can be added in the same expression.
    static GameObject* Place(GameObject* object, const Layout& layout) {
        RectTransform& rect = RectTransform::Of(*object);
        rect.anchorMin = layout.anchorMin;
        rect.anchorMax = layout.anchorMax;
        rect.pivot = layout.pivot;
        rect.size = layout.size;
        object->transform().localPosition = layout.position;
        return object;
    }
    // With no sprite set, the image is drawn as a Rect command, which lets tests find it without
    // loading a picture.
    static Image& MakeImage(GameObject* parent, std::string name, const Layout& layout,
                            Color color = Color::White()) {
        Image& image = Place(GameObject::Create(std::move(name), parent), layout)->AddComponent<Image>();
        image.color = color;
        return image;
    }
    static Button& MakeButton(GameObject* parent, std::string name, const Layout& layout, int& clicks) {
        Image& image = MakeImage(parent, std::move(name), layout);
        Button& button = image.gameObject().AddComponent<Button>();
        // The callback holds a reference to the caller's counter, which must therefore exist for
        // as long as the button can be clicked.
        button.onClick.push_back([&clicks] { ++clicks; });
        return button;
    }

    // One event, one frame: when this returns the event has been handled and the screen redrawn.
    // Events that should share a frame have to be queued directly.
    void Pointer(InputEvent::Type type, Vec2 at) {
        engine.input().Queue({.type = type, .position = at});
        Frames(1);
    }
    void Press(Vec2 at) { Pointer(InputEvent::Type::PointerDown, at); }
    void Move(Vec2 at) { Pointer(InputEvent::Type::PointerMove, at); }
    void Release(Vec2 at) { Pointer(InputEvent::Type::PointerUp, at); }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }

    // Copies matching commands in drawing order from the last frame. It runs no frame itself, so a
    // change made since then does not show.
    std::vector<DrawCommand> Drawn(DrawCommand::Kind kind) const {
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : engine.lastFrame().commands())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Runs a frame first, so changes just made are visible. A fatal assertion cannot be used in a
    // function that returns a value, so a wrong count is recorded and an empty command stands in
    // when nothing was drawn.
    DrawCommand OnlyRect() {
        Frames(1);
        auto rects = Drawn(DrawCommand::Kind::Rect);
        EXPECT_EQ(rects.size(), 1u);
        return rects.empty() ? DrawCommand{} : rects.front();
    }
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// At 1080 x 2340 a reference pixel is 2340 / 1280 = 1.828125 screen pixels and the canvas is only
// 1080 / 1.828125 = 590.77 reference pixels wide: corners keep their margins, the middle keeps its size.
TEST_F(WidgetTest, LayoutScalesToScreenHeightAndKeepsAnchoredMargins) {
    struct Case {
        const char* name;
        int width, height;
        Layout layout;
        Vec2 center, size;
    };
    const Layout topRight{{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -30}};
    const Layout bottomLeft{{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}};
    const Layout middleBar{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 100}, {0, 0}};
    const Layout inset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}};
    // On the reference screen the top right widget ends at 720 - 20 = 700 and 1280 - 30 = 1250, so
    // its centre is 650, 1225. On the tall phone the margin and size scale too: 1080 - 36.5625 -
    // 91.40625 = 952.03125. The bar grows to 1316.25, wider than the 1080 pixel screen, because
    // height alone sets the scale.
    const Case cases[] = {
        {"top right, reference screen", 720, 1280, topRight, {650, 1225}, {100, 50}},
        {"top right, tall phone", 1080, 2340, topRight, {952.03125f, 2239.453125f}, {182.8125f, 91.40625f}},
        {"bottom left, reference screen", 720, 1280, bottomLeft, {110, 70}, {200, 100}},
        {"bottom left, tall phone", 1080, 2340, bottomLeft, {201.09375f, 127.96875f}, {365.625f, 182.8125f}},
        {"full-width bar, tall phone", 1080, 2340, middleBar, {540, 1170}, {1316.25f, 182.8125f}},
        {"stretched with a margin, reference screen", 720, 1280, inset, {360, 640}, {680, 1240}},
        {"stretched with a margin, tall phone", 1080, 2340, inset, {540, 1170}, {1006.875f, 2266.875f}},
    };
    for (const Case& c : cases) {
        engine.SetScreenSize(c.width, c.height);
        GameObject* canvas = MakeCanvas("Canvas");
        Image& image = MakeImage(canvas, "Widget", c.layout);
        DrawCommand drawn = OnlyRect();
        ExpectNear(drawn.center, c.center, c.name);
        ExpectNear(drawn.size, c.size, c.name);
        // Marks a command placed in screen pixels; a world canvas gives 0.
        EXPECT_EQ(drawn.space, 1) << c.name;
        ExpectNear(*ScreenPointOf(image.gameObject()), c.center, c.name);
        // A destroyed object goes at the end of the frame, so a frame is run before the next case.
        // Otherwise OnlyRect would find two rects.
        GameObject::Destroy(canvas);
        Frames(1);
    }
}

// An expanding overlay shows the whole reference rect on every shape: the shorter side sets the
// scale and the canvas grows along the other.
TEST_F(WidgetTest, ExpandingOverlayKeepsTheReferenceRectOnScreen) {
    // The scale is the smaller of width / 720 and height / 1280. For 1080 x 2400 that is 1.5
    // rather than 1.875, which makes the canvas 720 x 1600; for 1920 x 1080 it is 0.84375, which
    // makes it about 2275.56 x 1280.
    const struct {
        int width, height;
        float scale;
        Vec2 size;
    } cases[] = {
        {720, 1280, 1, {720, 1280}},        {1080, 2400, 1.5f, {720, 1600}},
        {1536, 2048, 1.6f, {960, 1280}},    {1920, 1080, 0.84375f, {2275.5556f, 1280}},
    };
    for (const auto& c : cases) {
        engine.SetScreenSize(c.width, c.height);
        GameObject* object = MakeCanvas("Canvas");
        Canvas& canvas = *object->GetComponent<Canvas>();
        canvas.scaleMode = Canvas::ScaleMode::Expand;
        // Asked before any frame has run, so the scale must follow from the current screen size
        // and mode.
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.width << "x" << c.height;
        ExpectNear(canvas.RootPlacement()->rect.size, c.size, "canvas size");
        GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(WidgetTest, ChildrenFollowParentRectAndScale) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* window = Place(GameObject::Create("Window", canvas), {.size = {400, 400}});
    // A plain group without a layout of its own fills its parent.
    GameObject* group = GameObject::Create("Group", window);
    // Anchored and pivoted at the top left, so its centre is 25 in from the window's corner at
    // 160, 840. It gets there through the group, which shows that the group passes its parent's
    // rect on.
    MakeImage(group, "Corner", {{0, 1}, {0, 1}, {0, 1}, {50, 50}, {0, 0}});
    // The window spans x 160..560 and y 440..840 on the reference screen.
    DrawCommand drawn = OnlyRect();
    ExpectNear(drawn.center, {185, 815}, "top-left corner of the window");

    // The corner's centre is 175 left of and 175 above the window's centre at 360, 640. Half of
    // that is 87.5, which gives 272.5, 727.5.
    window->transform().localScale = {0.5f, 0.5f, 1};
    drawn = OnlyRect();
    ExpectNear(drawn.center, {272.5f, 727.5f}, "shrunk towards the window's pivot");
    ExpectNear(drawn.size, {25, 25}, "shrunk with the window");

    // Scale goes back to one first, so the turn is measured alone. A quarter turn takes the offset
    // (-175, 175) to (-175, -175), which gives 185, 465.
    window->transform().localScale = {1, 1, 1};
    window->transform().localRotation = 90;
    drawn = OnlyRect();
    ExpectNear(drawn.center, {185, 465}, "turned a quarter counter-clockwise about the window's centre");
    EXPECT_NEAR(drawn.rotation, 90, 1e-3);
}

TEST_F(WidgetTest, FillAmountCutsThePictureThroughItsUv) {
    const Sprite& bar = engine.sprites().Add("bar", {200, 100});
    // The picture coordinates u and v start at the top left with v pointing down, while center and
    // size are on screen with y pointing up. The bottom quarter is therefore v 0.75 to 1 but y 590
    // to 615.
    struct Part {
        float u0, v0, u1, v1;
        Vec2 center, size;
    };
    struct Case {
        const char* name;
        Image::FillMethod method;
        float fill;
        std::vector<Part> parts;
    };
    // The image is 200 x 100 centred on the reference screen: x 260..460, y 590..690.
    const Case cases[] = {
        {"a quarter from the left",
         Image::FillMethod::Horizontal,
         0.25f,
         {{0, 0, 0.25f, 1, {285, 640}, {50, 100}}}},
        {"a quarter from the bottom",
         Image::FillMethod::Vertical,
         0.25f,
         {{0, 0.75f, 1, 1, {360, 602.5f}, {200, 25}}}},
        {"more than full", Image::FillMethod::Horizontal, 1.5f, {{0, 0, 1, 1, {360, 640}, {200, 100}}}},
        {"nothing", Image::FillMethod::Vertical, 0, {}},
        {"clockwise past half",
         Image::FillMethod::Radial360,
         0.6f,
         {{0.5f, 0, 1, 0.5f, {410, 665}, {100, 50}},
          {0.5f, 0.5f, 1, 1, {410, 615}, {100, 50}},
          {0.3f, 0.5f, 0.5f, 1, {340, 615}, {40, 50}}}},
    };
    for (const Case& c : cases) {
        GameObject* canvas = MakeCanvas("Canvas");
        Image& image = MakeImage(canvas, "Bar", {.size = {200, 100}});
        image.sprite = &bar;
        image.fillMethod = c.method;
        image.fillAmount = c.fill;
        Frames(1);
        auto drawn = Drawn(DrawCommand::Kind::Sprite);
        // Fatal, because the loop below uses the index of a drawn command to look up the expected
        // part.
        ASSERT_EQ(drawn.size(), c.parts.size()) << c.name;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Part& p = c.parts[i];
            EXPECT_NEAR(drawn[i].u0, p.u0, 1e-5) << c.name << " part " << i;
            EXPECT_NEAR(drawn[i].v0, p.v0, 1e-5) << c.name << " part " << i;
            EXPECT_NEAR(drawn[i].u1, p.u1, 1e-5) << c.name << " part " << i;
            EXPECT_NEAR(drawn[i].v1, p.v1, 1e-5) << c.name << " part " << i;
            ExpectNear(drawn[i].center, p.center, c.name);
            ExpectNear(drawn[i].size, p.size, c.name);
        }
        GameObject::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(WidgetTest, PreservedAspectFitsThePictureInsideItsRect) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image& icon = MakeImage(canvas, "Icon", {.size = {100, 100}});
    // The 200 x 100 picture fits a 100 x 100 rect at the smaller of 0.5 and 1, so it is drawn 100
    // x 50 and keeps the rect's centre.
    icon.sprite = &engine.sprites().Add("wide", {200, 100});
    icon.preserveAspect = true;
    Frames(1);
    auto drawn = Drawn(DrawCommand::Kind::Sprite);
    ASSERT_EQ(drawn.size(), 1u);
    ExpectNear(drawn[0].size, {100, 50}, "fitted");
    ExpectNear(drawn[0].center, {360, 640}, "centred");
}

TEST_F(WidgetTest, TextScalesFontAndOutlineAndFadesTheOutlineWithIt) {
    engine.SetScreenSize(1080, 2340);
    GameObject* canvas = MakeCanvas("Canvas");
    Text& label = Place(GameObject::Create("Label", canvas), {.size = {300, 60}})->AddComponent<Text>();
    label.text = "1250";
    label.fontSize = 40;
    label.alignment = TextAlign::Right;
    label.color = {1, 1, 0, 0.5f};
    label.outlineColor = {0, 0, 1, 1};
    label.outlineWidth = 2;
    Frames(1);
    auto texts = Drawn(DrawCommand::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "1250");
    // Font size, outline and box share the canvas scale of 1.828125: 40 becomes 73.125, 2 becomes
    // 3.65625 and 300 becomes 548.4375.
    EXPECT_FLOAT_EQ(texts[0].fontSize, 73.125f);
    EXPECT_FLOAT_EQ(texts[0].outlineWidth, 3.65625f);
    EXPECT_EQ(texts[0].align, TextAlign::Right);
    // The outline's own alpha of 1 is multiplied by the text's 0.5, so a fading label does not
    // leave a solid outline behind.
    EXPECT_EQ(texts[0].outline, (Color{0, 0, 1, 0.5f}));
    ExpectNear(texts[0].size, {548.4375f, 109.6875f}, "text box");
    EXPECT_FALSE(label.raycastTarget);
}

TEST_F(WidgetTest, DrawOrderIsCanvasOrderThenHierarchy) {
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", 1);
    // The red byte of each colour serves as a label for reading back the drawing order.
    MakeImage(top, "TopImage", {}, Color::Bytes(5, 0, 0));
    GameObject* parent = &MakeImage(bottom, "Parent", {}, Color::Bytes(1, 0, 0)).gameObject();
    MakeImage(bottom, "Sibling", {}, Color::Bytes(3, 0, 0));
    // Made after Sibling but drawn before it: an object's children are drawn before its next
    // sibling. The lower canvas therefore gives 1, 2, 3, the higher one follows with 5, and the
    // hidden 9 is absent.
    MakeImage(parent, "Child", {}, Color::Bytes(2, 0, 0));
    GameObject* hidden = &MakeImage(bottom, "Hidden", {}, Color::Bytes(9, 0, 0)).gameObject();
    hidden->SetActive(false);
    Frames(1);
    std::vector<int> order;
    // The half rounds to the nearest whole number, since a byte turned into a fraction may come
    // back slightly too small.
    for (const DrawCommand& c : engine.lastFrame().commands()) order.push_back(int(c.color.r * 255 + 0.5f));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(WidgetTest, WorldCanvasDrawsThroughTheCameraAndKeepsReparentedPositions) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();  // 128 screen pixels a unit on the reference screen
    GameObject* scores = GameObject::Create("CanvasScore");
    scores->AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    scores->transform().localPosition = {1, 2, 0};
    // Makes one pixel of the canvas layout 1 / kPixelsPerUnit of a world unit.
    scores->transform().localScale = Vec3::one() / kPixelsPerUnit;

    GameObject* popup = GameObject::Create("Popup");
    Place(popup, {.size = {120, 60}});
    popup->AddComponent<Text>().text = "60";
    popup->GetComponent<Text>()->fontSize = 40;
    popup->transform().localPosition = {0, -1, 0};
    // The true keeps the popup where it stands in the world although the canvas is at 1, 2. The
    // scale is set afterwards, so it is relative to the canvas and is not converted by the move.
    popup->SetParent(scores, true);
    popup->transform().localScale = Vec3::one() / 1.5f;
    Frames(1);
    auto texts = Drawn(DrawCommand::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].space, 0);
    // One unit below the middle of the view is 128 screen pixels: 640 - 128 = 512.
    ExpectNear(texts[0].center, {360, 512}, "the world point it was made at");
    EXPECT_NEAR(texts[0].fontSize, 40 * 1.28f / 1.5f, 1e-3);
}

// Adds a button of 200 x 100 in the middle of the reference screen, covering x 260 to 460 and y
// 590 to 690. kCenter is on it and kOutside is well below it.
class WidgetInputTest : public WidgetTest {
protected:
    const Vec2 kCenter{360, 640};
    const Vec2 kOutside{360, 100};
    // Members are initialised in the order they are declared. The button's initialiser uses both
    // the canvas and the counter, so they must stay above it.
    GameObject* canvas = MakeCanvas("CanvasGlobal");
    int clicks = 0;
    Button& button = MakeButton(canvas, "Play", {.size = {200, 100}}, clicks);
};

TEST_F(WidgetInputTest, ClickNeedsPressAndReleaseOverAnInteractableButton) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the cases may not capture anything and get
        // the button as an argument.
        void (*before)(Button&);
        Vec2 press, release;
        int clicks;
    };
    auto nothing = [](Button&) {};
    const Vec2 in{360, 640}, out{360, 100};
    const Case cases[] = {
        {"press and release over it", nothing, in, in, 1},
        {"released elsewhere", nothing, in, out, 0},
        {"pressed elsewhere", nothing, out, in, 0},
        {"not interactable", [](Button& b) { b.interactable = false; }, in, in, 0},
        {"inactive", [](Button& b) { b.gameObject().SetActive(false); }, in, in, 0},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }, in, in, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button, so whatever the previous one switched off is switched on
        // again before the next change.
        clicks = 0;
        button.interactable = true;
        button.gameObject().SetActive(true);
        button.SetEnabled(true);
        c.before(button);
        Press(c.press);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(WidgetInputTest, ChangesWhileHeldDecideAtRelease) {
    Press(kCenter);
    // The press began on a working button, so the check has to be made again at release.
    button.interactable = false;
    Release(kCenter);
    EXPECT_EQ(clicks, 0) << "made uninteractable while held";

    button.interactable = true;
    Press(kCenter);
    // Leaving the button while holding does not cancel the press; what counts is where the pointer
    // is at release.
    Move(kOutside);
    Move(kCenter);
    Release(kCenter);
    EXPECT_EQ(clicks, 1) << "slid off and back on";

    Press(kCenter);
    button.gameObject().SetActive(false);
    // A frame has to run while the button is hidden, so that the press is dropped and the later
    // release finds nothing held.
    Frames(1);
    button.gameObject().SetActive(true);
    Release(kCenter);
    EXPECT_EQ(clicks, 1) << "hidden while held";

    // Queued together without the helpers, so press and release reach the same frame and must be
    // handled in order.
    engine.input().Queue({.type = InputEvent::Type::PointerDown, .position = kCenter});
    engine.input().Queue({.type = InputEvent::Type::PointerUp, .position = kCenter});
    Frames(1);
    EXPECT_EQ(clicks, 2) << "a tap within one frame";
}

TEST_F(WidgetInputTest, TopmostWidgetTakesThePress) {
    int behindClicks = 0;
    int frontClicks = 0;
    // Made later but on a lower canvas: it lies under the button.
    MakeButton(MakeCanvas("Below", -1), "Behind", {.size = {200, 100}}, behindClicks);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behindClicks, 0);

    // A later sibling lies on top of an earlier one.
    MakeButton(canvas, "Front", {.size = {50, 50}}, frontClicks);
    Tap(kCenter);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(clicks, 1);

    // A plain image on a higher canvas hides the buttons; a text does not.
    GameObject* dim = MakeCanvas("Dim", 10);
    // The caption covers the whole screen on the highest canvas, but a text is no raycast target
    // by default, so the tap still reaches the front button.
    Text& caption = Place(GameObject::Create("Caption", dim), {.size = {720, 1280}})->AddComponent<Text>();
    caption.text = "Paused";
    Tap(kCenter);
    EXPECT_EQ(frontClicks, 2);
    // Stretched anchors with a size of zero fill the canvas exactly. The image has no button, yet
    // it takes the press, so no counter moves on the last tap.
    MakeImage(dim, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}, Color::Bytes(0, 0, 0, 128));
    Tap(kCenter);
    EXPECT_EQ(frontClicks, 2);
    EXPECT_EQ(clicks + behindClicks, 1);
}

TEST_F(WidgetInputTest, DisabledRaycasterIgnoresPresses) {
    Canvas* raycaster = canvas->GetComponent<Canvas>();
    raycaster->raycastEnabled = false;
    // Brings the pointer over the button first, so the false below comes from the switched-off
    // raycasting and not from the pointer's position.
    engine.input().Queue({.type = InputEvent::Type::PointerMove, .position = kCenter});
    Frames(1);
    EXPECT_FALSE(IsPointerOverWidget());
    Tap(kCenter);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Drawn(DrawCommand::Kind::Rect).size(), 1u) << "still drawn";

    raycaster->raycastEnabled = true;
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetInputTest, ACanvasSwitchedOffOrGoingTakesNoPressesAndOneSwitchedOnAgainDoes) {
    Canvas* raycaster = canvas->GetComponent<Canvas>();
    // Each pair switches the canvas off and on again, once through its object and once through its
    // component. Both ways must stop presses at once, as no frame runs between the switch and the
    // tap.
    for (const auto& [off, on] : std::vector<std::pair<std::function<void()>, std::function<void()>>>{
             {[&] { canvas->SetActive(false); }, [&] { canvas->SetActive(true); }},
             {[&] { raycaster->SetEnabled(false); }, [&] { raycaster->SetEnabled(true); }}}) {
        off();
        Tap(kCenter);
        EXPECT_EQ(clicks, 0);
        on();
        Tap(kCenter);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
    }
    GameObject::Destroy(canvas);
    // Asked before the next frame, while the destroyed canvas has yet to be removed.
    EXPECT_EQ(RaycastWidgets(kCenter), nullptr) << "going at the end of the frame, it is already out of play";
}

TEST_F(WidgetInputTest, PointerOverWidgetSeesActiveRaycastTargetsOnly) {
    Move(kCenter);
    EXPECT_TRUE(IsPointerOverWidget());
    Move(kOutside);
    EXPECT_FALSE(IsPointerOverWidget());

    // The label's centre is at 640 - 540 = 100, exactly where the pointer was left. The checks
    // that follow run no frame, so the answer must reflect the objects as they are at the moment
    // of asking.
    Text& label = Place(GameObject::Create("Label", canvas), {.position = {0, -540}})->AddComponent<Text>();
    label.text = "Level 3";
    EXPECT_FALSE(IsPointerOverWidget()) << "texts let presses through";
    label.raycastTarget = true;
    EXPECT_TRUE(IsPointerOverWidget());
    label.gameObject().SetActive(false);
    EXPECT_FALSE(IsPointerOverWidget());
    label.gameObject().SetActive(true);
    label.SetEnabled(false);
    EXPECT_FALSE(IsPointerOverWidget());
}

TEST_F(WidgetInputTest, PressedAndDisabledLooks) {
    // Runs a frame before reading, for changes made directly on the button. Press and Move have
    // already run one, so the checks after them read the drawn commands straight away.
    auto look = [this] {
        Frames(1);
        return Drawn(DrawCommand::Kind::Rect).at(0);
    };
    DrawCommand normal = look();
    Press(kCenter);
    DrawCommand pressed = Drawn(DrawCommand::Kind::Rect).at(0);
    // The pressed button is drawn at 95 percent, 190 pixels wide instead of 200, and darker.
    EXPECT_NEAR(pressed.size.x, normal.size.x * 0.95f, 1e-3);
    EXPECT_LT(pressed.color.r, normal.color.r);
    Move(kOutside);
    EXPECT_EQ(Drawn(DrawCommand::Kind::Rect).at(0).size, normal.size) << "not pressed while off it";
    // Ends the hold away from the button, so the disabled look is checked with nothing pressed.
    Release(kOutside);

    button.interactable = false;
    DrawCommand disabled = look();
    EXPECT_LT(disabled.color.r, normal.color.r);
    EXPECT_EQ(disabled.size, normal.size);
    Press(kCenter);
    EXPECT_EQ(Drawn(DrawCommand::Kind::Rect).at(0).size, normal.size) << "a disabled button does not sink";
}

TEST_F(WidgetInputTest, CallbacksMayRebindTheButton) {
    std::vector<std::string> calls;
    // The first callback empties the list that is being run. The second must still be called on
    // this tap, so changing the list may not cut short a click in progress. The next tap finds the
    // list empty and adds nothing.
    button.onClick = {[&] {
                          calls.push_back("first");
                          button.onClick.clear();
                      },
                      [&] { calls.push_back("second"); }};
    Tap(kCenter);
    Tap(kCenter);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace tessera
