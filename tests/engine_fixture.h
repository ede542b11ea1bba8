#pragma once
// A fresh headless engine per test, stepped at the fixed 1/60 s frame clock.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace tessera::testing {

class EngineTest : public ::testing::Test {
protected:
    Engine engine;
    static constexpr double kFrame = 1.0 / 60.0;
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    /// Runs frames until `seconds` of frame clock have passed.
    void RunFor(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
};

}  // namespace tessera::testing
