/*
 * Shows a short message and hides it after showFor seconds. Switching the object off and on makes
 * OnEnable unset the start time, and the next Update stamps it.
 */
#include "kit/level_notice.h"

#include "kit/windows.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/time.h"

namespace tessera {

void LevelNotice::Update() {
    if (shownAt_ < 0) shownAt_ = Time::unscaledTime();
    if (Time::unscaledTime() - shownAt_ >= showFor) gameObject().SetActive(false);
}

void ShowLevelNotice(const std::string& text) {
    Log(text);
    GameObject* notice = FindWindow(kCanvasGlobal, "LevelNotice");
    // Without a notice object the text has still reached the log.
    if (!notice) return;
    if (Text* label = notice->GetComponentInChildren<Text>(true)) label->text = text;
    notice->SetActive(false);  // a second notice starts its time again
    notice->SetActive(true);
}

}  // namespace tessera
