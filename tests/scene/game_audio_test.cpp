#include "scene/game_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "ui/music_base.h"

namespace tessera {
namespace {

// The map asks for its track before the tracks exist; it starts once the worker has made it, and
// the frames in between run on without waiting.
TEST(GameAudio, MusicArrivesFromTheWorkerAndTheTrackAskedForStarts) {
    Engine engine;
    auto previous = SetLogSink([](const std::string&) {});
    GameObject* music = GameObject::Create("Music");
    auto& player = music->AddComponent<AudioSource>();
    auto& bank = music->AddComponent<MusicBase>();
    LoadMusicTracksInBackground(engine);
    bank.PlayTrack(0);
    EXPECT_FALSE(player.isPlaying());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while ((!engine.clips().Get("music_0") || !engine.clips().Get("music_1")) && std::chrono::steady_clock::now() < giveUp) {
        engine.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine.Frame(1.0 / 60);
    SetLogSink(previous);
    ASSERT_TRUE(engine.clips().Get("music_0") && engine.clips().Get("music_1"));
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(player.clip);
    EXPECT_EQ(player.clip->name, "music_0");
    EXPECT_TRUE(player.loop);
    EXPECT_FALSE(GameObject::Find("MusicLoader"));
    EXPECT_TRUE(engine.clips().Get("music_1")->samples.empty()) << "held as 16-bit PCM";
}

}  // namespace
}  // namespace tessera
