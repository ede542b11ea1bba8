#include "scene/notice_toast.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "map/map_level.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/physics.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"
#include "scene/clips.h"
#include "scene/level_layout.h"
#include "scene/ui_kit.h"
#include "kit/level_notice.h"

namespace tessera {

namespace {

constexpr float kToastHeight = 84;
// Room beside the words inside the plate, reference pixels.
constexpr float kPadding = 70;
// Lines of the game's font stand this many font sizes apart.
constexpr float kLineHeight = 1.17f;
// Lines a notice may take to find room beside the markers.
constexpr int kMostLines = 4;
// How far apart the spots down the screen lie.
constexpr float kRowStep = 40;
// Room kept round the toast, reference pixels, and round a marker, as a share of its size (its
// stars stand over its top edge).
constexpr float kMargin = 14;
constexpr float kMarkerRoom = 1.35f;
// The map's top bar of plates, which the toast keeps clear of.
constexpr float kTopBarHeight = 108;

struct ScreenBox {
    Vec2 min, max;
};

ScreenBox BoxOf(const WidgetPlacement& at) {
    const Vec2 a = at.frame.Apply(at.rect.min), b = at.frame.Apply(at.rect.min + at.rect.size);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// The map's markers, found once a notice shows: the map holds thousands of objects.
std::vector<Ref<GameObject>> Markers() {
    std::vector<Ref<GameObject>> markers;
    for (GameObject* o : Engine::Get().scene().objects())
        if (o && !o->destroyed() && o->GetComponent<MapLevel>()) markers.push_back(o);
    return markers;
}

/// Where each marker the map shows now lies on the screen, and each of the map's own buttons.
std::vector<ScreenBox> KeptClear(const std::vector<Ref<GameObject>>& markers) {
    std::vector<ScreenBox> boxes;
    if (const GameObject* buttons = GameObject::Find("MapButtons"))
        for (const GameObject* button : buttons->children())
            if (button->activeInHierarchy())
                if (const auto at = PlacementOf(*button)) boxes.push_back(BoxOf(*at));
    const Camera* camera = Camera::main();
    if (!camera) return boxes;
    for (const Ref<GameObject>& marker : markers) {
        GameObject* o = marker.get();
        if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
        const auto* collider = o->GetComponent<BoxCollider2D>();
        const Vec2 size = collider ? collider->size : Vec2{1, 1};
        const Vec3 scale = o->transform().lossyScale();
        const Vec2 half = Vec2{size.x * scale.x, size.y * scale.y} * (0.5f * kMarkerRoom);
        const Vec3 centre = o->transform().position();
        const Vec3 a = camera->WorldToScreenPoint(centre - Vec3{half.x, half.y, 0});
        const Vec3 b = camera->WorldToScreenPoint(centre + Vec3{half.x, half.y, 0});
        boxes.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    return boxes;
}

float OverlapArea(const ScreenBox& a, const ScreenBox& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0 && h > 0 ? w * h : 0;
}

/// Puts the toast where it leaves every marker and map button in sight, and moves it again only
/// when the map, scrolled under it, brings one beneath it. The spots it tries: under the top bar,
/// then along the bottom, then down the screen from the top, each in the middle, then at the left
/// and the right edge; its words on one line, then on two in a narrower plate. Should nothing be
/// free, the spot that hides least.
class ToastPlacement : public Behaviour {
public:
    void OnEnable() override {
        placed_ = false;
        markers_ = Markers();
    }

    void LateUpdate() override {
        const Canvas* canvas = EnclosingCanvas(gameObject());
        const auto root = canvas ? canvas->RootPlacement() : std::nullopt;
        const Text* words = gameObject().GetComponentInChildren<Text>(true);
        if (!root || !words) return;
        const std::vector<ScreenBox> kept = KeptClear(markers_);
        // Searched again only when the map, scrolled under it, hides more than the best spot did.
        if (placed_ && HiddenArea(kept) <= leastHidden_) return;
        placed_ = true;

        const Vec2 screen = root->rect.size;
        const float widest = screen.x - 2 * kMargin;
        // Its words on one line when they fit across the screen, then on two, three and four lines
        // in ever narrower plates, each as high as its lines.
        const float line = TextWidth(words->text, words->fontSize, words->face) + kPadding;
        std::vector<Vec2> shapes;
        for (int lines = 1; lines <= kMostLines; ++lines) {
            const float width = std::clamp(line / float(lines) + (lines > 1 ? kPadding : 0), kToastHeight * 3, widest);
            const std::string wrapped = WrapTextEvenly(words->text, words->fontSize, width, words->face);
            const auto shown = float(std::count(wrapped.begin(), wrapped.end(), '\n'));
            shapes.push_back({width, kToastHeight + shown * words->fontSize * kLineHeight});
        }

        leastHidden_ = -1;
        Vec2 bestSize, bestAt;
        for (const Vec2 size : shapes)
            for (const Vec2 at : Spots(screen, size)) {
                Place(size, at);
                const float hidden = HiddenArea(kept);
                if (hidden == 0) {
                    leastHidden_ = 0;
                    return;
                }
                if (leastHidden_ < 0 || hidden < leastHidden_) {
                    leastHidden_ = hidden;
                    bestSize = size;
                    bestAt = at;
                }
            }
        Place(bestSize, bestAt);
    }

private:
    static std::vector<Vec2> Spots(Vec2 screen, Vec2 size) {
        const float side = std::max(0.0f, (screen.x - size.x) / 2 - kMargin);
        const float top = screen.y / 2 - level_layout::TopInset(screen) - kTopBarHeight - kMargin - size.y / 2;
        const float bottom = -screen.y / 2 + kMargin * 3 + size.y / 2;
        std::vector<float> rows{top, bottom};
        for (float y = top - kRowStep; y > bottom; y -= kRowStep) rows.push_back(y);
        std::vector<Vec2> spots;
        for (float y : rows)
            for (float x : {0.0f, -side, side}) spots.push_back({x, y});
        return spots;
    }

    void Place(Vec2 size, Vec2 at) {
        auto& layout = RectTransform::Of(gameObject());
        layout.SetAnchor({0.5f, 0.5f});
        layout.size = size;
        transform().localPosition = {at.x, at.y, 0};
        // Each end as wide as half the plate's height, a half circle; the middle spans between
        // them, a pixel under each so that no seam shows.
        const float end = size.y / 2;
        const struct {
            const char* name;
            float x, width;
        } pieces[] = {{"toast_left", (end - size.x) / 2, end},
                      {"toast_middle", 0, std::max(0.0f, size.x - size.y + 2)},
                      {"toast_right", (size.x - end) / 2, end}};
        for (const auto& piece : pieces)
            if (GameObject* o = gameObject().FindChild(piece.name)) {
                RectTransform::Of(*o).size = {piece.width, size.y};
                o->transform().localPosition = {piece.x, 0, 0};
            }
    }

    float HiddenArea(const std::vector<ScreenBox>& kept) const {
        const auto at = PlacementOf(gameObject());
        if (!at) return 0;
        const ScreenBox toast = BoxOf(*at);
        float hidden = 0;
        for (const ScreenBox& box : kept) hidden += OverlapArea(box, toast);
        return hidden;
    }

    bool placed_ = false;
    float leastHidden_ = 0;  ///< what the spot taken hides of markers and buttons
    std::vector<Ref<GameObject>> markers_;
};

}  // namespace

void BuildNoticeToast(GameObject& overlay) {
    using namespace ui_kit;
    GameObject& toast = Group(overlay, "LevelNotice", {0.5f, 0.5f}, {}, {600, kToastHeight});
    // The plate in three pieces, its round ends kept round however many lines it holds, under the
    // words. A notice only tells; presses go through it to what lies beneath.
    for (const char* piece : {"toast_left", "toast_middle", "toast_right"}) {
        auto& plate = *Picture(toast, piece, piece, {0.5f, 0.5f}, {}, {kToastHeight / 2, kToastHeight})
                           .GetComponent<Image>();
        plate.preserveAspect = false;
        plate.raycastTarget = false;
    }
    GameObject& wordsObject = Group(toast, "Words", {0.5f, 0.5f}, {}, {600, kToastHeight});
    RectTransform::Of(wordsObject).FillParent();
    auto& words = wordsObject.AddComponent<Text>();
    words.fontSize = 32;
    words.outlineColor = kInk;
    words.outlineWidth = 2;
    words.wrap = true;
    toast.AddComponent<ToastPlacement>();
    toast.AddComponent<LevelNotice>();
    clips::AnimateOnShow(toast, "Toast/in");
    toast.SetActive(false);
}

}  // namespace tessera
