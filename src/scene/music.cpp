/*
 * Composes two looping background tunes as note data and renders them to audio clips. Chord
 * tables, melody strings and one-bar drum patterns become timed notes, which are grouped into
 * layers, each with its own instrument and gain, to form a score. The chord table sets the song's
 * length in beats, and the drums and the loop point are taken from that total, so melody and
 * chords must be kept equally long by hand. A render object holds the score's loop and is driven
 * by calling Continue, then Take, which evens out the finished samples.
 */
#include "scene/music.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/synth.h"


namespace tessera {
namespace {

using namespace synth;

// Music sits under the effects: the loudest two seconds of a track reach about -20 dBFS (RMS).
constexpr float kMusicLoudness = 0.1f;
// Loudness is judged over a stretch of this length rather than over the whole track, so quiet
// passages don't pull the measure down.
constexpr float kLoudnessWindowSeconds = 2.0f;
// Serves both as the default length of a chord and as the stride at which drum bars repeat, so the
// sixteen quarter-beat steps of a drum pattern must add up to it.
constexpr int kBeatsPerBar = 4;

/// One harmony of a song: how the pad or stabs voice it, the bass root, and how long it lasts.
struct Chord {
    std::string_view voicing;  ///< pitches joined by '+', e.g. "F3+A3+C4"
    std::string_view root;
    double beats = kBeatsPerBar;
};

/// A bass note of a figure that repeats every two beats, as an interval above the chord's root.
struct BassStep {
    // Offset in beats from the start of the two-beat figure; a step should end by beat 2, or it
    // runs into the next repeat.
    double beat;
    float interval;
    double beats;
};

// The song's length, used for both the drum line and the loop point. Each of the two chord tables
// comes to 64 beats: a bar split between two chords gives each of them 2 beats instead of the
// default 4.
double TotalBeats(const std::vector<Chord>& chords) {
    double beats = 0;
    for (const Chord& chord : chords) beats += chord.beats;
    return beats;
}

/// Each chord either held for its whole length (`stabBeats` 0) or struck on every off-beat.
std::vector<Note> ChordNotes(const std::vector<Chord>& chords, double stabBeats) {
    std::vector<Note> notes;
    double beat = 0;
    for (const Chord& chord : chords) {
        // Only the pitch of each parsed note is used; its start and length come from the chord and
        // the style of playing.
        for (Note pitch : ParseNotes(chord.voicing)) {
            if (stabBeats <= 0) {
                notes.push_back({beat, chord.beats, pitch.midi, 1});
                continue;
            }
            // Off-beats fall halfway between beats: a 4-beat chord is struck at 0.5, 1.5, 2.5 and
            // 3.5, a 2-beat chord at 0.5 and 1.5.
            for (double at = 0.5; at < chord.beats; at += 1.0)
                notes.push_back({beat + at, stabBeats, pitch.midi, 1});
        }
        beat += chord.beats;
    }
    return notes;
}

// Lays the figure over every chord, moved to that chord's root. An interval is in semitones, so 7
// is a fifth and 12 an octave above the root.
std::vector<Note> BassNotes(const std::vector<Chord>& chords, const std::vector<BassStep>& figure) {
    std::vector<Note> notes;
    double beat = 0;
    for (const Chord& chord : chords) {
        const float root = float(MidiFromName(chord.root));
        // A 4-beat chord takes the figure twice and a 2-beat chord once. The figure is not cut
        // short, so a chord length that isn't a multiple of 2 would let bass notes spill into the
        // next harmony.
        for (double start = 0; start < chord.beats; start += 2.0)
            for (const BassStep& step : figure)
                notes.push_back({beat + start + step.beat, step.beats, root + step.interval, 1});
        beat += chord.beats;
    }
    return notes;
}

/// A drum line of one bar, played in every bar of the song.
std::vector<Note> EveryBar(std::string_view bar, double stepBeats, float midi, double songBeats) {
    std::string steps;
    // Whole bars only: 64 beats give 16 copies, while a length that isn't a multiple of 4 would be
    // rounded up and run past the song's end.
    for (double beat = 0; beat < songBeats; beat += kBeatsPerBar) steps += bar;
    return ParsePattern(steps, stepBeats, midi);
}

struct Drums {
    std::string_view kick, clap, hat;  ///< one bar each, sixteen steps of a quarter beat
    float gain;
};

std::vector<Layer> DrumLayers(const Drums& drums, double songBeats) {
    // The kick's skin drops fast and is driven a little for punch; the clap is a band of noise
    // with a ring to it, the hat a thin band high up.
    const Instrument kick{.wave = Wave::Sine,
                          .envelope = {0.001f, 0.22f, 0, 0.05f},
                          .sweep = {-24, 0.08f, 3},
                          .drive = 1};
    const Instrument clap{.wave = Wave::Noise,
                          .envelope = {0.001f, 0.1f, 0, 0.04f},
                          .highPassHz = 400,
                          .bandPassHz = 1700,
                          .bandPassEndHz = 1200,
                          .resonance = 1.2f};
    const Instrument hat{.wave = Wave::Noise,
                         .envelope = {0.001f, 0.04f, 0, 0.02f},
                         .highPassHz = 5000,
                         .bandPassHz = 9000,
                         .resonance = 0.9f};
    // Clap and hat gains are shares of the kick's, so one number sets the level of the whole kit:
    // 0.35 gives a clap of about 0.12 and a hat of about 0.09.
    return {Layer{.instrument = kick, .notes = EveryBar(drums.kick, 0.25, 55, songBeats), .gain = drums.gain},
            Layer{.instrument = clap,
                  .notes = EveryBar(drums.clap, 0.25, 60, songBeats),
                  .gain = drums.gain * 0.35f},
            Layer{.instrument = hat,
                  .notes = EveryBar(drums.hat, 0.25, 60, songBeats),
                  .gain = drums.gain * 0.25f}};
}

/// The map: an easy-going tune in F with a breathy lead, a warm pad and a soft shaker.
Score MapSong() {
    // clang-format off
    const std::vector<Chord> chords{
        {"F3+A3+C4", "F2"}, {"E3+A3+C4", "A2"}, {"F3+Bb3+D4", "Bb2"}, {"E3+G3+C4", "C3"},
        {"F3+A3+C4", "F2"}, {"E3+A3+C4", "A2"}, {"F3+Bb3+D4", "Bb2", 2}, {"E3+G3+C4", "C3", 2}, {"F3+A3+C4", "F2"},
        {"F3+A3+D4", "D3"}, {"F3+Bb3+D4", "Bb2"}, {"F3+A3+C4", "F2"}, {"E3+G3+C4", "C3"},
        {"F3+A3+D4", "D3"}, {"F3+Bb3+D4", "Bb2"}, {"G3+Bb3+D4", "G2"}, {"E3+G3+Bb3+C4", "C3"},
    };
    // A length after a colon holds for the notes that follow until another is given, so the first
    // bar is 1 + 0.5 + 0.5 + 1 + 1 = 4 beats. The sixteen bars must match the 64 beats of the
    // chords.
    const std::string_view melody =
        "A4:1 C5:0.5 A4 F4:1 G4 | A4:1.5 G4:0.5 E4:2 | F4:0.5 G4 A4:1 Bb4 D5 | C5:3 r:1 | "
        "A4:1 C5:0.5 A4 F5:1 E5:0.5 D5 | C5:1.5 A4:0.5 E4:1 A4 | Bb4:1 D5 C5 E4 | F4:3 r:1 | "
        "D5:1 F5:0.5 E5 D5:1 A4 | Bb4:1.5 C5:0.5 D5:2 | C5:1 A4:0.5 C5 F5:1 C5 | E5:1.5 D5:0.5 C5:2 | "
        "D5:1 F5:0.5 E5 D5:1 A4 | Bb4:1 D5 F5 D5 | G5:1.5 F5:0.5 D5:1 Bb4 | C5:1 Bb4:0.5 A4 G4:2";
    // clang-format on
    const double beats = TotalBeats(chords);
    const Instrument breath{.wave = Wave::Triangle,
                            .envelope = {0.03f, 0.2f, 0.6f, 0.2f},
                            .glide = 0.03f,
                            .vibratoHz = 5,
                            .vibratoSemitones = 0.12f,
                            .lowPassHz = 3000};
    // Doubles the breathy lead: the same melody is parsed again for its own layer and played 12
    // semitones, one octave, higher.
    const Instrument mallet{.wave = Wave::Sine, .envelope = {0.002f, 0.3f, 0, 0.1f}};
    const Instrument pad{.wave = Wave::Saw,
                         .envelope = {0.4f, 0.5f, 0.7f, 0.7f},
                         .unison = 2,
                         .detuneCents = 12,
                         .lowPassHz = 1100};
    const Instrument bass{.wave = Wave::Triangle, .envelope = {0.005f, 0.3f, 0.6f, 0.12f}, .lowPassHz = 900};
    // The tempo also appears in the echo's delay, three quarters of a beat or about 0.49 seconds
    // at 92; change both together or the echoes drift off the beat.
    Score score{
        .tempo = 92,
        .layers = {Layer{.instrument = breath,
                         .notes = ParseNotes(melody),
                         .gain = 0.5f,
                         .echo = {.seconds = 60.0f / 92 * 0.75f, .feedback = 0.25f, .taps = 2}},
                   Layer{.instrument = mallet, .notes = ParseNotes(melody), .gain = 0.2f, .transpose = 12},
                   Layer{.instrument = pad, .notes = ChordNotes(chords, 0), .gain = 0.16f},
                   Layer{.instrument = bass,
                         .notes = BassNotes(chords, {{0, 0, 1.5}, {1.5, 7, 0.5}}),
                         .gain = 0.5f}},
        .loopBeats = beats};
    // The drums are added last because their length comes from the chord total. The layers belong
    // to a temporary list, so they can be moved out.
    for (Layer& layer :
         DrumLayers({"X.......x.......", "....x.......x...", "x.X.x.X.x.X.x.X.", 0.35f}, beats))
        score.layers.push_back(std::move(layer));
    return score;
}

/// The level: a brisker tune in G with a bright pulse lead, off-beat chords and a bouncing bass.
Score LevelSong() {
    // clang-format off
    const std::vector<Chord> chords{
        {"G3+B3+D4", "G2"}, {"G3+B3+E4", "E2"}, {"G3+C4+E4", "C3"}, {"F#3+A3+D4", "D3"},
        {"G3+B3+D4", "G2"}, {"G3+B3+E4", "E2"}, {"G3+C4+E4", "C3", 2}, {"F#3+A3+D4", "D3", 2}, {"G3+B3+D4", "G2"},
        {"G3+C4+E4", "C3"}, {"F#3+A3+D4", "D3"}, {"F#3+B3+D4", "B2"}, {"G3+B3+E4", "E2"},
        {"G3+C4+E4", "C3"}, {"F#3+A3+D4", "D3"}, {"A3+C4+E4", "A2"}, {"F#3+A3+C4+D4", "D3"},
    };
    // Written as in the map's tune, sixteen bars of 4 beats. The closing bar keeps moving in half
    // beats instead of resting, which leads back into the first bar when the track loops.
    const std::string_view melody =
        "D5:0.5 B4 G4 B4 D5:1 G5 | E5:0.5 D5 B4 G4 E4:1 G4 | "
        "C5:0.5 E5 G5 E5 C5:1 E5:0.5 D5 | D5:1.5 A4:0.5 F#4:1 r | "
        "D5:0.5 B4 G4 B4 D5:1 B5 | A5:0.5 G5 E5 D5 E5:1 G5 | "
        "E5:0.5 G5 C6:1 F#5:0.5 E5 D5:1 | G5:2 r:1 D5:0.5 E5 | "
        "E5:1 G5:0.5 E5 C5:1 E5 | F#5:1 A5:0.5 F#5 D5:2 | "
        "D5:0.5 F#5 B5:1 A5:0.5 F#5 D5:1 | E5:1.5 G5:0.5 B4:2 | "
        "C5:0.5 E5 G5 C6 B5:1 G5 | A5:0.5 F#5 D5 F#5 A5:1 D6 | "
        "C6:1 B5:0.5 A5 E5:1 C5 | D5:1 F#5:0.5 A5 C6:1 A5:0.5 F#5";
    // clang-format on
    const double beats = TotalBeats(chords);
    const Instrument lead{.wave = Wave::Pulse,
                          .duty = 0.25f,
                          .envelope = {0.005f, 0.12f, 0.5f, 0.1f},
                          .vibratoHz = 5.5f,
                          .vibratoSemitones = 0.08f,
                          .unison = 2,
                          .detuneCents = 8,
                          .lowPassHz = 3500};
    // The filter closes from 2500 to 900 Hz during the note, so each quarter-beat stab starts
    // bright and dulls quickly.
    const Instrument stab{
        .wave = Wave::Saw, .envelope = {0.004f, 0.12f, 0, 0.05f}, .lowPassHz = 2500, .lowPassEndHz = 900};
    const Instrument bass{.wave = Wave::Pulse, .envelope = {0.003f, 0.15f, 0.4f, 0.05f}, .lowPassHz = 700};
    // As in the map's score, the tempo is repeated in the echo: 0.375 seconds is three quarters of
    // a beat at 120. The four bass steps of half a beat fill the two-beat figure without a gap.
    Score score{.tempo = 120,
                .layers = {Layer{.instrument = lead,
                                 .notes = ParseNotes(melody),
                                 .gain = 0.4f,
                                 .echo = {.seconds = 60.0f / 120 * 0.75f, .feedback = 0.25f, .taps = 2}},
                           Layer{.instrument = stab, .notes = ChordNotes(chords, 0.25), .gain = 0.14f},
                           Layer{.instrument = bass,
                                 .notes = BassNotes(
                                     chords, {{0, 0, 0.5}, {0.5, 12, 0.5}, {1, 7, 0.5}, {1.5, 12, 0.5}}),
                                 .gain = 0.4f}},
                .loopBeats = beats};
    for (Layer& layer :
         DrumLayers({"X.......X.x.....", "....X.......X...", "x.X.x.X.x.X.x.X.", 0.45f}, beats))
        score.layers.push_back(std::move(layer));
    return score;
}

}  // namespace

std::string MusicTrackName(int index) { return "music_" + std::to_string(index); }

namespace {

// Index 0 is the map's song and every other index in range gets the level's. An index out of range
// throws before any rendering begins.
Score SongOf(int index) {
    if (index < 0 || index >= kMusicTrackCount)
        throw std::out_of_range("There is no music track " + std::to_string(index) + ".");
    return index == 0 ? MapSong() : LevelSong();
}

}  // namespace

// Renders a track in a single call, with an unlimited time allowance, so the caller waits for all
// of it. Use MusicTrackRender directly to spread the work over several calls.
AudioClip BuildMusicTrack(int index) {
    MusicTrackRender track(index);
    track.Continue(std::numeric_limits<double>::infinity());
    return track.Take();
}

// Composes the whole score up front, so a bad index throws here and no half-made render is left
// behind.
MusicTrackRender::MusicTrackRender(int index) : index_(index), loop_(SongOf(index)) {}

bool MusicTrackRender::Continue(double seconds) { return loop_.Continue(seconds); }

// Call it once Continue has finished the loop, as it turns the rendered samples into the final
// clip.
AudioClip MusicTrackRender::Take() {
    AudioClip clip{MusicTrackName(index_), kSampleRate, loop_.Take()};
    // The offset goes first, since it would otherwise count towards the loudness measured next.
    // Wrapping treats the end as running on into the start, as it does when the track loops.
    RemoveDc(clip.samples, /*wrap=*/true);
    // Brings both songs to the same level, so the layer gains above set only the balance within a
    // song, not how loud it plays.
    MatchLoudness(clip.samples, kMusicLoudness, kLoudnessWindowSeconds);
    return clip;
}

}  // namespace tessera
