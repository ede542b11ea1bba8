#pragma once
// The platform log: plain lines, no levels. Tests and tools may redirect it.
#include <functional>
#include <string>

namespace tessera {

/// Writes one trace line where SetLogSink sends the log (the command line shows it under --verbose).
void Log(const std::string& line);
/// Replaces where log lines go (standard error by default); returns the previous sink.
std::function<void(const std::string&)> SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace tessera

/// Invariant check: a broken promise of our own code, never a reaction to outside input.
#define TESSERA_ASSERT(cond, message)                                                     \
    do {                                                                                  \
        if (!(cond)) ::tessera::AssertFailed(#cond, message, __FILE__, __LINE__);         \
    } while (0)

namespace tessera {
/// Reports a broken invariant with its place in the code and stops the run; TESSERA_ASSERT calls it.
[[noreturn]] void AssertFailed(const char* cond, const char* message, const char* file, int line);
}
