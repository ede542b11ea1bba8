#pragma once
// A small synthesiser that turns a score (instruments and notes) into mono float samples. Every
// sound of the game is made with it at start-up, so it favours speed and predictability: the same
// score always renders the same samples, and nothing here touches the audio device.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tessera::synth {

/// Samples a second of every sound made here, the rate the mixer plays at.
inline constexpr int kSampleRate = 44100;

/// The peak every finished sound stays under, with headroom for overlapping one-shots.
inline constexpr float kCeiling = 0.89f;

/// The shape of one cycle of an instrument's tone; Noise is a fresh random value each sample.
enum class Wave { Sine, Triangle, Pulse, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level 0..1. The gain starts at exactly zero,
/// and ends at exactly zero one release after the key is let go, so no note ever clicks. With no
/// sustain the note is struck, like a bell or a drum: it rings through its decay, however briefly
/// the key is held, and the release plays no part.
struct Envelope {
    /// Seconds from silence to full gain.
    float attack = 0.005f;
    /// Seconds from full gain down to the sustain level (or to silence, with no sustain).
    float decay = 0.1f;
    /// The level held while the key is down, 0..1; 0 strikes the note.
    float sustain = 0.7f;
    /// Seconds from the key release to silence.
    float release = 0.1f;

    /// Gain `t` seconds into a note whose key is held for `held` seconds.
    float Gain(float t, float held) const;
    /// Seconds from the key press until the gain has reached zero for good.
    float Length(float held) const;
};

/// A pitch move at the start of every note: `semitones` (negative falls) over `seconds`, or over
/// the time the key is held when `seconds` is 0. With `curve` above 1 most of the move comes
/// early, as a drum skin or a falling bomb moves: the share moved after x of the time is
/// 1 - (1 - x)^curve.
struct Sweep {
    /// How far the pitch moves: negative falls.
    float semitones = 0;
    /// Over how long; 0 moves over the time the key is held.
    float seconds = 0;
    /// 1 moves evenly; above 1 most of the move comes early.
    float curve = 1;
};

/// Frequency modulation of a sine by a second sine `ratio` times its pitch: the struck, metallic
/// or glassy partials of bells, marimbas and chimes. `index` (radians) is the brightness at the
/// strike; it dies away with the time constant `decay`, so the note mellows as it rings.
struct Fm {
    float ratio = 0;  ///< 0 plays a plain sine
    /// Radians of brightness at the strike.
    float index = 0;
    /// Seconds, the time constant the brightness dies away with.
    float decay = 0.1f;
};

/// How a note sounds: its wave, envelope, pitch moves and filters, shared by every note of a layer.
struct Instrument {
    /// The tone's shape.
    Wave wave = Wave::Sine;
    float duty = 0.5f;  ///< share of the cycle a pulse wave is high, 0.05..0.95
    /// How the note swells and dies.
    Envelope envelope;
    /// The pitch move at the start of each note.
    Sweep sweep;
    float glide = 0;  ///< seconds a note slides from the previous note's pitch to its own (single lines)
    /// Cycles a second of the vibrato; 0 plays none.
    float vibratoHz = 0;
    float vibratoSemitones = 0;  ///< depth either side of the pitch
    int unison = 1;              ///< detuned copies played together, for a chorus
    float detuneCents = 0;       ///< spread of the unison copies from the lowest to the highest
    float lowPassHz = 0;         ///< two one-pole stages, 12 dB an octave; 0 leaves the highs alone
    float lowPassEndHz = 0;      ///< cutoff reached at the key release; 0 keeps `lowPassHz`
    float highPassHz = 0;        ///< 0 leaves the lows alone
    /// A resonant band around a cutoff, moving geometrically to `bandPassEndHz` by the key release
    /// (0 keeps it): noise through it is a whoosh, a hiss of steam or the crack of a block.
    float bandPassHz = 0;
    /// Where the band has moved to by the key release; 0 keeps `bandPassHz`.
    float bandPassEndHz = 0;
    float resonance = 1;  ///< Q of the band; higher is narrower and more tonal
    Fm fm;                ///< sine waves only
    float drive = 0;      ///< soft saturation before the envelope: 0 clean, 1..4 crunchy
};

/// One note of a score, in beats. Fractional `midi` numbers detune (60 is middle C).
struct Note {
    /// When it starts, beats from the score's start.
    double beat = 0;
    /// How long the key is held, in beats.
    double beats = 1;
    /// The pitch, as a MIDI number.
    float midi = 60;
    /// Loudness, 0..1, as hard as the key is struck.
    float velocity = 1;
};

/// Repeats of the layer after it, each `feedback` times the one before.
struct Echo {
    /// Seconds between repeats.
    float seconds = 0;
    /// Each repeat's gain against the one before.
    float feedback = 0;
    /// Repeats heard; 0 plays none.
    int taps = 0;
};

/// One instrument playing its notes, mixed into the score at its gain.
struct Layer {
    /// How its notes sound.
    Instrument instrument;
    /// What it plays, in beats.
    std::vector<Note> notes;
    /// Its share of the mix.
    float gain = 1;
    float transpose = 0;  ///< semitones; lets a second layer add a partial above the same notes
    /// The repeats that follow it.
    Echo echo;
};

/// A whole sound effect or music loop, as layers over one tempo.
struct Score {
    float tempo = 60;  ///< beats a minute; at 60 a beat is a second, handy for short effects
    /// Played together into one mix.
    std::vector<Layer> layers;
    double loopBeats = 0;  ///< length of a loop; only RenderLoop reads it
};

/// "C4" is 60, "A4" 69; sharps with '#', flats with 'b', octaves from -1 to 9. Throws
/// std::invalid_argument naming the text when it is no pitch.
int MidiFromName(std::string_view name);
/// The frequency in hertz of a MIDI pitch, equal-tempered from A4 at 440 Hz.
float FrequencyFromMidi(float midi);

/// Reads a line of music: space-separated notes, each a pitch name or MIDI number, a chord of
/// pitches joined by '+', or 'r' for a rest, then optionally ":beats" (sticky, starts at 1) and
/// "@velocity" (this note only). '|' marks bars for the reader and is skipped. Throws
/// std::invalid_argument naming the bad token.
std::vector<Note> ParseNotes(std::string_view text);

/// A drum line: one character a step of `stepBeats`, 'x' a hit, 'X' an accent, '.' a rest; '|' and
/// spaces are skipped. Throws std::invalid_argument for any other character.
std::vector<Note> ParsePattern(std::string_view steps, double stepBeats, float midi);

/// One note as RenderNote plays it, in seconds rather than beats.
struct NoteRender {
    /// The pitch, as a MIDI number.
    float midi = 60;
    /// Seconds the key is held.
    float heldSeconds = 0.1f;
    /// Loudness, 0..1.
    float velocity = 1;
    /// Semitones from the pitch it slides from (a glide); 0 starts on its own pitch.
    float glideFromSemitones = 0;
    unsigned seed = 1;  ///< noise and unison phases; the same seed gives the same samples
};

/// Adds one note into `out` from sample `offset` on. With `wrap` the tail that runs past the end
/// continues at the start, which is what a loop needs; without it the tail is cut.
void RenderNote(const Instrument& instrument, const NoteRender& note, std::span<float> out,
                std::size_t offset, bool wrap);

/// Renders a one-shot: the buffer runs until the last note (and its echoes) has died away.
std::vector<float> RenderScore(const Score& score);
/// Renders exactly `loopBeats`; whatever sounds past the end (releases, echoes) wraps to the start,
/// so the end flows into the start without a seam.
std::vector<float> RenderLoop(const Score& score);

/// Renders a loop as RenderLoop does, a few notes at a time: a caller that cannot wait for a whole
/// loop (a page without threads, between frames) renders it in turns. The samples are the same.
class LoopRender {
public:
    /// Sets up the rendering of `score`'s loop; Continue does the work.
    explicit LoopRender(Score score);
    /// Renders notes until `seconds` have passed (at least one note); true once the loop is whole.
    bool Continue(double seconds);
    /// The loop, once Continue said it is whole.
    std::vector<float> Take() { return std::move(mix_); }

private:
    Score score_;
    std::vector<float> mix_;
    std::vector<float> samples_;  ///< the layer being rendered, when it has an echo
    std::vector<const Note*> order_;  ///< that layer's notes in start order
    std::size_t layer_ = 0, note_ = 0;  ///< what comes next
};

/// Feed-forward echo; without `wrap` the buffer grows so the last repeat is kept whole.
void AddEcho(std::vector<float>& samples, const Echo& echo, bool wrap);
/// Adds `dry` and its echoes into `mix`, which grows to hold them (without `wrap`) or is a loop of
/// the same length that the repeats wrap round (with it). Mixing a layer this way needs no copy of
/// it, which for a music track is megabytes.
void MixWithEcho(std::vector<float>& mix, std::span<const float> dry, const Echo& echo, bool wrap);

/// Takes out the slow offset that swept and driven sounds carry (a speaker pushed off centre, and a
/// thump when the clip starts), by a gentle high-pass under hearing. A one-shot grows by the few
/// milliseconds the filter needs to settle, so it still ends at silence; with `wrap` a loop is
/// filtered as if it had always been playing, so its end still flows into its start.
void RemoveDc(std::vector<float>& samples, bool wrap = false);

/// Leaves quiet samples alone and bends louder ones smoothly so no sample reaches `ceiling`.
void SoftLimit(std::span<float> samples, float ceiling = kCeiling);

/// Root mean square of the loudest `windowSeconds` stretch: how loud a short sound seems.
float PeakLoudness(std::span<const float> samples, float windowSeconds = 0.05f);

/// Scales to the given loudness (see PeakLoudness), then soft-limits under kCeiling, so clips made
/// with very different instruments sit at one level in the game.
void MatchLoudness(std::span<float> samples, float targetRms, float windowSeconds = 0.05f);

}  // namespace tessera::synth
