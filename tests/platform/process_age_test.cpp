/*
 * Checks the process age against the steady clock: it must reach back past the moment this file's
 * statics were set, and keep up with that clock across a short sleep.
 */
#include "platform/process_age.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tessera {
namespace {

// Set as this file's statics are, after the process started and its libraries were loaded.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

double SecondsSince(std::chrono::steady_clock::time_point when) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - when).count();
}

TEST(ProcessAge, CountsFromBeforeTheProgramsStaticsAndRunsWithTheClock) {
    const double first = ProcessAgeSeconds();
    EXPECT_GE(first, SecondsSince(kLoaded)) << "the process began before its statics were set";
    EXPECT_LT(first, 24 * 3600.0) << "a test run is no day old";
    const auto before = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double second = ProcessAgeSeconds();
    // After a 30 ms sleep the age must have grown by about 19 ms or more; growth has no upper
    // bound here.
    EXPECT_GE(second - first, SecondsSince(before) - 0.011) << "within a clock tick of the time that passed";
}

}  // namespace
}  // namespace tessera
