/*
 * Turns a score and the star thresholds into a fill and mark positions; OnEnable finds the image
 * that UpdateDisplay fills and publishes the bar through Instance, where the level reaches it.
 */
#include "level/progress_bar_script.h"

#include <algorithm>

#include "level/level_manager.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/widget.h"

namespace tessera {

float ScoreBarFraction(int32_t score, int32_t star1, int32_t star3) {
    if (star3 <= 0) return 1;
    if (star1 <= 0) return float(score) / float(star3);
    // The long way round keeps the float rounding players have always seen on the bar.
    const float s1 = float(star1), s3 = float(star3);
    // star1 cancels out but for rounding: score 500 with star1 200 and star3 1000 gives 50000 /
    // 1000 / 100 = 0.5.
    return float(score) * 100.0f / ((s1 / (s1 * 100.0f / s3)) * 100.0f) / 100.0f;
}

int32_t StarMarkPercent(int32_t threshold, int32_t star3) {
    // Widened because threshold * 100 overflows 32 bits above about 21 million.
    return star3 <= 0 ? 100 : int32_t(int64_t(threshold) * 100 / star3);
}

void ProgressBarScript::OnEnable() {
    Instance = this;
    slider = gameObject().GetComponent<Image>();
    maxWidth = 1;
    UpdateDisplay(0);
    const LevelManager* level = LevelManager::THIS;
    if (!level) return;
    const float w = RectTransform::Of(gameObject()).size.x;
    const int32_t percents[2] = {StarMarkPercent(level->star1, level->star3), StarMarkPercent(level->star2, level->star3)};
    for (int i = 0; i < 2; ++i)
        if (GameObject* mark = stars[size_t(i)].get()) {
            Vec3& p = mark->transform().localPosition;
            // Measured from the bar's middle: 25 percent of a width of 400 gives 100 - 200 = -100.
            p.x = w * float(percents[i]) / 100.0f - w / 2;
            p.z = 0;
        }
    for (const Ref<GameObject>& mark : stars)
        if (mark && mark->childCount() > 0) mark->GetChild(0)->SetActive(false);
}

void ProgressBarScript::OnDestroy() {
    // A bar enabled later may hold Instance by now and must keep it.
    if (Instance == this) Instance = nullptr;
}

void ProgressBarScript::UpdateDisplay(float x) {
    if (slider) slider->fillAmount = std::clamp(x * maxWidth, 0.0f, 1.0f);
}

}  // namespace tessera
