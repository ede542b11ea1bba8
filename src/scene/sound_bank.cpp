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

/// A struck metal bar: a sine whose strike carries the clang of a modulator 3.5 times its pitch,
/// mellowing as it rings, with a quieter, faster-dying partial higher up.
std::vector<Layer> Bell(std::string_view notes, float decay, float gain = 1, Echo echo = {}) {
    const Instrument body{.wave = Wave::Sine,
                          .envelope = {0.002f, decay, 0, 0.05f},
                          .fm = {.ratio = 3.5f, .index = 1.6f, .decay = decay * 0.25f}};
    const Instrument partial{.wave = Wave::Sine, .envelope = {0.001f, decay * 0.35f, 0, 0.03f}};
    return {Layer{.instrument = body, .notes = ParseNotes(notes), .gain = gain, .echo = echo},
            Layer{.instrument = partial,
                  .notes = ParseNotes(notes),
                  .gain = gain * 0.22f,
                  .transpose = 19.02f,
                  .echo = echo}};
}

/// Noise through a resonant band moving from `fromHz` to `toHz`: whooshes, cracks and crackle.
Layer BandNoise(std::string_view notes, Envelope envelope, float fromHz, float toHz, float resonance,
                float gain = 1, float drive = 0) {
    return Layer{.instrument = {.wave = Wave::Noise,
                                .envelope = envelope,
                                .bandPassHz = fromHz,
                                .bandPassEndHz = toHz,
                                .resonance = resonance,
                                .drive = drive},
                 .notes = ParseNotes(notes),
                 .gain = gain};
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

/// A boom that a phone's small speaker still plays: it has next to nothing under 150 Hz, so the
/// weight comes from a driven thump falling a fifth through the low middle (its overtones carry
/// it), a crack of noise in the middle of the range on the strike, and a body of noise darkening
/// from a roar to a rumble, cut under 150 Hz where the speaker would only waste the loudness.
std::vector<Layer> Boom(std::string_view notes, float decay) {
    const Instrument thump{.wave = Wave::Sine,
                           .envelope = {0.001f, decay * 0.8f, 0, 0.05f},
                           .sweep = {-7, decay * 0.4f, 4},
                           .lowPassHz = 2500,
                           .highPassHz = 150,
                           .drive = 2.5f};
    return {Layer{.instrument = thump, .notes = ParseNotes(notes), .gain = 0.8f},
            Layer{.instrument = {.wave = Wave::Noise,
                                 .envelope = {0.001f, decay * 1.5f, 0, 0.1f},
                                 .lowPassHz = 5000,
                                 .lowPassEndHz = 500,
                                 .highPassHz = 150,
                                 .drive = 2},
                  .notes = ParseNotes(notes),
                  .gain = 0.7f},
            BandNoise(notes, {0.001f, decay * 0.3f, 0, 0.03f}, 1800, 600, 0.9f, 0.6f, 2)};
}

/// High bells in a quick upward run with a little echo and air: a special piece is born.
std::vector<Layer> Sparkle(std::string_view notes) {
    std::vector<Layer> layers = Bell(notes, 0.35f, 1, {.seconds = 0.07f, .feedback = 0.35f, .taps = 2});
    layers.push_back(Noise("C4:0.12", {0.03f, 0.2f, 0, 0.05f}, 12000, 0, 6000, 0.12f));
    return layers;
}

/// A crisp button: a bright tick of noise on a short glassy tock with a little wooden body.
Patch Click() {
    const Instrument tock{.wave = Wave::Sine,
                          .envelope = {0.001f, 0.03f, 0, 0.01f},
                          .sweep = {-5, 0.02f, 3},
                          .fm = {.ratio = 2, .index = 1.2f, .decay = 0.006f}};
    const Instrument body{.wave = Wave::Triangle, .envelope = {0.001f, 0.02f, 0, 0.01f}, .lowPassHz = 2500};
    return {"click",
            0.7f,
            {Layer{.instrument = tock, .notes = ParseNotes("A6:0.02")},
             Layer{.instrument = body, .notes = ParseNotes("A5:0.01"), .gain = 0.35f},
             BandNoise("C4:0.003", {0.001f, 0.005f, 0, 0.003f}, 4500, 0, 1.5f, 0.6f)}};
}

/// Air brushing past: brightening as a window opens, darkening as it closes.
Patch Swish(int index) {
    const bool opening = index == 0;
    const Envelope envelope = opening ? Envelope{0.12f, 0.1f, 0, 0.07f} : Envelope{0.04f, 0.15f, 0, 0.08f};
    const float from = opening ? 450.0f : 4500.0f, to = opening ? 4500.0f : 450.0f;
    return {"swish_" + std::to_string(index),
            0.6f,
            {BandNoise("C4:0.2", envelope, from, to, 1.8f),
             Noise("C4:0.2", envelope, from * 2, to * 2, 250, 0.35f)}};
}

/// A marimba-like wooden tock, each variant a step of the pentatonic scale so a landing row
/// sounds like rain on a xylophone.
Patch Drop(int index) {
    static constexpr std::string_view kPitches[] = {"A4:0.02", "C5:0.02", "D5:0.02", "E5:0.02"};
    const Instrument wood{.wave = Wave::Sine,
                          .envelope = {0.001f, 0.1f, 0, 0.03f},
                          .sweep = {-2, 0.03f, 3},
                          .fm = {.ratio = 4, .index = 2.2f, .decay = 0.012f}};
    const Instrument knock{.wave = Wave::Triangle, .envelope = {0.001f, 0.04f, 0, 0.02f}, .lowPassHz = 1800};
    return {"drop_" + std::to_string(index),
            0.6f,
            {Layer{.instrument = wood, .notes = ParseNotes(kPitches[index])},
             Layer{.instrument = knock, .notes = ParseNotes(kPitches[index]), .gain = 0.3f, .transpose = -12},
             BandNoise("C4:0.006", {0.001f, 0.012f, 0, 0.01f}, 1200, 0, 1.2f, 0.3f)}};
}

/// A match: a bubble pop rising a fifth, a glassy chime above it, a soft body below and a tick
/// of air on the burst. The four variants climb the pentatonic scale and each shines a little
/// brighter than the one before, so played step by step through a cascade they rise, and picked
/// at random they never repeat one note.
Patch Destroy(int index) {
    static constexpr std::string_view kPitches[] = {"G5:0.01", "A5:0.01", "C6:0.01", "D6:0.01"};
    const float shine = 1.0f + 0.25f * float(index);
    const Instrument pop{.wave = Wave::Sine, .envelope = {0.001f, 0.08f, 0, 0.03f}, .sweep = {7, 0.035f, 2}};
    const Instrument chime{.wave = Wave::Sine,
                           .envelope = {0.001f, 0.12f, 0, 0.04f},
                           .fm = {.ratio = 2.5f, .index = 1.4f * shine, .decay = 0.03f}};
    const Instrument body{.wave = Wave::Triangle,
                          .envelope = {0.001f, 0.05f, 0, 0.02f},
                          .sweep = {5, 0.03f},
                          .lowPassHz = 1500};
    return {"destroy_" + std::to_string(index),
            0.7f,
            {Layer{.instrument = pop, .notes = ParseNotes(kPitches[index])},
             Layer{.instrument = chime, .notes = ParseNotes(kPitches[index]), .gain = 0.3f * shine, .transpose = 19},
             Layer{.instrument = body, .notes = ParseNotes(kPitches[index]), .gain = 0.35f, .transpose = -12},
             BandNoise("C4:0.006", {0.001f, 0.012f, 0, 0.008f}, 5000, 0, 1.2f, 0.25f)}};
}

/// A star of the level-complete window flies in on a rising whoosh and lands with a chime, each
/// higher than the one before (C, E, G), with a twinkle an octave up. The chime strikes at
/// 0.2 s, as the star's flight (the clip "Star/flyIn") lands.
Patch Star(int index) {
    static constexpr std::string_view kChimes[] = {"r:0.2 C6:0.05", "r:0.2 E6:0.05", "r:0.2 G6:0.05"};
    static constexpr std::string_view kTwinkles[] = {"r:0.25 C7:0.05 G7:0.4", "r:0.25 E7:0.05 B7:0.4",
                                                     "r:0.25 G7:0.05 D8:0.4"};
    std::vector<Layer> layers{BandNoise("C4:0.2", {0.15f, 0.05f, 0, 0.03f}, 700, 5000 + 1000 * float(index), 2.2f, 0.35f)};
    Append(layers, Bell(kChimes[index], 0.6f));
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

/// A fizzing fuse that crackles up to the boom.
Patch BoostBomb() {
    std::vector<Layer> layers{Noise("C4:0.25", {0.02f, 0.05f, 0.5f, 0.04f}, 9000, 0, 4000, 0.25f),
                              BandNoise("C4:0.25", {0.02f, 0.05f, 0.6f, 0.04f}, 2500, 6000, 4, 0.3f, 3)};
    Append(layers, Boom("r:0.25 D4:0.05", 0.45f));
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
    return {"explosion", 1, Boom("D4:0.05", 0.4f)};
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
             Noise("C4:0.15", {0.05f, 0.1f, 0.6f, 0.06f}, 300, 2500, 80, 0.4f),
             BandNoise("C4:0.15", {0.06f, 0.1f, 0.6f, 0.05f}, 600, 3000, 3, 0.3f, 1)}};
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
             BandNoise("C4:0.2", {0.002f, 0.2f, 0, 0.06f}, 7000, 900, 2.5f, 0.45f),
             Noise("C4:0.01", {0.001f, 0.02f, 0, 0.01f}, 8000, 0, 2000, 0.3f)}};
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

/// A crack and three crumbs of gritty noise over a dull driven knock: a block breaks apart.
Patch BlockDestroy() {
    const Instrument knock{.wave = Wave::Triangle,
                           .envelope = {0.001f, 0.12f, 0, 0.03f},
                           .sweep = {-7, 0.08f, 3},
                           .lowPassHz = 1200,
                           .drive = 1.2f};
    return {"block_destroy",
            0.9f,
            {Layer{.instrument = knock, .notes = ParseNotes("E3:0.01")},
             BandNoise("C4:0.004", {0.001f, 0.02f, 0, 0.01f}, 3200, 1500, 2, 0.7f, 2),
             BandNoise("r:0.02 C4:0.01@0.8 r:0.025 C4:0.01@0.6 r:0.03 C4:0.01@0.4", {0.001f, 0.04f, 0, 0.02f},
                       1800, 900, 1.5f, 0.6f, 1.5f)}};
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
    std::vector<Layer> layers{BandNoise("C4:0.5", {0.25f, 0.3f, 0.5f, 0.6f}, 300, 6000, 1.2f),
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
        RemoveDc(clip.samples);
        MatchLoudness(clip.samples, kEffectLoudness * patch.loudness);
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace tessera
