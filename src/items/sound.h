#pragma once
// Sound effects of the board, played once through the sound bank's audio source.
#include <string_view>

namespace tessera {

/// Plays the clip once through the AudioSource of the scene object "SoundBase"; silent when the
/// scene has no sound bank (tests, tools) or no such clip.
void PlaySound(std::string_view clip);
/// Plays one of the clips `<family>_0` .. `<family>_<count-1>`, picked at random. The pick is drawn
/// even when nothing can sound, so a seeded run draws the same numbers with and without audio.
void PlayRandomSound(std::string_view family, int count);

}  // namespace tessera
