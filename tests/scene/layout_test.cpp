// Every window and the level screen at the screen shapes the game is played on: each widget lies
// inside the screen, no text is wider (or taller) than its frame, no two buttons or labels of one
// window overlap, and every button is big enough for a finger. Geometry only: no pixels are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "level/level_manager.h"
#include "kit/windows.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/game_object.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"
#include "scene/title_scene.h"
#include "tools/scenario_game.h"
#include "tools/window_shot.h"

namespace tessera {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

constexpr Shape kShapes[] = {
    {"phone 9:16", 1080, 1920}, {"phone 9:19.5", 1080, 2340}, {"phone 9:20", 1080, 2400},
    {"phone 9:21", 1080, 2520}, {"tablet 3:4", 1536, 2048},     {"tablet 4:3", 2048, 1536},
    {"desktop 16:9", 1920, 1080},
};

// A finger needs about 9 mm: 48 pixels on a phone 1080 pixels wide.
constexpr float kFingerAtReferenceWidth = 48;
constexpr float kReferencePhoneWidth = 1080;
constexpr float kReferenceWidth = 720;  // of the overlays' layout
// Lines of the game's font stand this many font sizes apart.
constexpr float kLineHeight = 1.17f;
constexpr float kSlack = 1.5f;  // pixels of rounding a layout may take

struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o, float slack) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y && o.min.y + slack < max.y;
    }
};

std::string PathOf(const GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

Box ScreenBox(const WidgetPlacement& at) {
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    const Vec2 corners[] = {at.rect.min, at.rect.min + Vec2{at.rect.size.x, 0}, at.rect.min + Vec2{0, at.rect.size.y},
                            at.rect.min + at.rect.size};
    for (Vec2 c : corners) {
        Vec2 p = at.frame.Apply(c);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

bool InsideButton(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->GetComponent<Button>()) return true;
    return false;
}

float CanvasScale(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (const auto* canvas = p->GetComponent<Canvas>()) return canvas->scaleFactor();
    return 1;
}

bool IsOpen(const GameObject& o) { return o.activeInHierarchy() && !o.destroyed(); }

/// Checks one window (or screen) as it stands; every fault is reported with its object's path.
void CheckLaidOut(const GameObject& root, const Shape& shape, const std::string& what) {
    std::vector<std::pair<const GameObject*, Box>> touchables;  // buttons and the labels outside them
    std::vector<const GameObject*> pending{&root};
    while (!pending.empty()) {
        const GameObject* o = pending.back();
        pending.pop_back();
        if (!IsOpen(*o)) continue;
        for (const GameObject* child : o->children()) pending.push_back(child);
        auto placed = PlacementOf(*o);
        const auto* widget = o->GetComponent<Widget>();
        if (!placed || !widget || !widget->enabled()) continue;
        const Box box = ScreenBox(*placed);
        const std::string where = what + " at " + shape.name + ": " + PathOf(*o);
        EXPECT_TRUE(box.min.x >= -kSlack && box.min.y >= -kSlack && box.max.x <= float(shape.width) + kSlack &&
                    box.max.y <= float(shape.height) + kSlack)
            << where << " reaches past the screen (" << box.min.x << "," << box.min.y << " to " << box.max.x << ","
            << box.max.y << ")";
        if (const auto* text = dynamic_cast<const Text*>(widget); text && !text->text.empty()) {
            const float width = placed->rect.size.x;
            const std::string& shown = text->ShownText(width);
            const float needed = TextWidth(shown, text->fontSize) + 2 * text->outlineWidth;
            EXPECT_LE(needed, width + kSlack) << where << ": \"" << shown << "\" is wider than its frame";
            const float lines = float(std::count(shown.begin(), shown.end(), '\n') + 1);
            EXPECT_LE(lines * text->fontSize * kLineHeight, placed->rect.size.y * 1.1f + kSlack)
                << where << ": \"" << shown << "\" is taller than its frame";
            if (!InsideButton(*o)) touchables.push_back({o, box});
        }
        if (const auto* button = o->GetComponent<Button>(); button && button->enabled()) {
            // In reference pixels, then as a 1080-wide phone shows a 720-wide reference.
            const float smallest = std::min(box.max.x - box.min.x, box.max.y - box.min.y) / CanvasScale(*o);
            EXPECT_GE(smallest * kReferencePhoneWidth / kReferenceWidth, kFingerAtReferenceWidth - kSlack)
                << where << " is too small to press";
            touchables.push_back({o, box});
        }
    }
    for (size_t i = 0; i < touchables.size(); ++i)
        for (size_t j = i + 1; j < touchables.size(); ++j) {
            const GameObject* a = touchables[i].first;
            const GameObject* b = touchables[j].first;
            if (a->parent() != b->parent()) continue;  // a label on its own panel sits over that panel
            EXPECT_FALSE(touchables[i].second.Overlaps(touchables[j].second, kSlack))
                << what << " at " << shape.name << ": " << PathOf(*a) << " overlaps " << PathOf(*b);
        }
}

/// Every window the scene holds, under either overlay, by name.
std::vector<std::string> EveryWindow() {
    std::set<std::string> names(ReachableWindows().begin(), ReachableWindows().end());
    for (std::string_view overlay : {kCanvasGlobal, kCanvas})
        if (const GameObject* root = GameObject::Find(overlay))
            for (const GameObject* child : root->children())
                if (child->GetComponent<Widget>() == nullptr && child->children().size() > 0 &&
                    child->FindChild("Image"))
                    names.insert(child->name);
    return {names.begin(), names.end()};
}

class Layout : public ::testing::TestWithParam<Shape> {};

TEST_P(Layout, EveryWindowFitsTheScreen) {
    const Shape shape = GetParam();
    std::vector<std::string> windows;
    {
        ScenarioGame survey(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(survey.Start(), "");
        windows = EveryWindow();
    }
    for (const std::string& name : windows) {
        ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(game.Start(), "");
        const std::string shown = ShowWindow(game, name, 1);
        ASSERT_EQ(shown, "") << name << " at " << shape.name;
        CheckLaidOut(*FindWindowAnywhere(name), shape, name);
    }
}

TEST_P(Layout, LevelScreenFitsTheScreen) {
    const Shape shape = GetParam();
    ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
    ASSERT_EQ(game.Start(), "");
    ASSERT_EQ(game.Open(1), "");
    game.Wait(0.5);
    CheckLaidOut(*GameObject::Find("Level/Canvas"), shape, "the level screen");
}

/// Where the board's cells are drawn in the last frame, screen pixels.
Box DrawnCells(ScenarioGame& game, int& count) {
    Box cells{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    count = 0;
    for (const DrawCommand& c : game.engine().lastFrame().commands()) {
        if (!c.sprite || c.sprite->name.rfind("cell_", 0) != 0) continue;
        ++count;
        cells.min = {std::min(cells.min.x, c.center.x - c.size.x / 2), std::min(cells.min.y, c.center.y - c.size.y / 2)};
        cells.max = {std::max(cells.max.x, c.center.x + c.size.x / 2), std::max(cells.max.y, c.center.y + c.size.y / 2)};
    }
    return cells;
}

Box BoxOf(const char* path) {
    const GameObject* o = GameObject::Find(path);
    EXPECT_TRUE(o) << path;
    auto placed = o ? PlacementOf(*o) : std::nullopt;
    return placed ? ScreenBox(*placed) : Box{};
}

// The smallest board and the widest one stand whole on the screen, clear of the HUD and the boost
// bar; the wide one stands large, and the small one uses the room it has: on a phone its cells are
// drawn larger.
TEST_P(Layout, TheBoardStandsWholeBesideTheHud) {
    const Shape shape = GetParam();
    float cellOf[2] = {};
    const int levels[2] = {1, 12};  // 6 x 6 and 9 x 9
    for (int i = 0; i < 2; ++i) {
        ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(game.Start(), "");
        game.Key(Key::U);  // every level open
        game.Wait(0.1);
        ASSERT_EQ(game.Open(levels[i]), "");
        game.Wait(0.5);
        int count = 0;
        const Box cells = DrawnCells(game, count);
        const std::string where = std::string(shape.name) + ", level " + std::to_string(levels[i]);
        ASSERT_GT(count, 0) << where;
        cellOf[i] = (cells.max.x - cells.min.x) / (i == 0 ? 6 : 9);
        EXPECT_TRUE(cells.min.x >= 0 && cells.min.y >= 0 && cells.max.x <= float(shape.width) &&
                    cells.max.y <= float(shape.height))
            << where << ": the board reaches past the screen";
        for (const char* part : {"Level/Canvas/Column/TopBar", "Level/Canvas/Column/Pause", "Level/Canvas/Column/Boosts"})
            EXPECT_FALSE(cells.Overlaps(BoxOf(part), 0)) << where << ": the board lies under " << part;
    }
    // The widest board stands large on every shape: a landscape screen gives it its height, not a
    // phone-wide strip of its width.
    const float shorter = float(std::min(shape.width, shape.height));
    EXPECT_GE(cellOf[1] * 9, shorter * 2 / 3) << shape.name;
    // Up to the largest comfortable cell, which a desktop's 9 x 9 board already has.
    EXPECT_GE(cellOf[0] + kSlack, cellOf[1]) << shape.name;
    if (shape.height > shape.width) {
        EXPECT_GT(cellOf[0], cellOf[1] * 1.2f) << shape.name;
    }
}

// The biggest numbers the profile keeps (a hoard of gems, a stock of boosts) and a score past the
// highest star stay inside their plates and badges, on the map and in a level.
TEST_P(Layout, CountersHoldTheirLargestValues) {
    const Shape shape = GetParam();
    ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
    ASSERT_EQ(game.Store("Gems=100000000 ExtraMoves=9999 Bomb=9999 Random_color=9999 Hand=9999 Packages=9999"), "");
    ASSERT_EQ(game.Start(), "");
    game.Wait(0.5);
    CheckLaidOut(*GameObject::Find("LevelsMap/MapHud"), shape, "the map's top bar");
    ASSERT_EQ(game.Open(1), "");
    game.Wait(0.5);
    LevelManager::Score = 99'999'999;
    game.Wait(0.1);
    CheckLaidOut(*GameObject::Find("Level/Canvas"), shape, "the level screen");
}

// The map opens with no marker's button under the plates of its top bar, where it could be
// neither read nor pressed.
TEST_P(Layout, MapMarkersOpenClearOfTheTopBar) {
    const Shape shape = GetParam();
    ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
    ASSERT_EQ(game.Start(), "");
    game.Wait(0.5);
    const Box plates[] = {BoxOf("LevelsMap/MapHud/TopBar/LifesPlate"), BoxOf("LevelsMap/MapHud/TopBar/GemsPlate")};
    int markers = 0;
    for (const DrawCommand& c : game.engine().lastFrame().commands()) {
        if (!c.sprite || c.sprite->name.rfind("map_marker", 0) != 0) continue;
        ++markers;
        const Box button{c.center - c.size * 0.5f, c.center + c.size * 0.5f};
        for (const Box& plate : plates)
            EXPECT_FALSE(button.Overlaps(plate, kSlack))
                << shape.name << ": a marker at " << c.center.x << "," << c.center.y << " lies under a plate";
    }
    EXPECT_GT(markers, 3) << shape.name;
}

TEST_P(Layout, TitleFitsTheScreen) {
    const Shape shape = GetParam();
    Engine engine(EngineConfig{.screenWidth = shape.width, .screenHeight = shape.height, .assetRoot = TESSERA_SOURCE_ASSETS});
    std::string error;
    ASSERT_TRUE(InstallFontMetrics(TESSERA_SOURCE_ASSETS, error)) << error;
    std::vector<std::string> errors;
    engine.sprites().LoadFolder(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "sprites", errors);
    RegisterTitleScene(engine.scene(), [] {});
    engine.scene().BuildSceneNow("title");
    engine.Frame(1.0 / 60);
    CheckLaidOut(*GameObject::Find("CanvasGlobal"), shape, "the title");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Layout, ::testing::ValuesIn(kShapes), [](const auto& shape) {
    std::string name = shape.param.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
}  // namespace tessera
