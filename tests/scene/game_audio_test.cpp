#include "scene/game_audio.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/wav.h"
#include "kit/music_base.h"

namespace tessera {
namespace {

/// Runs frames, as the game would, until the music loader has handed over every track and gone.
void RunFramesUntilTheMusicIsLoaded(Engine& engine) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (GameObject::Find("MusicLoader") && std::chrono::steady_clock::now() < giveUp) {
        engine.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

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
    RunFramesUntilTheMusicIsLoaded(engine);
    SetLogSink(previous);
    ASSERT_TRUE(engine.clips().Get("music_0") && engine.clips().Get("music_1"));
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(player.clip);
    EXPECT_EQ(player.clip->name, "music_0");
    EXPECT_TRUE(player.loop);
    EXPECT_FALSE(GameObject::Find("MusicLoader"));
    EXPECT_TRUE(engine.clips().Get("music_1")->samples.empty()) << "held as 16-bit PCM";
}

/// Loads the music with the cache folder given and runs frames until the loader is done.
void LoadAllMusic(Engine& engine, const std::filesystem::path& cacheFolder) {
    auto previous = SetLogSink([](const std::string&) {});
    LoadMusicTracksInBackground(engine, cacheFolder);
    RunFramesUntilTheMusicIsLoaded(engine);
    SetLogSink(previous);
}

// With a cache folder the tracks are rendered into it once and played from there; a later start
// takes what it finds (here a short stand-in for track 0) and makes only what is missing, and files
// of other revisions go.
TEST(GameAudio, TracksAreKeptInTheCacheFolderAndTakenFromIt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera_music_XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    WriteWav(AudioClip{"stand-in", 44100, std::vector<float>(500, 0.1f)}, MusicCacheFile(folder, 0));
    WriteWav(AudioClip{"old", 44100, std::vector<float>(10, 0.1f)}, folder / "music_0-r0.wav");
    Engine engine;
    LoadAllMusic(engine, folder);
    const AudioClip* found = engine.clips().Get("music_0");
    const AudioClip* made = engine.clips().Get("music_1");
    ASSERT_TRUE(found && made);
    EXPECT_TRUE(found->streamed());
    EXPECT_EQ(found->frames(), 500u) << "taken from the folder, not made again";
    EXPECT_TRUE(made->streamed());
    EXPECT_GT(made->length(), 30.0f);
    EXPECT_EQ(WavFramesOf(MusicCacheFile(folder, 1), 44100, 1 << 30), made->frames()) << "written whole";
    EXPECT_FALSE(std::filesystem::exists(folder / "music_0-r0.wav"));
    std::filesystem::remove_all(folder);
}

// A cache folder that cannot be made (its parent is a plain file, even for root) leaves the tracks
// in memory, and the game plays on.
TEST(GameAudio, ACacheFolderThatCannotBeWrittenKeepsTheTracksInMemory) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera_music_XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    WriteWav(AudioClip{"a file", 44100, {0.1f}}, folder / "plain");
    Engine engine;
    LoadAllMusic(engine, folder / "plain" / "music");
    for (const char* name : {"music_0", "music_1"}) {
        const AudioClip* clip = engine.clips().Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->streamed()) << name;
        EXPECT_GT(clip->length(), 30.0f) << name;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessera
