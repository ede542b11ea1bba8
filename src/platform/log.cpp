/*
 * Sends log lines through one replaceable sink, and ends the process when an assertion fails.
 */
#include "platform/log.h"

#include <cstdio>
#include <cstdlib>

namespace tessera {
namespace {
std::function<void(const std::string&)>& Sink() {
    // Built on first use, so logging works even during static initialisation.
    static std::function<void(const std::string&)> sink = [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
    };
    return sink;
}
}  // namespace

void Log(const std::string& line) { Sink()(line); }

std::function<void(const std::string&)> SetLogSink(std::function<void(const std::string&)> sink) {
    auto previous = Sink();
    Sink() = std::move(sink);
    return previous;
}

void AssertFailed(const char* cond, const char* message, const char* file, int line) {
    // Bypasses the sink, so the message reaches standard error even when logging is redirected.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, cond);
    std::abort();
}

}  // namespace tessera
