#pragma once
// The game's windows as scene data: what each holds, where, and which operation each button calls.
// Names and child paths are the ones the window behaviour looks for.

namespace tessera {

class GameObject;
class Scene;

/// The app-wide windows under `canvasGlobal`: "MenuPlay", "MenuPause", "MenuComplete",
/// "MenuFailed", the shops and the continue offer (shop_windows.h), the help pages "Tutorial" and the
/// notice "LevelNotice". All start closed.
void BuildGlobalWindows(GameObject& canvasGlobal);
/// The level screen's windows and banners under `canvas`: "PrePlay", "NoMoreMatches",
/// "CompleteLabel", "PreCompleteBanner".
void BuildLevelWindows(GameObject& canvas);
/// Registers "Prefabs/Rate", the rate prompt the profile makes at start-up.
void RegisterRatePrompt(Scene& scene);

}  // namespace tessera
