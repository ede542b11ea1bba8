// The notice toast over the map: wherever the markers stand on a screen of any shape, the toast
// leaves every one of them in sight, and holds its words whole.
#include "scene/notice_toast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "kit/windows.h"
#include "map/map_level.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"
#include "tools/scenario_game.h"
#include "kit/level_notice.h"

namespace tessera {
namespace {

struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

Box ScreenBoxOf(const GameObject& widget) {
    const WidgetPlacement at = *PlacementOf(widget);
    const Vec2 a = at.frame.Apply(at.rect.min), b = at.frame.Apply(at.rect.min + at.rect.size);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// The marker's picture as the screen shows it.
Box ScreenBoxOfMarker(const GameObject& marker) {
    const Camera& camera = *Camera::main();
    const Vec2 size = marker.GetComponent<BoxCollider2D>()->size;
    const Vec3 scale = marker.transform().lossyScale();
    const Vec3 half{size.x * scale.x / 2, size.y * scale.y / 2, 0};
    const Vec3 a = camera.WorldToScreenPoint(marker.transform().position() - half);
    const Vec3 b = camera.WorldToScreenPoint(marker.transform().position() + half);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

TEST(NoticeToast, CoversNoMarkerAtAnyScreenShape) {
    const struct {
        int width, height;
    } shapes[] = {{720, 1280}, {1080, 2340}, {1080, 2520}, {1536, 2048}, {1920, 1080}};
    for (const auto& shape : shapes)
        for (const char* words : {"Your lives are full", "This board has no move left: your life is given back"}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + ": " + words);
            ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
            ASSERT_EQ(game.Start(), "");
            game.Wait(0.5);
            ShowLevelNotice(words);
            game.Wait(0.5);
            GameObject* toast = FindWindow(kCanvasGlobal, "LevelNotice");
            ASSERT_TRUE(toast && toast->activeInHierarchy());
            const Box plate = ScreenBoxOf(*toast);
            int seen = 0;
            for (GameObject* o : Engine::Get().scene().objects())
                if (o && o->activeInHierarchy() && o->GetComponent<MapLevel>()) {
                    ++seen;
                    EXPECT_FALSE(plate.Overlaps(ScreenBoxOfMarker(*o))) << o->name;
                }
            EXPECT_GT(seen, 3);
            // Whole on the screen, and the words inside their plate.
            EXPECT_GE(plate.min.x, 0);
            EXPECT_LE(plate.max.x, float(shape.width));
            const Text& text = *toast->GetComponentInChildren<Text>(true);
            const float width = RectTransform::Of(*toast).size.x;
            const std::string& lines = text.ShownText(width);
            EXPECT_LE(TextWidth(lines, text.fontSize) + 2 * text.outlineWidth, width) << lines;
            const float rows = float(std::count(lines.begin(), lines.end(), '\n') + 1);
            EXPECT_LE(rows * text.fontSize * 1.17f, RectTransform::Of(*toast).size.y) << lines;
            // However many lines it holds, the plate's ends are half circles, its own shape drawn
            // at any height, and the three pieces span the plate.
            const Vec2 plateSize = RectTransform::Of(*toast).size;
            float span = 0;
            for (const char* piece : {"toast_left", "toast_middle", "toast_right"}) {
                const Vec2 size = RectTransform::Of(*toast->FindChild(piece)).size;
                EXPECT_EQ(size.y, plateSize.y) << piece;
                if (piece != std::string_view("toast_middle")) {
                    EXPECT_FLOAT_EQ(size.x * 2, size.y) << piece;
                }
                span += size.x;
            }
            EXPECT_NEAR(span, plateSize.x, 2.5f);
        }
}

}  // namespace
}  // namespace tessera
