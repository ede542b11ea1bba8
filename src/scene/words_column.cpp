#include "scene/words_column.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/widget.h"

namespace tessera {

namespace {

// The game's faces set their lines this many font sizes apart.
constexpr float kLineSpacing = 1.17f;

/// Makes `label` as tall as the lines its words wrap to; the height, or 0 for no label.
float FitHeight(GameObject* label) {
    const Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return 0;
    RectTransform& rect = RectTransform::Of(*label);
    const std::string& shown = text->ShownText(rect.size.x);
    rect.size.y = float(std::count(shown.begin(), shown.end(), '\n') + 1) * text->fontSize * kLineSpacing;
    return rect.size.y;
}

}  // namespace

void WordsColumn::LateUpdate() {
    float height = groupGap * float(std::max<size_t>(groups.size(), 1) - 1);
    for (const Group& group : groups)
        for (const Ref<GameObject>& label : group.labels) height += FitHeight(label.get());
    float y = middle + height / 2;
    for (const Group& group : groups) {
        const float groupTop = y;
        for (const Ref<GameObject>& ref : group.labels) {
            GameObject* label = ref.get();
            if (!label || !label->GetComponent<Text>()) continue;
            const float h = RectTransform::Of(*label).size.y;
            label->transform().localPosition.y = y - h / 2;
            y -= h;
        }
        for (const Ref<GameObject>& ref : group.beside)
            if (GameObject* part = ref.get()) part->transform().localPosition.y = (groupTop + y) / 2;
        y -= groupGap;
    }
}

}  // namespace tessera
