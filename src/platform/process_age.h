#pragma once
// How long this process has run, counted from its start as the system saw it: loading the shared
// libraries and everything before main comes in, as it does for a player waiting for the window.

namespace tessera {

/// Seconds since the process started: from the kernel's record of its start where it keeps one
/// (Linux, in steps of its clock tick, a hundredth of a second), else since the program began to
/// initialise its statics.
double ProcessAgeSeconds();

}  // namespace tessera
