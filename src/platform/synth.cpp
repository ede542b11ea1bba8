/*
 * Turns scores into float samples: text is parsed into notes, notes are synthesised one by one,
 * and layers are summed with their echoes. RenderNote does the synthesis and adds to its output
 * instead of overwriting it, so buffers must start out zeroed. RenderScore gives a buffer long
 * enough for the tails to ring out, while LoopRender has a fixed length and folds what passes the
 * end back onto the start. Random phases and noise are seeded from a note's layer and place in it,
 * so a score renders the same way again. RemoveDc, MatchLoudness and SoftLimit work on a finished
 * buffer.
 */
#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessera::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Pitch, vibrato and filter cutoffs change slowly enough to be worked out once every few samples;
// the sample loop then only steps phases, which keeps a whole music track well inside its budget.
constexpr int kControlSamples = 16;
// Vibrato creeps in rather than starting on the attack, as a singer or a flute player would do it.
constexpr float kVibratoOnset = 0.15f;

constexpr int kSineTableSize = 2048;
// The highest partial frequency modulation may make, well under half the sample rate.
constexpr float kFmTopHz = 18000;

// Built on the first call and shared from then on; the language makes that first build happen once
// even across threads. The extra last entry closes the cycle, so interpolating from index 2047 can
// still read its right-hand neighbour.
const std::array<float, kSineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i) t[i] = std::sin(kTwoPi * float(i) / kSineTableSize);
        return t;
    }();
    return table;
}

/// `phase` in 0..1.
float SineAt(float phase) {
    const auto& table = SineTable();
    const float position = phase * kSineTableSize;
    // Wrap01 can round a tiny negative phase up to exactly 1. Position 2048 then becomes index
    // 2047 with fraction 1, which reads the last entry and stays inside the table.
    const int index = std::min(int(position), kSineTableSize - 1);
    const float fraction = position - float(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Rounds off the jump of a saw or pulse edge over one sample either side, so high notes do not
// fold back as the shrill aliasing a naive square wave has.
float PolyBlep(float phase, float step) {
    // Just after the wrap the correction climbs from -1 to 0, and just before it from 0 to 1, so
    // an edge is pulled to its midpoint. The two windows stay apart only while `step` is below
    // 0.5, which RenderNote's frequency cap ensures.
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float x = (phase - 1.0f) / step;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

// Xorshift generator giving values from -1 to 1. A zero state would stay zero for good and give a
// constant -1, so the seed must not be zero; NoteSeed sets the lowest bit for this.
struct NoiseSource {
    unsigned state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

// Sizes the per-voice arrays, and RenderNote clamps the unison count to it. Going above 11 would
// also break the start phases there, since the seed is shifted right by three bits per copy.
constexpr int kMaxUnison = 8;

/// The running oscillators of one note: a phase for each unison copy.
struct Oscillators {
    int voices = 1;
    float duty = 0.5f;
    std::array<float, kMaxUnison> phases{};
    std::array<float, kMaxUnison> steps{};  ///< cycles a sample
    // One generator serves all copies, so each noise copy draws a later stretch of the sequence
    // and does not merely double the first.
    NoiseSource noise{1};
    float fmRatio = 0;
    float fmDepth = 0;  ///< modulation depth this block, in cycles of the carrier
    std::array<float, kMaxUnison> fmPhases{};
};

// Brings phases from either side back into the cycle: 1.25 becomes 0.25 and -0.25 becomes 0.75.
// Modulation pushes both ways, so subtracting 1 would not be enough.
float Wrap01(float phase) { return phase - std::floor(phase); }

/// Sine voices with a modulator each: the carrier's phase is pushed by the modulator's sine.
void OscillateFm(Oscillators& oscillators, std::span<float> block) {
    for (int v = 0; v < oscillators.voices; ++v) {
        // Phases are worked on as locals and stored again after the block, so the next block
        // carries on where this one stopped and no click is heard at the seam.
        float phase = oscillators.phases[std::size_t(v)];
        float modPhase = oscillators.fmPhases[std::size_t(v)];
        const float step = oscillators.steps[std::size_t(v)];
        // With a step below 1, a single subtraction is enough to bring the modulator's phase back
        // under 1 in the loop.
        const float modStep = std::min(step * oscillators.fmRatio, 0.45f);
        for (float& sample : block) {
            sample += SineAt(Wrap01(phase + oscillators.fmDepth * SineAt(modPhase)));
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
            modPhase += modStep;
            if (modPhase >= 1.0f) modPhase -= 1.0f;
        }
        oscillators.phases[std::size_t(v)] = phase;
        oscillators.fmPhases[std::size_t(v)] = modPhase;
    }
}

/// A state-variable filter in its trapezoidal form, which stays stable and in tune as its cutoff
/// moves; only the band output is used, scaled to unity at the band's middle.
struct BandPass {
    // The filter's memory. It is kept when Tune changes the coefficients, so a moving cutoff does
    // not restart the sound.
    float ic1 = 0, ic2 = 0;
    // Zero until Tune is called, and Process gives silence until then.
    float a1 = 0, a2 = 0, a3 = 0, k = 1;

    void Tune(float cutoffHz, float q) {
        // The tangent grows without bound towards half the sample rate, so the caller must cap the
        // cutoff below that. RenderNote stops at 0.45 of the rate.
        const float g = std::tan(std::numbers::pi_v<float> * cutoffHz / float(kSampleRate));
        // The floor on `q` avoids a division by zero and limits the damping `k` to 10. A higher
        // `q` means less damping and a narrower band.
        k = 1.0f / std::max(q, 0.1f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        // The raw band output peaks at 1/k, so this factor brings the middle of the band back to
        // unity whatever the resonance.
        return k * v1;
    }
};

// One sample of the chosen wave for a phase in 0..1. The step matters only to the saw and the
// pulse, whose edges are rounded over that width.
template <Wave kWave>
float WaveAt(float phase, float step, float duty, NoiseSource& noise) {
    if constexpr (kWave == Wave::Sine) {
        return SineAt(phase);
    } else if constexpr (kWave == Wave::Triangle) {
        // Shifted a quarter cycle so it starts at zero, rising, like the sine.
        float shifted = phase + 0.25f;
        if (shifted >= 1.0f) shifted -= 1.0f;
        // Phases 0, 0.25, 0.5 and 0.75 give 0, 1, 0 and -1.
        return 1.0f - 4.0f * std::fabs(shifted - 0.5f);
    } else if constexpr (kWave == Wave::Saw) {
        // The saw falls from 1 to -1 at the wrap, so the correction is subtracted: at phase 0 this
        // is -1 - (-1) = 0, the middle of the jump.
        return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    } else if constexpr (kWave == Wave::Pulse) {
        // The pulse rises at the wrap and falls at `duty`. PolyBlep only knows edges at the wrap,
        // so `fallPhase` moves the falling one there: with duty 0.25, phase 0.25 becomes 1 and
        // then 0. The correction is added for the rise and subtracted for the fall.
        float value = phase < duty ? 1.0f : -1.0f;
        value += PolyBlep(phase, step);
        float fallPhase = phase + 1.0f - duty;
        if (fallPhase >= 1.0f) fallPhase -= 1.0f;
        value -= PolyBlep(fallPhase, step);
        // An uneven pulse carries a constant offset that would thump at every note start.
        return value - (2.0f * duty - 1.0f);
    } else {
        return noise.Next();
    }
}

/// Sums every unison copy into `block`; one loop per wave keeps the choice of wave out of it.
template <Wave kWave>
void OscillateAs(Oscillators& oscillators, std::span<float> block) {
    // Copies are summed at full level; RenderNote's voice gain makes up for their number.
    for (int v = 0; v < oscillators.voices; ++v) {
        float phase = oscillators.phases[std::size_t(v)];
        const float step = oscillators.steps[std::size_t(v)];
        for (float& sample : block) {
            sample += WaveAt<kWave>(phase, step, oscillators.duty, oscillators.noise);
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
        }
        oscillators.phases[std::size_t(v)] = phase;
    }
}

// Adds to the block, which the caller must have zeroed. Modulation applies to the sine alone, and
// once its depth reaches zero the plain sine takes over from the same carrier phases, so the
// switch makes no jump.
void Oscillate(Wave wave, Oscillators& oscillators, std::span<float> block) {
    if (wave == Wave::Sine && oscillators.fmRatio > 0 && oscillators.fmDepth > 0)
        return OscillateFm(oscillators, block);
    switch (wave) {
        case Wave::Sine:
            return OscillateAs<Wave::Sine>(oscillators, block);
        case Wave::Triangle:
            return OscillateAs<Wave::Triangle>(oscillators, block);
        case Wave::Pulse:
            return OscillateAs<Wave::Pulse>(oscillators, block);
        case Wave::Saw:
            return OscillateAs<Wave::Saw>(oscillators, block);
        case Wave::Noise:
            return OscillateAs<Wave::Noise>(oscillators, block);
    }
}

// The share of the distance to its input that a one-pole low-pass covers in one sample: near 0 for
// a low cutoff, nearer 1 for a high one.
float OnePoleCoefficient(float cutoffHz) {
    return 1.0f - std::exp(-kTwoPi * cutoffHz / float(kSampleRate));
}

/// A cutoff moving from `from` to `to` (0: staying) over the time the key is held.
float CutoffAt(float from, float to, float t, float held) {
    // A key held for no time leaves nothing to move over, so the start value stands and the
    // division below is avoided.
    if (to <= 0.0f || held <= 0.0f) return from;
    // Capped at 1, so the cutoff rests at `to` during the release. Halfway through a move from 400
    // to 1600 Hz it is 800, one octave from either end.
    const float x = std::min(t / held, 1.0f);
    // Geometric, because the ear hears cutoff moves as intervals, like pitch.
    return from * std::pow(to / from, x);
}

// Offset from the note's own pitch, `t` seconds after its start. Sweep, glide and vibrato are
// summed in semitones, and RenderNote turns the sum into one frequency factor.
float SemitonesAt(const Instrument& instrument, const NoteRender& note, float t) {
    float semitones = 0.0f;
    const Sweep& sweep = instrument.sweep;
    if (sweep.semitones != 0.0f) {
        // A sweep without a duration of its own takes as long as the key is held. The small floor
        // on the next line guards the division when that is zero too.
        const float span = sweep.seconds > 0.0f ? sweep.seconds : note.heldSeconds;
        const float x = std::min(t / std::max(span, 1e-4f), 1.0f);
        // Curve 1 is a straight line. Halfway through, curve 2 has already covered 0.75 of the
        // way, while curve 0.5 has covered only about 0.29.
        const float moved = sweep.curve == 1.0f ? x : 1.0f - std::pow(1.0f - x, std::max(sweep.curve, 0.1f));
        semitones += sweep.semitones * moved;
    }
    // Starts at the previous note's pitch and closes the gap in a straight line: from -4 semitones
    // it is at -2 after half the glide time and stays at 0 afterwards.
    if (note.glideFromSemitones != 0.0f && instrument.glide > 0.0f)
        semitones += note.glideFromSemitones * std::max(1.0f - t / instrument.glide, 0.0f);
    if (instrument.vibratoSemitones != 0.0f) {
        const float depth = instrument.vibratoSemitones * std::min(t / kVibratoOnset, 1.0f);
        semitones += depth * std::sin(kTwoPi * instrument.vibratoHz * t);
    }
    return semitones;
}

// Rounds to the nearest sample. Times at or below zero give 0, since a negative count would turn
// into a huge unsigned one.
std::size_t SamplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : std::size_t(std::llround(seconds * kSampleRate));
}

// Tempo is in beats a minute, so 120 gives 0.5. It must be above zero, because note times and
// lengths are scaled by this.
double SecondsPerBeat(const Score& score) {
    return 60.0 / double(score.tempo);
}

// Depends only on the two positions, so a re-render repeats the sound exactly. The final bit keeps
// the seed from being zero, which would jam NoiseSource.
unsigned NoteSeed(std::size_t layer, std::size_t note) {
    return unsigned((2654435761u * (layer + 1)) ^ (40503u * (note + 1))) | 1u;
}

// Builds the exception for the caller to throw, with text such as "H4" is not a pitch. The token
// is copied, so it need not outlive the call.
std::invalid_argument BadToken(std::string_view what, std::string_view token) {
    std::string message(1, '"');
    message.append(token).append("\" is not ").append(what);
    return std::invalid_argument(message);
}

// Succeeds only if the whole text is a number. On "12x" it returns false although `value` has
// already become 12, so callers must not use the value after a failure.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

// A leading digit means a MIDI number, otherwise a name is expected: "60" and "C4" both give 60.
// Empty text goes on to MidiFromName, which throws.
int ParsePitch(std::string_view text) {
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) != 0)) {
        int midi = 0;
        if (!ParseNumber(text, midi) || midi < 0 || midi > 127) throw BadToken("a MIDI note", text);
        return midi;
    }
    return MidiFromName(text);
}

// The words are views into `text`, which must outlive them. Runs of blanks count as one gap.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\n", start);
        if (begin == std::string_view::npos) break;
        // The last word has no blank after it, so the search gives npos and the minimum turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\n", begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        start = end;
    }
    return words;
}

/// Notes in the order they start, so a glide always comes from the note heard just before.
std::vector<const Note*> InStartOrder(const Layer& layer) {
    // Pointers into the layer's own notes, valid only while that vector is neither changed nor
    // destroyed.
    std::vector<const Note*> notes;
    for (const Note& note : layer.notes) notes.push_back(&note);
    // Stable, so the notes of a chord keep their written order. That order decides which note each
    // one glides from and which seed it gets.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note* a, const Note* b) { return a->beat < b->beat; });
    return notes;
}

/// Renders the note at `index` of a layer's start order into `out` at the layer's gain.
void RenderLayerNote(const Score& score, const Layer& layer, std::size_t layerIndex,
                     const std::vector<const Note*>& order, std::size_t index, std::span<float> out, bool wrap) {
    const double secondsPerBeat = SecondsPerBeat(score);
    const Note* note = order[index];
    const Note* previous = index > 0 ? order[index - 1] : nullptr;
    NoteRender render;
    render.midi = note->midi + layer.transpose;
    render.heldSeconds = float(note->beats * secondsPerBeat);
    // The layer's gain travels in the velocity, so the result needs no further scaling when it is
    // mixed.
    render.velocity = note->velocity * layer.gain;
    // Transposition moves both notes alike and cancels out here. Going from 60 to 64 gives -4: the
    // note starts four semitones low.
    render.glideFromSemitones = previous ? previous->midi - note->midi : 0.0f;
    render.seed = NoteSeed(layerIndex, index);
    std::size_t offset = SamplesFor(note->beat * secondsPerBeat);
    // RenderNote indexes the buffer directly with this offset, so it must be inside. In a loop of
    // 100 samples a note at 130 starts at 30.
    if (wrap && !out.empty()) offset %= out.size();
    RenderNote(layer.instrument, render, out, offset, wrap);
}

/// Renders a layer (without its echo) into `out` at the layer's gain.
void RenderLayer(const Score& score, const Layer& layer, std::size_t layerIndex, std::span<float> out,
                 bool wrap) {
    const std::vector<const Note*> order = InStartOrder(layer);
    for (std::size_t index = 0; index < order.size(); ++index)
        RenderLayerNote(score, layer, layerIndex, order, index, out, wrap);
}

// Takes the latest end over all notes, since an early long note can outlast the last one. Start
// and length are rounded separately when rendering and can together come out one sample longer
// than their rounded sum, hence the extra sample. Echo tails are added later by MixWithEcho.
std::size_t LayerLength(const Score& score, const Layer& layer) {
    const double secondsPerBeat = SecondsPerBeat(score);
    double end = 0.0;
    for (const Note& note : layer.notes) {
        const double held = note.beats * secondsPerBeat;
        end = std::max(end, note.beat * secondsPerBeat + layer.instrument.envelope.Length(float(held)));
    }
    return SamplesFor(end) + 1;
}

}  // namespace

// A straight attack to 1, a curved fall to the sustain level, then a curved release to zero once
// the key is up. The small minimum times avoid divisions by zero and soften steps that would
// click.
float Envelope::Gain(float t, float held) const {
    if (t <= 0.0f) return 0.0f;
    const float a = std::max(attack, 0.001f);
    const float d = std::max(decay, 0.001f);
    const float r = std::max(release, 0.002f);
    const auto level = [&](float u) {
        if (u < a) return u / a;
        const float x = (u - a) / d;
        if (x >= 1.0f) return sustain;
        return sustain + (1.0f - sustain) * (1.0f - x) * (1.0f - x);
    };
    // Without sustain the sound is struck, not held: attack and decay run their full course
    // however short the key press was.
    if (sustain <= 0.0f || t <= held) return level(t);
    const float x = (t - held) / r;
    if (x >= 1.0f) return 0.0f;
    // The release starts from the level reached so far, even in mid-attack. A key let go halfway
    // up the attack starts at 0.5, and halfway through the release it is at 0.5 * 0.25 = 0.125.
    return level(held) * (1.0f - x) * (1.0f - x);
}

// Must use the same minimum times and the same sustain test as Gain. If this came out shorter,
// RenderNote would cut the note off before it had faded.
float Envelope::Length(float held) const {
    const float a = std::max(attack, 0.001f);
    const float d = std::max(decay, 0.001f);
    if (sustain <= 0.0f) return a + d;
    return std::max(held, 0.0f) + std::max(release, 0.002f);
}

int MidiFromName(std::string_view name) {
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr std::array<int, 7> kSemitoneOfLetter = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (name.size() < 2) throw BadToken("a pitch", name);
    // Only the letter ignores case; the flat sign must be a small b. So "bb3" is B flat in octave
    // 3, which is 58.
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw BadToken("a pitch", name);
    int semitone = kSemitoneOfLetter[std::size_t(letter - 'A')];
    std::size_t next = 1;
    if (name[next] == '#') {
        ++semitone;
        ++next;
    } else if (name[next] == 'b') {
        --semitone;
        ++next;
    }
    int octave = 0;
    // A name with no octave, such as "C#", leaves an empty number here and is refused.
    if (!ParseNumber(name.substr(next), octave) || octave < -1 || octave > 9) throw BadToken("a pitch", name);
    // A4 gives 12 * 5 + 9 = 69. A flat C has semitone -1 and lands in the octave below, so Cb4 is
    // 59. The range test that follows catches the two ends: Cb-1 would be -1 and G#9 would be 128.
    const int midi = 12 * (octave + 1) + semitone;
    if (midi < 0 || midi > 127) throw BadToken("a pitch", name);
    return midi;
}

// Note 69 is 440 Hz and 12 more doubles it. Fractions are allowed and fall between the keys.
float FrequencyFromMidi(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

std::vector<Note> ParseNotes(std::string_view text) {
    std::vector<Note> notes;
    double beat = 0.0;
    double beats = 1.0;
    for (std::string_view token : SplitWords(text)) {
        if (token == "|") continue;
        std::string_view head = token;
        float velocity = 1.0f;
        if (const std::size_t at = head.find('@'); at != std::string_view::npos) {
            if (!ParseNumber(head.substr(at + 1), velocity) || velocity < 0.0f)
                throw BadToken("a note", token);
            head = head.substr(0, at);
        }
        if (const std::size_t colon = head.find(':'); colon != std::string_view::npos) {
            if (!ParseNumber(head.substr(colon + 1), beats) || beats <= 0.0) throw BadToken("a note", token);
            head = head.substr(0, colon);
        }
        if (head != "r") {
            std::size_t start = 0;
            // Chord tones share start, length and velocity. A trailing '+' leaves an empty pitch,
            // which throws.
            while (true) {
                const std::size_t plus = head.find('+', start);
                const std::string_view pitch =
                    head.substr(start, plus == std::string_view::npos ? head.npos : plus - start);
                notes.push_back({beat, beats, float(ParsePitch(pitch)), velocity});
                if (plus == std::string_view::npos) break;
                start = plus + 1;
            }
        }
        // Advances once per token, not per tone, and for rests as well.
        beat += beats;
    }
    return notes;
}

// One character is one step: with steps of 0.25 beats, "x..X" gives a soft hit at 0 and a full one
// at 0.75.
std::vector<Note> ParsePattern(std::string_view steps, double stepBeats, float midi) {
    std::vector<Note> notes;
    double beat = 0.0;
    for (const char step : steps) {
        // Bars and blanks are for the reader and take no time.
        if (step == '|' || step == ' ') continue;
        if (step == 'x' || step == 'X') {
            notes.push_back({beat, stepBeats, midi, step == 'X' ? 1.0f : 0.6f});
        } else if (step != '.') {
            throw BadToken("a drum step (x, X or .)", std::string_view(&step, 1));
        }
        beat += stepBeats;
    }
    return notes;
}

// Adds one note to `out`. Pitch, filters and modulation depth are set once per block of up to 16
// samples, then oscillators, filters, drive and envelope run sample by sample. With `wrap`, the
// offset must already lie inside the buffer.
void RenderNote(const Instrument& instrument, const NoteRender& note, std::span<float> out,
                std::size_t offset, bool wrap) {
    if (out.empty() || (!wrap && offset >= out.size())) return;
    const std::size_t length = SamplesFor(instrument.envelope.Length(note.heldSeconds));
    const float baseFrequency = FrequencyFromMidi(note.midi);
    Oscillators oscillators{.voices = std::clamp(instrument.unison, 1, kMaxUnison),
                            .duty = std::clamp(instrument.duty, 0.05f, 0.95f),
                            .noise = {note.seed},
                            .fmRatio = std::max(instrument.fm.ratio, 0.0f)};
    std::array<float, kMaxUnison> ratios{};
    for (int v = 0; v < oscillators.voices; ++v) {
        // Copies are spread evenly around the pitch: three copies with a detune of 20 cents sit at
        // -10, 0 and +10.
        const float spread = oscillators.voices == 1 ? 0.0f : float(v) / float(oscillators.voices - 1) - 0.5f;
        ratios[std::size_t(v)] = std::exp2(instrument.detuneCents * spread / 1200.0f);
        // Copies that start in step would sound as one louder voice for the first beats.
        oscillators.phases[std::size_t(v)] = v == 0 ? 0.0f : float((note.seed >> (v * 3)) % 1000u) / 1000.0f;
    }
    // Detuned copies mostly add in power, not in amplitude, so the square root keeps the loudness
    // about the same for different counts.
    const float voiceGain = note.velocity / std::sqrt(float(oscillators.voices));
    // Beyond limiting aliasing, this keeps phase steps at 0.45 or less, as the phase wrapping and
    // PolyBlep need, and BandPass's tangent finite.
    const float nyquistGuard = 0.45f * float(kSampleRate);
    const bool lowPass = instrument.lowPassHz > 0.0f;
    const bool highPass = instrument.highPassHz > 0.0f;
    const float highPassCoefficient = highPass ? OnePoleCoefficient(instrument.highPassHz) : 0.0f;
    const bool bandPass = instrument.bandPassHz > 0.0f;
    BandPass band;
    const float drive = std::max(instrument.drive, 0.0f);
    // Scales the saturation so that an input of 1 still comes out as 1, whatever the drive.
    const float driveNormal = drive > 0.0f ? 1.0f / std::tanh(drive) : 1.0f;
    // Filter memories live outside the block loop; resetting them for each block would be heard as
    // a buzz.
    float lowState = 0.0f;
    float lowState2 = 0.0f;
    float highState = 0.0f;

    std::size_t target = offset;
    float gainAtStart = 0.0f;
    for (std::size_t start = 0; start < length; start += kControlSamples) {
        const std::size_t count = std::min<std::size_t>(kControlSamples, length - start);
        const float t = float(start) / float(kSampleRate);
        const float frequency = baseFrequency * std::exp2(SemitonesAt(instrument, note, t) / 12.0f);
        for (int v = 0; v < oscillators.voices; ++v)
            oscillators.steps[std::size_t(v)] =
                std::min(frequency * ratios[std::size_t(v)], nyquistGuard) / float(kSampleRate);
        const float lowCoefficient =
            lowPass ? OnePoleCoefficient(std::min(
                          CutoffAt(instrument.lowPassHz, instrument.lowPassEndHz, t, note.heldSeconds), nyquistGuard))
                    : 1.0f;
        if (bandPass)
            band.Tune(std::min(CutoffAt(instrument.bandPassHz, instrument.bandPassEndHz, t, note.heldSeconds),
                               nyquistGuard),
                      instrument.resonance);
        if (oscillators.fmRatio > 0) {
            // Carson's rule: the partials that matter reach the carrier plus (index + 1) times the
            // modulator. High notes get a lighter clang, so none folds back from past the top of
            // hearing as a stray tone.
            const float modulator = frequency * oscillators.fmRatio;
            // At 3000 Hz with ratio 2 the modulator is 6000 Hz, so the index may reach (18000 -
            // 3000) / 6000 - 1 = 1.5. A carrier above the limit gets 0 and is played as a plain
            // sine.
            const float widest = std::max((kFmTopHz - frequency) / modulator - 1.0f, 0.0f);
            const float index = instrument.fm.index * std::exp(-t / std::max(instrument.fm.decay, 1e-3f));
            // The index is in radians while phases count cycles, hence the division.
            oscillators.fmDepth = std::min(index, widest) / kTwoPi;
        }
        // The envelope is exact at block edges and straight in between, which the ear cannot tell
        // from the curve over a third of a millisecond.
        const float gainAtEnd =
            instrument.envelope.Gain(float(start + count) / float(kSampleRate), note.heldSeconds);
        const float gainStep = (gainAtEnd - gainAtStart) / float(count);

        // Zeroed afresh for each block, because the oscillators add to it.
        std::array<float, kControlSamples> block{};
        const std::span<float> samples(block.data(), count);
        Oscillate(instrument.wave, oscillators, samples);
        float gain = gainAtStart;
        // The drive comes before velocity and envelope, so the amount of distortion does not
        // change as the note fades.
        for (float sample : samples) {
            if (lowPass) {
                // Two one-pole stages: 12 dB an octave tames the buzz of saws and pulses, where a
                // single stage still lets them fizz.
                lowState += lowCoefficient * (sample - lowState);
                lowState2 += lowCoefficient * (lowState - lowState2);
                sample = lowState2;
            }
            if (highPass) {
                // Tracks the slow part of the signal; taking that away leaves the high-pass
                // output.
                highState += highPassCoefficient * (sample - highState);
                sample -= highState;
            }
            if (bandPass) sample = band.Process(sample);
            if (drive > 0.0f) sample = std::tanh(drive * sample) * driveNormal;
            out[target] += sample * voiceGain * gain;
            gain += gainStep;
            // Without `wrap` the rest of the note is dropped at the end of the buffer. With it the
            // tail goes on from the start, more than once round if the note is longer than the
            // loop.
            if (++target == out.size()) {
                if (!wrap) return;
                target = 0;
            }
        }
        gainAtStart = gainAtEnd;
    }
}

std::vector<float> RenderScore(const Score& score) {
    std::vector<float> mix;
    std::vector<float> samples;
    for (std::size_t l = 0; l < score.layers.size(); ++l) {
        const Layer& layer = score.layers[l];
        // Each layer gets its own zeroed buffer, so its echo repeats that layer alone. MixWithEcho
        // then lengthens the mix as needed.
        samples.assign(LayerLength(score, layer), 0.0f);
        RenderLayer(score, layer, l, samples, false);
        MixWithEcho(mix, samples, layer.echo, false);
    }
    return mix;
}

// Elapsed time can never reach an infinite budget, so the single call runs to the end before the
// result is taken.
std::vector<float> RenderLoop(const Score& score) {
    LoopRender loop(score);
    loop.Continue(std::numeric_limits<double>::infinity());
    return loop.Take();
}

// The length is read from `score_` because the parameter has been moved from. This needs `score_`
// to be declared before `mix_`, as members are initialised in that order.
LoopRender::LoopRender(Score score)
    : score_(std::move(score)), mix_(SamplesFor(score_.loopBeats * SecondsPerBeat(score_)), 0.0f) {}

// Renders until about `seconds` have passed and returns false if it stopped early, true when the
// loop is complete. The place is kept in `layer_` and `note_`. The clock is read after each note,
// so even a budget of zero makes progress, and one long note or an echo pass can overrun it.
bool LoopRender::Continue(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    for (; layer_ < score_.layers.size(); ++layer_, note_ = 0) {
        const Layer& layer = score_.layers[layer_];
        const bool echoes = layer.echo.taps > 0;
        // Done only on entering a layer: repeating it on a resumed call would wipe the notes
        // already rendered. Layers without echo go straight into the mix and need no buffer of
        // their own.
        if (note_ == 0) {
            order_ = InStartOrder(layer);
            if (echoes) samples_.assign(mix_.size(), 0.0f);
        }
        while (note_ < order_.size()) {
            // The index moves on before the clock is checked, so a resumed call does not add the
            // same note twice. Stopping after a layer's last note leaves its echo to the next
            // call.
            RenderLayerNote(score_, layer, layer_, order_, note_++, echoes ? samples_ : mix_, true);
            if (std::chrono::duration<double>(Clock::now() - began).count() >= seconds) return false;
        }
        if (echoes) MixWithEcho(mix_, samples_, layer.echo, true);
    }
    return true;
}

void MixWithEcho(std::vector<float>& mix, std::span<const float> dry, const Echo& echo, bool wrap) {
    // A delay that rounds to zero samples counts as no echo.
    const std::size_t delay = SamplesFor(echo.seconds);
    const bool echoes = echo.taps > 0 && delay > 0 && echo.feedback != 0.0f;
    // A loop cannot grow, so both buffers must have the same length, otherwise nothing is mixed.
    // Without `wrap` the mix is extended to hold the last repeat: 1000 dry samples with three taps
    // of 200 need 1600.
    if (wrap) {
        if (mix.size() != dry.size() || mix.empty()) return;
    } else {
        mix.resize(std::max(mix.size(), dry.size() + (echoes ? delay * std::size_t(echo.taps) : 0)), 0.0f);
    }
    for (std::size_t i = 0; i < dry.size(); ++i) mix[i] += dry[i];
    if (!echoes) return;
    float gain = 1.0f;
    for (int tap = 1; tap <= echo.taps; ++tap) {
        // Each repeat is weaker by the same factor: feedback 0.5 gives 0.5, 0.25 and 0.125.
        gain *= echo.feedback;
        // The remainder folds late repeats into a loop. Without `wrap` the mix was made long
        // enough that no sample folds.
        std::size_t target = (delay * std::size_t(tap)) % mix.size();
        for (const float value : dry) {
            mix[target] += gain * value;
            if (++target == mix.size()) target = 0;
        }
    }
}

void AddEcho(std::vector<float>& samples, const Echo& echo, bool wrap) {
    // Moves the sound out and leaves zeros of the same length, which meets the equal-length rule
    // for loops. MixWithEcho then puts the dry sound back along with its repeats.
    const std::vector<float> dry = std::exchange(samples, std::vector<float>(samples.size(), 0.0f));
    MixWithEcho(samples, dry, echo, wrap);
}

void RemoveDc(std::vector<float>& samples, bool wrap) {
    // 25 Hz: below every pitch a phone speaker plays; it settles to a thousandth in 45 ms.
    constexpr float kCutoffHz = 25;
    constexpr float kSettleSeconds = 0.045f;
    if (samples.empty()) return;
    const float coefficient = OnePoleCoefficient(kCutoffHz);
    float low = 0.0f;
    if (wrap) {
        // One pass round the loop leaves the filter as it would be at the start of a repeat.
        for (const float sample : samples) low += coefficient * (sample - low);
    } else {
        // The added silence gives the filter's remaining offset room to die away instead of ending
        // in a step. The caller gets a longer buffer back.
        samples.resize(samples.size() + SamplesFor(kSettleSeconds), 0.0f);
    }
    for (float& sample : samples) {
        // `low` follows the slow average, and subtracting it leaves the sound centred on zero.
        low += coefficient * (sample - low);
        sample -= low;
    }
}

// Leaves samples up to 0.6 of the ceiling untouched and bends the rest: with a ceiling of 1, an
// input of 1 becomes 0.6 + 0.4 * tanh(1), about 0.90. The ceiling must be above zero, since the
// bend divides by the room over the knee.
void SoftLimit(std::span<float> samples, float ceiling) {
    const float knee = 0.6f * ceiling;
    const float room = ceiling - knee;
    for (float& sample : samples) {
        const float magnitude = std::fabs(sample);
        if (magnitude <= knee) continue;
        // tanh leaves the knee with slope 1 and never quite reaches the ceiling. Its float result
        // rounds to exactly 1 for big inputs, hence the nudge below the ceiling.
        const float bent = std::min(knee + room * std::tanh((magnitude - knee) / room), ceiling * 0.9999f);
        sample = std::copysign(bent, sample);
    }
}

// The highest RMS level over any window of the given length, so a short loud passage counts in
// full even if the rest is quiet. The window is held between one sample and the whole buffer.
float PeakLoudness(std::span<const float> samples, float windowSeconds) {
    if (samples.empty()) return 0.0f;
    const std::size_t window = std::clamp<std::size_t>(SamplesFor(windowSeconds), 1, samples.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += double(samples[i]) * samples[i];
    double loudest = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        // Slides the window by one sample, adding the new square and removing the oldest, so the
        // cost does not grow with the window. Doubles keep the rounding error small over a long
        // buffer.
        sum += double(samples[i]) * samples[i] - double(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    // Guards the square root against a sum that rounding has left slightly below zero.
    return float(std::sqrt(std::max(loudest, 0.0) / double(window)));
}

void MatchLoudness(std::span<float> samples, float targetRms, float windowSeconds) {
    const float loudness = PeakLoudness(samples, windowSeconds);
    // Silence has no level to scale from, and dividing by it would fill the buffer with invalid
    // numbers.
    if (loudness <= 0.0f) return;
    const float scale = targetRms / loudness;
    for (float& sample : samples) sample *= scale;
    // Runs after the scaling, which may have lifted peaks over the ceiling. Bending them takes
    // some energy away, so the result can end up slightly below the target.
    SoftLimit(samples, kCeiling);
}

}  // namespace tessera::synth
