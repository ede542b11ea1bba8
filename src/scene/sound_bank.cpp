#include "scene/sound_bank.h"

#include <string>
#include <string_view>

#include "platform/synth.h"


namespace tessera {
namespace {

using namespace synth;

// Loudness of the loudest 50 ms of a clip (RMS), about -14 dBFS: clearly heard over the music yet
// leaving room for a cascade of overlapping pops. Each patch scales it for how often it plays.
constexpr float kEffectLoudness = 0.2f;

// Effects are written at 60 beats a minute, so every duration below reads as seconds.
struct Patch {
    std::string name;
    float loudness = 1;  ///< share of kEffectLoudness
    std::vector<Layer> layers;
};

void Append(std::vector<Layer>& layers, std::vector<Layer> more) {
    for (Layer& layer : more) layers.push_back(std::move(layer));
}

/// A struck metal bar: a sine with a quieter, faster-dying partial three times higher.
std::vector<Layer> Bell(std::string_view notes, float decay, float gain = 1, Echo echo = {}) {
    const Instrument body{.wave = Wave::Sine, .envelope = {0.002f, decay, 0, 0.05f}};
    const Instrument partial{.wave = Wave::Sine, .envelope = {0.001f, decay * 0.35f, 0, 0.03f}};
    return {Layer{.instrument = body, .notes = ParseNotes(notes), .gain = gain, .echo = echo},
            Layer{.instrument = partial,
                  .notes = ParseNotes(notes),
                  .gain = gain * 0.22f,
                  .transpose = 19.02f,
                  .echo = echo}};
}

/// Filtered noise: air, sizzle, crunch and the body of explosions.
Layer Noise(std::string_view notes, Envelope envelope, float lowPassHz, float lowPassEndHz, float highPassHz,
            float gain = 1) {
    return Layer{.instrument = {.wave = Wave::Noise,
                                .envelope = envelope,
                                .lowPassHz = lowPassHz,
                                .lowPassEndHz = lowPassEndHz,
                                .highPassHz = highPassHz},
                 .notes = ParseNotes(notes),
                 .gain = gain};
}

/// A soft boom that falls an octave: packages and the bomb boost.
std::vector<Layer> Boom(std::string_view notes, float decay) {
    const Instrument thump{
        .wave = Wave::Sine, .envelope = {0.002f, decay, 0, 0.08f}, .sweep = {-12, decay * 0.8f}};
    return {Layer{.instrument = thump, .notes = ParseNotes(notes), .gain = 1},
            Noise(notes, {0.002f, decay * 1.1f, 0, 0.1f}, 1500, 180, 40, 0.55f)};
}

/// High bells in a quick upward run with a little echo and air: a special piece is born.
std::vector<Layer> Sparkle(std::string_view notes) {
    std::vector<Layer> layers = Bell(notes, 0.35f, 1, {.seconds = 0.07f, .feedback = 0.35f, .taps = 2});
    layers.push_back(Noise("C4:0.12", {0.03f, 0.2f, 0, 0.05f}, 12000, 0, 6000, 0.12f));
    return layers;
}

Patch Click() {
    // A wooden tock with a bright tick on its front edge, over in 40 ms: crisp, never a beep.
    const Instrument tock{.wave = Wave::Sine, .envelope = {0.001f, 0.035f, 0, 0.01f}, .sweep = {-4, 0.03f}};
    const Instrument tick{.wave = Wave::Triangle, .envelope = {0.0005f, 0.008f, 0, 0.004f}};
    return {"click",
            0.7f,
            {Layer{.instrument = tock, .notes = ParseNotes("E6:0.02")},
             Layer{.instrument = tick, .notes = ParseNotes("B7:0.004"), .gain = 0.35f},
             Noise("C4:0.004", {0.001f, 0.006f, 0, 0.004f}, 9000, 0, 3000, 0.25f)}};
}

/// Air brushing past: brightening as a window opens, darkening as it closes.
Patch Swish(int index) {
    const bool opening = index == 0;
    const Envelope envelope = opening ? Envelope{0.12f, 0.1f, 0, 0.07f} : Envelope{0.04f, 0.15f, 0, 0.08f};
    return {"swish_" + std::to_string(index),
            0.6f,
            {Noise("C4:0.2", envelope, opening ? 400.0f : 5000.0f, opening ? 5000.0f : 400.0f, 250)}};
}

/// A wooden tock, each variant a step of the pentatonic scale so a landing row sounds like rain.
Patch Drop(int index) {
    static constexpr std::string_view kPitches[] = {"A4:0.02", "C5:0.02", "D5:0.02", "E5:0.02"};
    const Instrument wood{.wave = Wave::Sine, .envelope = {0.001f, 0.09f, 0, 0.03f}, .sweep = {-3, 0.05f}};
    const Instrument knock{.wave = Wave::Triangle, .envelope = {0.001f, 0.04f, 0, 0.02f}, .lowPassHz = 1800};
    return {"drop_" + std::to_string(index),
            0.6f,
            {Layer{.instrument = wood, .notes = ParseNotes(kPitches[index])},
             Layer{.instrument = knock, .notes = ParseNotes(kPitches[index]), .gain = 0.3f, .transpose = -12},
             Noise("C4:0.01", {0.001f, 0.03f, 0, 0.02f}, 700, 0, 60, 0.2f)}};
}

/// A juicy pop in layers: a bubble rising a fifth, a glassy ring an octave above it with a short
/// echo, a soft thump under it and a crunch of noise; four pitches so a long cascade never repeats
/// one note.
Patch Destroy(int index) {
    static constexpr std::string_view kPitches[] = {"G5:0.01", "A5:0.01", "C6:0.01", "D6:0.01"};
    const Instrument pop{.wave = Wave::Sine, .envelope = {0.001f, 0.09f, 0, 0.04f}, .sweep = {7, 0.05f}};
    const Instrument glass{.wave = Wave::Triangle, .envelope = {0.001f, 0.14f, 0, 0.06f}, .lowPassHz = 7000};
    const Instrument thump{.wave = Wave::Sine, .envelope = {0.001f, 0.05f, 0, 0.03f}, .sweep = {-7, 0.04f}};
    const auto notes = ParseNotes(kPitches[index]);
    return {"destroy_" + std::to_string(index),
            0.7f,
            {Layer{.instrument = pop, .notes = notes},
             Layer{.instrument = glass,
                   .notes = notes,
                   .gain = 0.22f,
                   .transpose = 12,
                   .echo = {.seconds = 0.045f, .feedback = 0.3f, .taps = 2}},
             Layer{.instrument = thump, .notes = notes, .gain = 0.45f, .transpose = -24},
             Noise("C4:0.02", {0.001f, 0.025f, 0, 0.015f}, 8000, 2500, 1500, 0.3f)}};
}

/// Each star chimes higher than the one before (C, E, G), with a twinkle an octave up.
Patch Star(int index) {
    static constexpr std::string_view kChimes[] = {"C6:0.05", "E6:0.05", "G6:0.05"};
    static constexpr std::string_view kTwinkles[] = {"r:0.05 C7:0.05 G7:0.4", "r:0.05 E7:0.05 B7:0.4",
                                                     "r:0.05 G7:0.05 D8:0.4"};
    std::vector<Layer> layers = Bell(kChimes[index], 0.6f);
    Append(layers, Bell(kTwinkles[index], 0.3f, 0.3f, {.seconds = 0.09f, .feedback = 0.35f, .taps = 3}));
    return {"star_" + std::to_string(index), 1, std::move(layers)};
}

/// A hummed two-note "uh-oh" as the continue offer opens, then a slow sigh down for game over.
Patch GameOver(int index) {
    const Instrument hum{.wave = Wave::Triangle,
                         .envelope = {0.015f, 0.1f, 0.75f, 0.12f},
                         .glide = 0.04f,
                         .vibratoHz = 5,
                         .vibratoSemitones = index == 0 ? 0.1f : 0.25f,
                         .lowPassHz = 2500};
    const Instrument reed{.wave = Wave::Saw,
                          .envelope = {0.02f, 0.1f, 0.7f, 0.2f},
                          .glide = 0.05f,
                          .vibratoHz = 5,
                          .vibratoSemitones = 0.25f,
                          .unison = 2,
                          .detuneCents = 10,
                          .lowPassHz = 1400};
    if (index == 0)
        return {"gameOver_0", 1, {Layer{.instrument = hum, .notes = ParseNotes("E5:0.14 r:0.04 C5:0.3")}}};
    const std::string_view sigh = "G4:0.22 F#4 F4 E4:0.8";
    return {"gameOver_1",
            1,
            {Layer{.instrument = reed, .notes = ParseNotes(sigh), .gain = 0.6f},
             Layer{.instrument = hum, .notes = ParseNotes(sigh), .gain = 0.7f, .transpose = -12}}};
}

Patch Cash() {
    const Instrument coin{.wave = Wave::Pulse, .envelope = {0.001f, 0.05f, 0.5f, 0.2f}, .lowPassHz = 5000};
    std::vector<Layer> layers{Layer{.instrument = coin, .notes = ParseNotes("B5:0.07 E6:0.3"), .gain = 0.5f}};
    Append(layers, Bell("r:0.07 E7:0.3", 0.4f, 0.3f));
    layers.push_back(Noise("r:0.07 C4:0.05", {0.002f, 0.15f, 0, 0.05f}, 12000, 0, 6000, 0.12f));
    return {"cash", 1, std::move(layers)};
}

/// A fizzing fuse, then the boom.
Patch BoostBomb() {
    std::vector<Layer> layers{Noise("C4:0.25", {0.02f, 0.05f, 0.5f, 0.04f}, 9000, 0, 4000, 0.3f)};
    Append(layers, Boom("r:0.25 A2:0.05", 0.4f));
    return {"boostBomb", 1, std::move(layers)};
}

/// A quick run up a major seventh chord, ringing out: colours change by magic.
Patch BoostColorReplace() {
    std::vector<Layer> layers =
        Bell("C6:0.04 E6 G6 B6 D7:0.3", 0.3f, 1, {.seconds = 0.08f, .feedback = 0.4f, .taps = 3});
    layers.push_back(Noise("C4:0.2", {0.1f, 0.3f, 0, 0.1f}, 12000, 0, 5000, 0.12f));
    return {"boostColorReplace", 1, std::move(layers)};
}

Patch Explosion() {
    return {"explosion", 0.9f, Boom("C3:0.05", 0.35f)};
}

/// The package swells up before it bursts.
Patch DestroyPackage() {
    const Instrument swell{.wave = Wave::Triangle,
                           .envelope = {0.05f, 0.1f, 0.6f, 0.05f},
                           .sweep = {12, 0.15f},
                           .lowPassHz = 1500};
    return {"destroyPackage",
            0.9f,
            {Layer{.instrument = swell, .notes = ParseNotes("G3:0.15")},
             Noise("C4:0.15", {0.05f, 0.1f, 0.6f, 0.06f}, 300, 2500, 80, 0.5f)}};
}

Patch GetStarIngr() {
    return {"getStarIngr", 1,
            Bell("E6:0.08 B6:0.5", 0.5f, 1, {.seconds = 0.1f, .feedback = 0.35f, .taps = 3})};
}

/// A soft laser zap falling two octaves: a stripe fires down its line.
Patch StrippedExplosion() {
    const Instrument zap{.wave = Wave::Pulse,
                         .duty = 0.3f,
                         .envelope = {0.002f, 0.05f, 0.6f, 0.08f},
                         .sweep = {-24, 0.25f},
                         .unison = 2,
                         .detuneCents = 20,
                         .lowPassHz = 6000,
                         .lowPassEndHz = 800};
    return {"strippedExplosion",
            0.8f,
            {Layer{.instrument = zap, .notes = ParseNotes("C7:0.2")},
             Noise("C4:0.1", {0.002f, 0.15f, 0, 0.05f}, 7000, 1500, 1500, 0.3f)}};
}

/// Brass-like fanfares: a bright lead over a warm chord and bass.
Patch Complete(int index) {
    const Instrument lead{.wave = Wave::Pulse,
                          .duty = 0.25f,
                          .envelope = {0.005f, 0.1f, 0.6f, 0.15f},
                          .vibratoHz = 5.5f,
                          .vibratoSemitones = 0.08f,
                          .lowPassHz = 4000};
    const Instrument brass{.wave = Wave::Saw,
                           .envelope = {0.02f, 0.2f, 0.6f, 0.25f},
                           .unison = 3,
                           .detuneCents = 14,
                           .lowPassHz = 2500,
                           .lowPassEndHz = 1200};
    const Instrument bass{.wave = Wave::Triangle, .envelope = {0.005f, 0.2f, 0.7f, 0.2f}};
    struct Fanfare {
        std::string_view melody, chords, low, sparkle;
    };
    static constexpr Fanfare kFanfares[] = {
        {"C5:0.12 E5 G5 C6:0.5", "r:0.36 C4+E4+G4+C5:0.6", "r:0.36 C3:0.6", "r:0.36 C7:0.05 G7:0.3"},
        {"E5:0.15 G5 C6:0.3 B5:0.15 C6 D6:0.3 E6:0.9", "C4+E4+G4:0.6 G3+D4+G4 C4+E4+G4+C5:0.9",
         "C3:0.6 G2 C3:0.9", "r:1.2 C7:0.05 E7 G7:0.3"},
    };
    const Fanfare& fanfare = kFanfares[index];
    std::vector<Layer> layers{Layer{.instrument = lead, .notes = ParseNotes(fanfare.melody), .gain = 0.6f},
                              Layer{.instrument = brass, .notes = ParseNotes(fanfare.chords), .gain = 0.35f},
                              Layer{.instrument = bass, .notes = ParseNotes(fanfare.low), .gain = 0.5f}};
    Append(layers, Bell(fanfare.sparkle, 0.3f, 0.25f, {.seconds = 0.08f, .feedback = 0.35f, .taps = 2}));
    return {"complete_" + std::to_string(index), 1, std::move(layers)};
}

/// Three crumbs of filtered noise over a dull knock: a block cracks apart.
Patch BlockDestroy() {
    const Instrument knock{.wave = Wave::Triangle,
                           .envelope = {0.001f, 0.12f, 0, 0.03f},
                           .sweep = {-5, 0.08f},
                           .lowPassHz = 1200};
    return {"block_destroy",
            0.9f,
            {Layer{.instrument = knock, .notes = ParseNotes("E3:0.01")},
             Noise("C4:0.01 r:0.025 C4:0.01@0.7 r:0.03 C4:0.01@0.5", {0.001f, 0.04f, 0, 0.02f}, 2500, 0, 300,
                   0.8f)}};
}

/// A hummed "nuh-uh", low and short, so a refused swap is told without scolding.
Patch WrongMatch() {
    const Instrument hum{
        .wave = Wave::Triangle, .envelope = {0.005f, 0.06f, 0.6f, 0.06f}, .glide = 0.03f, .lowPassHz = 1800};
    return {"wrongMatch", 0.8f, {Layer{.instrument = hum, .notes = ParseNotes("D4:0.08 r:0.03 A3:0.12")}}};
}

/// A puzzled falling phrase on a soft vibraphone.
Patch NoMatch() {
    std::vector<Layer> layers = Bell("C5:0.15 G4 Eb4:0.4", 0.5f);
    layers.front().instrument.vibratoHz = 6;
    layers.front().instrument.vibratoSemitones = 0.1f;
    return {"noMatch", 1, std::move(layers)};
}

/// A big magical whoosh: air opening up, a chord rising an octave and bells falling through it.
Patch ColorBombExpl() {
    const Instrument rise{.wave = Wave::Saw,
                          .envelope = {0.2f, 0.2f, 0.6f, 0.5f},
                          .sweep = {12, 0.5f},
                          .unison = 4,
                          .detuneCents = 25,
                          .lowPassHz = 800,
                          .lowPassEndHz = 5000};
    std::vector<Layer> layers{Noise("C4:0.5", {0.25f, 0.3f, 0.5f, 0.6f}, 300, 6000, 150),
                              Layer{.instrument = rise, .notes = ParseNotes("C4+G4+C5:0.5"), .gain = 0.35f}};
    Append(layers,
           Bell("r:0.45 C7:0.05 G6 E6 C6:0.4", 0.3f, 0.4f, {.seconds = 0.09f, .feedback = 0.35f, .taps = 2}));
    return {"colorBombExpl", 1, std::move(layers)};
}

std::vector<Patch> Patches() {
    std::vector<Patch> patches{Click(), Swish(0), Swish(1)};
    for (int i = 0; i < 4; ++i) patches.push_back(Drop(i));
    patches.push_back({"alert", 1, Bell("A5:0.18 E5:0.3", 0.35f)});
    patches.push_back({"timeOut", 0.9f, Bell("B5:0.2 E5 B5 E5", 0.06f)});
    for (int i = 0; i < 3; ++i) patches.push_back(Star(i));
    for (int i = 0; i < 2; ++i) patches.push_back(GameOver(i));
    patches.push_back(Cash());
    for (int i = 0; i < 4; ++i) patches.push_back(Destroy(i));
    patches.push_back(BoostBomb());
    patches.push_back(BoostColorReplace());
    patches.push_back(Explosion());
    patches.push_back(GetStarIngr());
    patches.push_back(StrippedExplosion());
    for (int i = 0; i < 2; ++i) patches.push_back(Complete(i));
    patches.push_back(BlockDestroy());
    patches.push_back(WrongMatch());
    patches.push_back(NoMatch());
    patches.push_back({"appearStipedColorBomb", 1, Sparkle("E6:0.035 G#6 B6 E7:0.25")});
    patches.push_back({"appearPackage", 1, Sparkle("C6:0.04 G6 C7:0.3")});
    patches.push_back(DestroyPackage());
    patches.push_back(ColorBombExpl());
    return patches;
}

}  // namespace

std::vector<std::string> SoundBankClipNames() {
    std::vector<std::string> names;
    for (Patch& patch : Patches()) names.push_back(std::move(patch.name));
    return names;
}

std::vector<AudioClip> BuildSoundBank() {
    std::vector<AudioClip> clips;
    for (Patch& patch : Patches()) {
        AudioClip clip{std::move(patch.name), kSampleRate,
                       RenderScore(Score{.tempo = 60, .layers = std::move(patch.layers)})};
        MatchLoudness(clip.samples, kEffectLoudness * patch.loudness);
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace tessera
