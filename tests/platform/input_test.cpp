/*
 * Queues raw events into a bare Input, with no engine, and checks what its queries answer after
 * each BeginFrame. BeginFrame takes queued events in order but stops before one that would hide an
 * earlier one, such as a move after a press or the release of a key that has just gone down; the
 * rest wait for the next call. One batch can therefore feed several frames, and the press, move
 * and release flags describe only the latest of them.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using Type = InputEvent::Type;

TEST(Input, APressIsSeenWhereItHappenedWhateverElseCameInItsFrame) {
    // What one frame of a quick flick or a double tap can bring, and what each frame then shows.
    struct Seen {
        Vec2 pointer;
        bool down, moved, up;
    };
    // Two taps split at the second press: frame 1 shows down and up at (10, 10), frame 2 both at
    // (30, 30). Moves before a press need no split when they end where the press comes, so hover
    // and press share one frame.
    const struct {
        const char* what;
        std::vector<InputEvent> events;
        std::vector<Seen> frames;
    } cases[] = {
        {"press and move",
         {{Type::PointerDown, {10, 10}}, {Type::PointerMove, {60, 10}}},
         {{{10, 10}, true, false, false}, {{60, 10}, false, true, false}}},
        {"press, move and release",
         {{Type::PointerDown, {10, 10}}, {Type::PointerMove, {60, 10}}, {Type::PointerUp, {60, 10}}},
         {{{10, 10}, true, false, false}, {{60, 10}, false, true, true}}},
        {"two taps",
         {{Type::PointerDown, {10, 10}},
          {Type::PointerUp, {10, 10}},
          {Type::PointerDown, {30, 30}},
          {Type::PointerUp, {30, 30}}},
         {{{10, 10}, true, false, true}, {{30, 30}, true, false, true}}},
        {"hover, then press",
         {{Type::PointerMove, {5, 5}}, {Type::PointerMove, {10, 10}}, {Type::PointerDown, {10, 10}}},
         {{{10, 10}, true, true, false}}},
    };
    for (const auto& c : cases) {
        Input input;
        for (const InputEvent& e : c.events) input.Queue(e);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            input.BeginFrame();
            const Seen& seen = c.frames[f];
            const std::string at = std::string(c.what) + ", frame " + std::to_string(f + 1);
            EXPECT_EQ(input.pointer(), seen.pointer) << at;
            EXPECT_EQ(input.pointerDown(), seen.down) << at;
            EXPECT_EQ(input.pointerMoved(), seen.moved) << at;
            EXPECT_EQ(input.pointerUp(), seen.up) << at;
        }
    }
}

// Control+Z typed within one frame reads as Z pressed with Control held; the releases follow.
TEST(Input, AKeyLetGoInTheFrameItWentDownIsHeldThroughThatFrame) {
    Input input;
    for (const auto& [type, key] : {std::pair{Type::KeyDown, Key::Control}, std::pair{Type::KeyDown, Key::Z},
                                    std::pair{Type::KeyUp, Key::Z}, std::pair{Type::KeyUp, Key::Control}})
        input.Queue({type, {}, 0, key});
    input.BeginFrame();
    EXPECT_TRUE(input.keyHeld(Key::Control));
    EXPECT_TRUE(input.keyDown(Key::Z));
    // Nothing new is queued here: both releases are left over from the first batch, held back so
    // that a shortcut check in the first frame finds Control held.
    input.BeginFrame();
    EXPECT_TRUE(input.keyUp(Key::Z));
    EXPECT_FALSE(input.keyHeld(Key::Z));
    EXPECT_TRUE(input.keyUp(Key::Control));
    EXPECT_FALSE(input.keyDown(Key::Z)) << "one press, seen once";
}

// The other mouse button is no pointer press: nothing is clicked with it, but it is seen held.
TEST(Input, TheOtherButtonIsHeldWithoutPressingThePointer) {
    Input input;
    input.Queue({Type::AltDown, {40, 50}});
    input.BeginFrame();
    EXPECT_TRUE(input.altDown());
    EXPECT_TRUE(input.altHeld());
    EXPECT_FALSE(input.pointerDown());
    // The button's own event carries the position; no move was queued.
    EXPECT_EQ(input.pointer(), (Vec2{40, 50}));
    input.Queue({Type::PointerMove, {60, 50}});
    input.BeginFrame();
    // altDown lasts for the frame of the press, while altHeld stays until AltUp arrives.
    EXPECT_FALSE(input.altDown());
    EXPECT_TRUE(input.altHeld());
    EXPECT_EQ(input.pointer(), (Vec2{60, 50}));
    input.Queue({Type::AltUp, {60, 50}});
    input.BeginFrame();
    EXPECT_FALSE(input.altHeld());
}

}  // namespace
}  // namespace tessera
