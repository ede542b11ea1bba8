#pragma once
// `tessera run SCENARIO...`: plays scenario files headless, one fresh game each, and checks what
// they expect.
#include <ostream>
#include <string>
#include <vector>

namespace tessera {

/// Runs the files in order. Returns 0 when every expectation held, 1 at the first that did not (or
/// a command that could not be carried out), 2 for bad usage or a file that cannot be read.
int RunScenarios(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessera
