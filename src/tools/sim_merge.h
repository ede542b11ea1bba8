#pragma once
// `tessera sim --merge FILE...`: the JSON lines of a run shared by many jobs (--shard), put back
// together in level order (a run of level files: in the order of its files) once nothing is
// missing, repeated or left over from another run.
#include <ostream>
#include <string>
#include <vector>

namespace tessera {

/// Prints the lines of `files` on `out` sorted by level when levels 1 to `levelCount` are each there
/// exactly once and every line has the first one's policy, seed and games; returns 0. Lines of a run
/// of level files name its files, and are sorted by their place among them once each file is there
/// exactly once. Otherwise prints nothing on `out`, names every fault on `err` (FILE:LINE: message
/// for a line, the levels or files no line has) and returns 1.
int MergeSimResults(const std::vector<std::string>& files, int levelCount, std::ostream& out, std::ostream& err);

}  // namespace tessera
