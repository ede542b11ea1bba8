/*
 * Checks the WAV writer byte by byte, then through real files. Clips are encoded in memory and
 * read back with small little-endian readers, and the same encoding serves as the reference for
 * what lands on disk. The file tests work in a temporary folder of their own and delete it at the
 * end. The last one checks which files are recognised by their header, rate and size.
 */
#include "platform/wav.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tessera {
namespace {

// The top byte is widened to unsigned before the shift, since a byte of 128 or more shifted by 24
// as a signed int would run into the sign bit.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}
std::string TagAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

/// A fresh folder of its own for each test, since tests run side by side.
std::filesystem::path FreshFolder() {
    // mkdtemp writes the unique name over the X characters in place, so it needs a mutable string,
    // and the returned pointer is copied into the path before that string goes away.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera_wav_XXXXXX").string();
    return mkdtemp(pattern.data());
}

TEST(Wav, HeaderDescribesSixteenBitMonoPcm) {
    const AudioClip clip{"x", 22050, {0.0f, 0.5f, -0.5f, 1.5f, -2.0f}};
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(TagAt(bytes, 0), "RIFF");
    EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(TagAt(bytes, 8), "WAVE");
    EXPECT_EQ(TagAt(bytes, 12), "fmt ");
    EXPECT_EQ(U32At(bytes, 16), 16u);
    EXPECT_EQ(U16At(bytes, 20), 1);  // PCM
    EXPECT_EQ(U16At(bytes, 22), 1);  // mono
    EXPECT_EQ(U32At(bytes, 24), 22050u);
    EXPECT_EQ(U32At(bytes, 28), 44100u);  // bytes a second
    EXPECT_EQ(U16At(bytes, 32), 2);
    EXPECT_EQ(U16At(bytes, 34), 16);
    EXPECT_EQ(TagAt(bytes, 36), "data");
    EXPECT_EQ(U32At(bytes, 40), 10u);
    // Samples scale by 32767 and round: 0.5 gives 16383.5, stored as 16384. Clamping to plus or
    // minus 1 first keeps the range symmetric, so -2 becomes -32767 and not -32768.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767};  // out-of-range samples clamp
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(std::int16_t(U16At(bytes, 44 + 2 * i)), expected[i]) << i;
}

TEST(Wav, AClipHeldIn16BitsWritesTheSameFileAsItsFloats) {
    // Includes a value that clamps and one too small for 16 bits: 0.00001 * 32767 is about 0.33
    // and rounds to 0.
    AudioClip clip{"x", 44100, {0.0f, 0.25f, -0.75f, 1.5f, 0.00001f}};
    const std::vector<std::uint8_t> made = EncodeWav(clip);
    clip.Compact();
    EXPECT_TRUE(clip.samples.empty());
    // The frame count must survive although the float samples are gone.
    EXPECT_EQ(clip.frames(), 5u);
    EXPECT_EQ(EncodeWav(clip), made);
}

TEST(Wav, WritesTheFileOrSaysWhyNot) {
    const std::filesystem::path folder = FreshFolder();
    const AudioClip clip{"x", 44100, {0.25f, -0.25f}};
    WriteWav(clip, folder / "x.wav");
    std::ifstream file(folder / "x.wav", std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(file)),
                                            std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodeWav(clip));

    // A folder that cannot be made, even for root: its parent is a plain file.
    const std::filesystem::path blocked = folder / "x.wav" / "y.wav";
    try {
        WriteWav(clip, blocked);
        ADD_FAILURE() << "writing under a file succeeded";
    } catch (const std::runtime_error& error) {
        // The message has to name the path, so that a failed write can be traced to its file.
        EXPECT_NE(std::string(error.what()).find(blocked.string()), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(folder);
}

// A file the game wrote is known by its header and length; anything else, a cut-off file among
// them, is not taken for one.
TEST(Wav, FramesOfAFileOnlyWhenItIsWholeAndOurs) {
    const std::filesystem::path folder = FreshFolder();
    const AudioClip clip{"x", 44100, std::vector<float>(1000, 0.1f)};
    WriteWav(clip, folder / "x.wav");
    EXPECT_EQ(WavFramesOf(folder / "x.wav", 44100, 1 << 20), 1000u);
    EXPECT_EQ(WavFramesOf(folder / "x.wav", 48000, 1 << 20), std::nullopt) << "another rate";
    // The file holds 44 + 2000 bytes, more than the bound of 1000.
    EXPECT_EQ(WavFramesOf(folder / "x.wav", 44100, 1000), std::nullopt) << "over the size bound";
    EXPECT_EQ(WavFramesOf(folder / "missing.wav", 44100, 1 << 20), std::nullopt);
    EXPECT_EQ(WavFramesOf(folder, 44100, 1 << 20), std::nullopt) << "a folder";
    // The header still promises 1000 frames while 1200 bytes of samples remain, so trusting the
    // header alone would give the wrong answer.
    std::filesystem::resize_file(folder / "x.wav", 44 + 1200);
    EXPECT_EQ(WavFramesOf(folder / "x.wav", 44100, 1 << 20), std::nullopt) << "cut off after 600 frames";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessera
