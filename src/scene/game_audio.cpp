#include "scene/game_audio.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "scene/music.h"

namespace tessera {

namespace {

struct MusicLoader : Behaviour {
    void Start() override { StartCoroutine(LoadWhenShown()); }
    Routine LoadWhenShown() {
        co_await WaitForEndOfFrame();
        for (int track = 0; track < kMusicTrackCount; ++track) Engine::Get().clips().Add(BuildMusicTrack(track));
        GameObject::Destroy(&gameObject());
    }
};

}  // namespace

void LoadMusicTracksAfterFirstFrame(Engine& engine) {
    GameObject* loader = engine.scene().CreateObject("MusicLoader");
    loader->dontDestroyOnLoad = true;
    loader->AddComponent<MusicLoader>();
}

}  // namespace tessera
