#pragma once
// Whether this program can start threads at all: a page served without shared memory cannot
// (WebAssembly without its threads), and its workers' jobs are done on the main thread in turns.

namespace tessera {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
/// This build runs on one thread: work meant for helper threads is done in turns between frames.
inline constexpr bool kThreadsAvailable = false;
#else
/// Helper threads can be started.
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace tessera
