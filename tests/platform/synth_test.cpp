/*
 * Checks the synthesiser by rendering short sounds into float buffers and measuring them: pitch
 * from zero crossings, colour from the power near a frequency, level from the peak. The tests go
 * from a single envelope and oscillator, through the limiter and the note parser, to whole scores,
 * loops and echoes. RenderOne makes the one-note buffers, and the other helpers read a buffer
 * between two times in seconds. Tests share no state, and a measuring window is placed to avoid
 * the part of the note that would disturb it, such as its start or its fade.
 */
#include "platform/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>


namespace tessera::synth {
namespace {

/// Rising zero crossings a second over [from, to) seconds: the pitch of a plain tone.
float MeasuredFrequency(const std::vector<float>& samples, float from, float to) {
    // Seconds become sample indices here. The loop starts one past begin because it looks back at
    // samples[i - 1], and end is clamped so a window longer than the sound reads nothing past the
    // buffer.
    const std::size_t begin = std::size_t(from * kSampleRate);
    const std::size_t end = std::min(samples.size(), std::size_t(to * kSampleRate));
    std::size_t first = 0, last = 0;
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        // Strictly below zero, then zero or above: a run of zeros after a negative sample counts
        // once, and silence counts not at all.
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // The span runs from first to last crossing, so partial cycles at the window's edges do not
    // skew the pitch. Five crossings over 400 samples are four periods of 100 samples, giving
    // kSampleRate / 100. With fewer than two crossings there is no period to measure, and the zero
    // also avoids dividing by zero.
    return crossings < 2 ? 0.0f : float(crossings - 1) * kSampleRate / float(last - first);
}

// Renders one note from the start of a zeroed buffer that is 0.01 s longer than the envelope. That
// margin stays silent, which the tests of a note's last sample rely on.
std::vector<float> RenderOne(const Instrument& instrument, float midi, float heldSeconds,
                             float glideFrom = 0) {
    std::vector<float> out(std::size_t((instrument.envelope.Length(heldSeconds) + 0.01f) * kSampleRate),
                           0.0f);
    RenderNote(instrument, {.midi = midi, .heldSeconds = heldSeconds, .glideFromSemitones = glideFrom}, out,
               0, false);
    return out;
}

// The largest distance from zero on either side; an empty buffer gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(Envelope, StartsAndEndsAtZero) {
    struct Case {
        const char* name;
        Envelope envelope;
        float held;
    };
    const Case cases[] = {
        {"sustained", {0.01f, 0.05f, 0.7f, 0.1f}, 0.3f},
        {"let go during the attack", {0.2f, 0.05f, 0.7f, 0.1f}, 0.05f},
        {"struck, held briefly", {0.001f, 0.2f, 0.0f, 0.1f}, 0.01f},
        {"zero times are clamped", {0.0f, 0.0f, 0.5f, 0.0f}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float length = c.envelope.Length(c.held);
        EXPECT_EQ(c.envelope.Gain(0.0f, c.held), 0.0f);
        // Half way through the hold the note must sound. The smaller of hold and length keeps that
        // moment inside a note that is over before it is let go.
        EXPECT_GT(c.envelope.Gain(std::min(c.held, length) * 0.5f, c.held), 0.0f);
        EXPECT_NEAR(c.envelope.Gain(length, c.held), 0.0f, 1e-6f);
        EXPECT_EQ(c.envelope.Gain(length + 1.0f, c.held), 0.0f);
        // A rendered note therefore starts from silence and fades out to it: no click either side.
        const std::vector<float> note = RenderOne({.wave = Wave::Saw, .envelope = c.envelope}, 60, c.held);
        EXPECT_EQ(note.front(), 0.0f);
        // The last sample that still belongs to the note lies just before the envelope reaches
        // zero, so it gets a looser tolerance than the exact zero asked of the margin after it.
        EXPECT_NEAR(note[std::size_t(length * kSampleRate) - 1], 0.0f, 1e-3f);
        EXPECT_EQ(note.back(), 0.0f);
    }
}

TEST(Envelope, StruckNoteRingsThroughItsDecay) {
    // The third value is the level held after the decay. At zero there is nothing to hold, so a
    // key let go after 0.01 s must still sound at 0.2 s, and holding it for 3 s must not lengthen
    // the note.
    const Envelope bell{0.002f, 0.4f, 0.0f, 0.05f};
    EXPECT_GT(bell.Gain(0.2f, 0.01f), 0.1f);
    EXPECT_FLOAT_EQ(bell.Length(0.01f), bell.Length(3.0f));
}

TEST(Oscillator, PlaysTheAskedPitch) {
    const Envelope organ{0.005f, 0.01f, 1.0f, 0.01f};
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::Pulse, Wave::Saw}) {
        for (const float midi : {45.0f, 69.0f, 84.0f}) {
            SCOPED_TRACE(testing::Message() << "wave " << int(wave) << ", midi " << midi);
            const std::vector<float> tone = RenderOne({.wave = wave, .envelope = organ}, midi, 0.5f);
            // The window leaves out the attack and the release. Comparing a ratio makes the
            // tolerance half a percent at each pitch, about 2.2 Hz at 440, while a neighbouring
            // semitone is about 6 percent away.
            EXPECT_NEAR(MeasuredFrequency(tone, 0.05f, 0.45f) / FrequencyFromMidi(midi), 1.0f, 0.005f);
        }
    }
    EXPECT_FLOAT_EQ(FrequencyFromMidi(69), 440.0f);
}

TEST(Oscillator, SweepsAndGlidesMoveThePitchTheRightWay) {
    struct Case {
        const char* name;
        Instrument instrument;
        float glideFrom;
        float startRatio, endRatio;  // measured pitch over the note's own, early and late
    };
    const Envelope organ{0.005f, 0.01f, 1.0f, 0.01f};
    // Ratios follow from semitones as 2^(n / 12): 12 gives 2, -12 gives 0.5 and -7 gives 0.667. A
    // sweep starts on the note and leaves it; a glide starts away from the note and arrives on it.
    const Case cases[] = {
        {"sweep up an octave", {.envelope = organ, .sweep = {12, 0.2f}}, 0, 1.0f, 2.0f},
        {"sweep down an octave", {.envelope = organ, .sweep = {-12, 0.2f}}, 0, 1.0f, 0.5f},
        {"glide up from a fifth below", {.envelope = organ, .glide = 0.2f}, -7, 0.667f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> tone = RenderOne(c.instrument, 69, 0.6f, c.glideFrom);
        // The pitch is already moving in this window. An even sweep of 12 semitones over 0.2 s has
        // covered 1.8 of them by 0.03 s, so the early tolerance is ten times the late one.
        const float early = MeasuredFrequency(tone, 0.0f, 0.03f) / 440.0f;
        // This starts after the 0.2 s movement has ended and stops before the key is let go at 0.6
        // s, so the pitch is steady.
        const float late = MeasuredFrequency(tone, 0.35f, 0.55f) / 440.0f;
        EXPECT_NEAR(early, c.startRatio, 0.1f);
        EXPECT_NEAR(late, c.endRatio, 0.01f);
    }
}

TEST(SoftLimit, HoldsThePeakAndLeavesQuietSamplesAlone) {
    std::vector<float> samples;
    // A rising ramp far beyond full scale on both sides, so the order of neighbours in the result
    // shows whether the curve ever turns back.
    for (float x = -20.0f; x <= 20.0f; x += 0.01f) samples.push_back(x);
    // SoftLimit works in place, so the input is kept for comparison.
    const std::vector<float> before = samples;
    SoftLimit(samples);
    EXPECT_LT(Peak(samples), kCeiling);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Equal neighbours pass, because far out on the curve two inputs may round to the same
        // float. Stopping at the first failure spares thousands of repeated messages.
        ASSERT_GE(samples[i], samples[i - 1]) << "louder input must stay louder, at " << before[i];
        if (std::fabs(before[i]) < 0.5f) {
            ASSERT_EQ(samples[i], before[i]);
        }
    }
}

TEST(SoftLimit, MatchLoudnessReachesTheTargetUnderTheCeiling) {
    Score chord{.layers = {Layer{.instrument = {.wave = Wave::Saw, .unison = 3, .detuneCents = 20},
                                 .notes = ParseNotes("C3+E3+G3+C4+E4:0.5"),
                                 .gain = 4}}};
    std::vector<float> loud = RenderScore(chord);
    // Makes sure the chord really is too loud to begin with; otherwise the ceiling check below
    // would prove nothing.
    ASSERT_GT(Peak(loud), 1.0f);
    MatchLoudness(loud, 0.2f);
    EXPECT_LT(Peak(loud), kCeiling);
    EXPECT_NEAR(PeakLoudness(loud), 0.2f, 0.03f);
}

TEST(Score, ReadsNotesByNameNumberAndChord) {
    // The numbers follow 12 * (octave + 1) plus the step within the octave: C4 is 60, A4 is 60 +
    // 9, Bb3 is 48 + 10 and C-1 is 0.
    EXPECT_EQ(MidiFromName("C4"), 60);
    EXPECT_EQ(MidiFromName("A4"), 69);
    EXPECT_EQ(MidiFromName("C#4"), 61);
    EXPECT_EQ(MidiFromName("Bb3"), 58);
    EXPECT_EQ(MidiFromName("C-1"), 0);

    // A length carries on to later notes, a velocity does not. D4 takes 0.5 from C4, the bar line
    // takes no time, and the rest fills beats 1 to 2. The chord then takes the rest's length of 1,
    // both its notes starting at beat 2 with velocity 0.5, and A4 starts at beat 3 with velocity
    // back at 1.
    const std::vector<Note> notes = ParseNotes("C4:0.5 D4 | r:1 62+66@0.5 A4:2");
    ASSERT_EQ(notes.size(), 5u);
    const double beats[] = {0, 0.5, 2, 2, 3};
    const double lengths[] = {0.5, 0.5, 1, 1, 2};
    const float midis[] = {60, 62, 62, 66, 69};
    const float velocities[] = {1, 1, 0.5f, 0.5f, 1};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(notes[i].beat, beats[i]);
        EXPECT_DOUBLE_EQ(notes[i].beats, lengths[i]);
        EXPECT_EQ(notes[i].midi, midis[i]);
        EXPECT_FLOAT_EQ(notes[i].velocity, velocities[i]);
    }

    // Each character is one step of 0.25 beats except the bar line, which takes none. The hits
    // fall on steps 0, 2 and 4, so on beats 0, 0.5 and 1, and a capital is an accent.
    const std::vector<Note> hits = ParsePattern("X.x.|x...", 0.25, 36);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_DOUBLE_EQ(hits[1].beat, 0.5);
    EXPECT_DOUBLE_EQ(hits[2].beat, 1.0);
    EXPECT_GT(hits[0].velocity, hits[1].velocity);
}

TEST(Score, RefusesWhatIsNoNote) {
    // In turn: an unknown letter, no octave, a pitch of 132 when notes end at 127, a length of
    // zero, a length that is no number, a number one past the top, an empty velocity and a chord
    // with its last note absent.
    for (const char* bad : {"H4", "C", "C10", "C4:0", "C4:x", "128", "C4@", "C4+"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseNotes(bad), std::invalid_argument);
    }
    EXPECT_THROW(ParsePattern("x-x", 0.25, 36), std::invalid_argument);
}

TEST(Score, LoopWrapsTailsToTheStart) {
    // One second of loop with a note whose release runs 0.25 s past the end.
    const Layer late{.instrument = {.envelope = {0.005f, 0.01f, 0.8f, 0.3f}},
                     .notes = ParseNotes("r:0.9 A4:0.05")};
    // At tempo 60 a beat lasts one second, so beats and seconds agree here and the loop is
    // kSampleRate samples long.
    const Score score{.tempo = 60, .layers = {late}, .loopBeats = 1};
    const std::vector<float> loop = RenderLoop(score);
    const std::vector<float> once = RenderScore(score);
    ASSERT_EQ(loop.size(), std::size_t(kSampleRate));
    // Must hold before the loop below, whose unsigned subtraction would wrap to a huge count if
    // the one-shot were the shorter. The opening rest leaves nothing else in the loop's first
    // samples, so they can be compared with the tail alone.
    ASSERT_GT(once.size(), loop.size());
    // The wrapped part is exactly the tail a one-shot keeps past the end.
    for (std::size_t i = 0; i < once.size() - loop.size(); ++i)
        ASSERT_FLOAT_EQ(loop[i], once[loop.size() + i]);
    // Rules out a match between two stretches of silence.
    EXPECT_GT(Peak(std::vector<float>(loop.begin(), loop.begin() + kSampleRate / 10)), 0.1f);
    // Played round, the last sample is followed by the first, so a large step between them would
    // click.
    EXPECT_LT(std::fabs(loop.back() - loop.front()), 0.05f);
}

// A loop made a note at a time (a page with no thread to make it on, between frames) is the loop
// made at once, an echoing layer and a layer with no notes among its layers.
TEST(Score, ALoopRenderedInTurnsIsTheLoopRenderedAtOnce) {
    const Layer lead{.instrument = {.wave = Wave::Saw}, .notes = ParseNotes("C4:0.5 E4 G4 r C5:1"), .gain = 0.5f,
                     .echo = {.seconds = 0.25f, .feedback = 0.4f, .taps = 2}};
    const Layer silent{};
    const Layer drums{.instrument = {.wave = Wave::Noise, .envelope = {0.001f, 0.1f, 0, 0.05f}},
                      .notes = ParsePattern("x.x.X.x.", 0.5, 40)};
    const Score score{.tempo = 120, .layers = {lead, silent, drums}, .loopBeats = 4};
    LoopRender turns(score);
    // Starts at one to include the final call, the one that returns true and ends the while. The
    // lead has four notes besides its rest, the drums have four hits and the silent layer none,
    // which makes the eight.
    int count = 1;
    while (!turns.Continue(0)) ++count;
    EXPECT_EQ(count, 8 + 1) << "a turn of no time still renders a note; the last turn finds the loop whole";
    // The samples must be equal to the last bit. Float sums depend on their order, so mixing notes
    // or echoes in a different order from RenderLoop can fail here.
    EXPECT_EQ(turns.Take(), RenderLoop(score));
}

TEST(Score, EchoRepeatsQuieterAndWrapsInALoop) {
    std::vector<float> click(1000, 0.0f);
    click[100] = 1.0f;
    std::vector<float> oneShot = click;
    // The delay is 300 samples and each repeat is half the one before: 0.5 at sample 400, 0.25 at
    // 700 and 0.125 at 1000. The last lies beyond the original 1000 samples, so the buffer has to
    // grow by all three delays.
    AddEcho(oneShot, {.seconds = 300.0f / kSampleRate, .feedback = 0.5f, .taps = 3}, false);
    ASSERT_EQ(oneShot.size(), 1000u + 3 * 300);
    EXPECT_FLOAT_EQ(oneShot[400], 0.5f);
    EXPECT_FLOAT_EQ(oneShot[1000], 0.125f);

    std::vector<float> loop = click;
    AddEcho(loop, {.seconds = 300.0f / kSampleRate, .feedback = 0.5f, .taps = 3}, true);
    ASSERT_EQ(loop.size(), 1000u);
    EXPECT_FLOAT_EQ(loop[0], 0.125f);  // the third repeat, 1000 samples on, comes round again
}

TEST(Score, SameScoreRendersTheSameSamples) {
    const Score score{
        .layers = {Layer{.instrument = {.wave = Wave::Noise, .envelope = {0.001f, 0.1f, 0, 0.05f}},
                         .notes = ParseNotes("C4:0.1 C4")}}};
    const std::vector<float> first = RenderScore(score);
    // Noise must come out the same on a second render, so no random state may carry over from one
    // call to the next.
    EXPECT_EQ(first, RenderScore(score));
    // The two hits differ, so a burst of noise never sounds like a copied sample.
    const std::size_t hit = std::size_t(0.1 * kSampleRate);
    EXPECT_NE(first[100], first[hit + 100]);
}

}  // namespace
}  // namespace tessera::synth

namespace tessera::synth {
namespace {

/// Rising zero crossings a second over [from, to): about twice the frequency of a plain tone.
float CrossingRate(const std::vector<float>& samples, float from, float to) {
    // The end is taken as given, so the caller keeps `to` within the sound.
    const std::size_t begin = std::size_t(from * kSampleRate), end = std::size_t(to * kSampleRate);
    int crossings = 0;
    // A change of sign in either direction adds one, so a 440 Hz tone gives about 880 a second.
    for (std::size_t i = begin + 1; i < end; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return float(crossings) / (to - from);
}

/// Power around `hz` over [from, to): the mean of a few neighbouring DFT bins, so noise reads
/// steadily.
float PowerNear(const std::vector<float>& samples, float from, float to, float hz) {
    const std::size_t begin = std::size_t(from * kSampleRate), end = std::size_t(to * kSampleRate);
    double total = 0;
    // For 500 Hz these are 470, 485, 500, 515 and 530 Hz. A single bin of noise varies widely from
    // one stretch to the next.
    for (const float f : {hz * 0.94f, hz * 0.97f, hz, hz * 1.03f, hz * 1.06f}) {
        double re = 0, im = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const double angle = 2 * std::numbers::pi * f * double(i) / kSampleRate;
            re += samples[i] * std::cos(angle);
            im -= samples[i] * std::sin(angle);
        }
        // Squaring and adding both parts removes the phase, so it does not matter where the window
        // starts. Dividing by its length keeps the level of steady noise comparable between
        // windows of different lengths.
        total += (re * re + im * im) / double(end - begin);
    }
    return float(total / 5);
}

TEST(Timbre, FilterAndModulationShapeTheSoundAsAsked) {
    const Envelope organ{0.005f, 0.01f, 1.0f, 0.01f};
    // A band of noise sits where it is tuned, and moves where it is told.
    const std::vector<float> band =
        RenderOne({.wave = Wave::Noise, .envelope = organ, .bandPassHz = 500, .resonance = 4}, 60, 0.5f);
    EXPECT_GT(PowerNear(band, 0.05f, 0.45f, 500), 20 * PowerNear(band, 0.05f, 0.45f, 4000));
    const std::vector<float> rising = RenderOne(
        {.wave = Wave::Noise, .envelope = organ, .bandPassHz = 500, .bandPassEndHz = 4000, .resonance = 4}, 60,
        0.5f);
    // Measured in the last fifth of the note, when the band has nearly arrived, so the comparison
    // is the reverse of the one above.
    EXPECT_GT(PowerNear(rising, 0.4f, 0.5f, 4000), 20 * PowerNear(rising, 0.4f, 0.5f, 500));
    // A curved sweep is mostly done early; an even one only half way at half time.
    const std::vector<float> even = RenderOne({.envelope = organ, .sweep = {12, 0.4f}}, 57, 0.6f);
    const std::vector<float> curved = RenderOne({.envelope = organ, .sweep = {12, 0.4f, 4}}, 57, 0.6f);
    // The window is centred on 0.2 s, half of the 0.4 s sweep. The even sweep is then 6 of its 12
    // semitones up, a ratio of 1.414, while 1.85 for the curved one means more than 10 semitones.
    EXPECT_NEAR(MeasuredFrequency(even, 0.19f, 0.21f) / 220.0f, std::exp2(0.5f), 0.05f);
    EXPECT_GT(MeasuredFrequency(curved, 0.19f, 0.21f) / 220.0f, 1.85f);
    // Modulation brightens the strike and dies away to the plain pitch.
    const std::vector<float> bell =
        RenderOne({.envelope = organ, .fm = {.ratio = 3.5f, .index = 3, .decay = 0.05f}}, 69, 0.6f);
    // A plain 440 Hz tone crosses zero 880 times a second, so the strike must show more than
    // double that. By 0.4 s, eight times the decay, the added partials have faded and the plain
    // pitch can be measured.
    EXPECT_GT(CrossingRate(bell, 0.0f, 0.03f), 2 * 880.0f);
    EXPECT_NEAR(MeasuredFrequency(bell, 0.4f, 0.55f), 440.0f, 3.0f);
    // Drive bends a loud sine towards a square but keeps its peak.
    const std::vector<float> driven = RenderOne({.envelope = organ, .drive = 4}, 69, 0.3f);
    EXPECT_NEAR(Peak(driven), 1.0f, 0.02f);
}

TEST(Timbre, RemoveDcCentresASoundAndEndsItAtSilence) {
    // A struck tone that carries an offset as it dies away, as a swept thump does.
    std::vector<float> thump(8820);
    // The offset alone gives a mean of about 0.2 * 2000 / 8820 = 0.045, more than twenty times
    // what is allowed afterwards.
    for (std::size_t i = 0; i < thump.size(); ++i)
        thump[i] = (0.2f + 0.3f * std::sin(float(i) * 0.2f)) * std::exp(-float(i) / 2000.0f);
    // The formula starts at 0.2, so the first sample is set to silence. It must stay exactly zero:
    // subtracting one flat average would pull it to about -0.045.
    thump.front() = 0;
    RemoveDc(thump);
    double sum = 0;
    for (std::size_t i = 0; i < thump.size(); ++i) sum += thump[i];
    EXPECT_NEAR(sum / double(thump.size()), 0.0, 0.002);
    EXPECT_EQ(thump.front(), 0.0f);
    EXPECT_NEAR(thump.back(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tessera::synth
