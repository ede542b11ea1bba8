#include "scene/game_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {
namespace {

TEST(GameAudio, MusicArrivesInTheLibraryWhileFramesGoOn) {
    Engine engine;
    LoadMusicTracksInBackground(engine);
    engine.Frame(1.0 / 60);
    int frames = 1;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (GameObject::Find("MusicLoader") && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Frame(1.0 / 60);
        ++frames;
    }
    EXPECT_GT(frames, 1) << "the first frame did not wait for the music";
    for (const char* track : {"music_0", "music_1"}) {
        const AudioClip* clip = engine.clips().Get(track);
        ASSERT_TRUE(clip) << track;
        EXPECT_GE(clip->length(), 30.0f) << track;
        EXPECT_TRUE(clip->samples.empty()) << "held as 16-bit PCM";
    }
}

}  // namespace
}  // namespace tessera
