/*
 * Plays clips through an opened MixerAudioDevice and checks channels, one-shots, streaming from
 * disk and the memory held for converted sound. The fixture opens a new device for each test, and
 * the clips are sine tones built in code, so no sound files have to be shipped. A test takes a
 * channel number from OpenChannel, plays on it and asks IsPlaying; one-shots have no number, so
 * they are counted with SDL_mixer's own Mix_Playing(-1).
 */
#include "platform/sdl/mixer_audio_device.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/wav.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

// A sine tone at 44100 samples a second: 0.5 seconds gives 22050 samples. The step of 0.06 radians
// a sample makes about 421 Hz, and the peak is 0.3 of full scale.
AudioClip Tone(std::string name, float seconds) {
    AudioClip clip{std::move(name), 44100, {}};
    for (int i = 0; i < int(seconds * 44100); ++i) clip.samples.push_back(0.3f * std::sin(float(i) * 0.06f));
    return clip;
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseOffscreenDrivers();
        std::string error;
        device = MixerAudioDevice::Open(error);
        // A fatal failure here keeps the test body from running, so the tests use device without
        // checking it for null.
        ASSERT_TRUE(device) << error;
    }
    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, ChannelsPlayLoopAndStopEachOnTheirOwn) {
    AudioClip music = Tone("music", 1), jingle = Tone("jingle", 1);
    int first = device->OpenChannel(), second = device->OpenChannel();
    EXPECT_NE(first, second);
    device->Play(first, music, /*loop=*/true, 0.5f);
    device->Play(second, jingle, /*loop=*/false, 1.0f);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_FALSE(device->IsPlaying(12345)) << "a channel never opened";
}

TEST_F(MixerAudioDeviceTest, OneShotsNeverTakeAnOpenedChannel) {
    AudioClip music = Tone("music", 2), pop = Tone("pop", 0.5f);
    int channel = device->OpenChannel();
    device->Play(channel, music, true, 1);
    // More one-shots than voices: the oldest are cut, the music plays on.
    for (int i = 0; i < MixerAudioDevice::kOneShotVoices + 8; ++i) device->PlayOneShot(pop, 0.7f);
    EXPECT_TRUE(device->IsPlaying(channel));
    // Mix_Playing(-1) counts the busy channels of the whole mixer: every one-shot voice plus the
    // one channel with the music. The eight extra one-shots add nothing to it.
    EXPECT_EQ(Mix_Playing(-1), MixerAudioDevice::kOneShotVoices + 1);
}

// A clip kept on disk streams from its file in its channel's place, and no copy of it is held.
TEST_F(MixerAudioDeviceTest, AClipOnDiskStreamsInItsChannelsPlace) {
    // The process id in the name keeps test runs side by side from writing to the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("tessera_stream_" + std::to_string(getpid()) + ".wav");
    WriteWav(Tone("music", 1), file);
    AudioClip streamed{"music", 44100};
    streamed.file = file;
    // One second at 44100 Hz, the length of the tone just written. The samples stay empty, as the
    // sound is in the file.
    streamed.fileFrames = 44100;
    ASSERT_TRUE(streamed.streamed());
    const int channel = device->OpenChannel(), other = device->OpenChannel();
    device->Play(channel, streamed, /*loop=*/true, 0.5f);
    EXPECT_TRUE(device->IsPlaying(channel));
    EXPECT_FALSE(device->IsPlaying(other));
    EXPECT_EQ(device->convertedBytes(), 0u);
    // A clip in memory on the same channel takes the stream's place.
    AudioClip jingle = Tone("jingle", 1);
    device->Play(channel, jingle, false, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The answer now has to come from the clip in memory, since the music stream has stopped.
    EXPECT_TRUE(device->IsPlaying(channel));
    device->Play(channel, streamed, true, 1);
    device->Stop(channel);
    EXPECT_FALSE(device->IsPlaying(channel));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    std::filesystem::remove(file);
}

TEST_F(MixerAudioDeviceTest, PlaysClipsAsTheLibraryHoldsThem) {
    AudioLibrary library;
    const AudioClip& held = library.Add(Tone("held", 0.5f));
    ASSERT_TRUE(held.samples.empty()) << "the library keeps 16-bit samples only";
    int channel = device->OpenChannel();
    device->Play(channel, held, /*loop=*/true, 1);
    EXPECT_TRUE(device->IsPlaying(channel));
}

// Switching between two music tracks holds one device copy at a time; short effects keep theirs.
TEST_F(MixerAudioDeviceTest, ATrackThatGivesWayFreesItsDeviceCopy) {
    // Both tracks have the same length, so their device copies have the same size and the byte
    // count can be compared exactly.
    AudioClip map = Tone("map", 6), level = Tone("level", 6), pop = Tone("pop", 0.2f);
    int channel = device->OpenChannel();
    device->PlayOneShot(pop, 1);
    const size_t effects = device->convertedBytes();
    device->Play(channel, map, true, 1);
    // The effect's copy plus that of one track, the level each later switch must come back to.
    const size_t oneTrack = device->convertedBytes();
    EXPECT_GT(oneTrack, effects);
    device->Play(channel, level, true, 1);
    EXPECT_EQ(device->convertedBytes(), oneTrack) << "the map's copy went as the level's came";
    EXPECT_TRUE(device->IsPlaying(channel));
    device->Play(channel, map, true, 1);
    EXPECT_EQ(device->convertedBytes(), oneTrack);
    device->PlayOneShot(pop, 1);
    EXPECT_EQ(device->convertedBytes(), oneTrack) << "the effect's copy stayed";
}

TEST_F(MixerAudioDeviceTest, AnEmptyClipIsSilentNotAnError) {
    AudioClip empty{"empty", 44100, {}};
    int channel = device->OpenChannel();
    device->Play(channel, empty, false, 1);
    device->PlayOneShot(empty, 1);
    EXPECT_FALSE(device->IsPlaying(channel));
    // Asks about all channels at once, which covers the one-shot too.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace tessera
