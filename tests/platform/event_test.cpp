/*
 * Checks that handlers run in the order they were added and stay subscribed only as long as the
 * Subscription that Add returned.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

TEST(Event, CallsInOrderAndForgetsGoneSubscribers) {
    Event<> event;
    std::string calls;
    event.Raise();  // nobody listens: nothing happens
    auto a = event.Add([&] { calls += "a"; });
    {
        auto b = event.Add([&] { calls += "b"; });
        event.Raise();
    }
    // The second subscription ended with its block, so the raises give "ab" and then "a".
    event.Raise();
    EXPECT_EQ(calls, "aba");
}

TEST(Event, HandlerMayRemoveALaterOne) {
    Event<int> event;
    int seen = 0;
    Event<int>::Subscription second;
    // Runs first and drops the second handler during the same Raise, so the 5 is never added.
    auto first = event.Add([&](int) { second.Reset(); });
    second = event.Add([&](int v) { seen += v; });
    event.Raise(5);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(event.count(), 1u);
}

}  // namespace
}  // namespace tessera
