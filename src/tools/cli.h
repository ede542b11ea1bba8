#pragma once
// The command line: `tessera [options]` plays; `tessera WORD ...` runs a tool. Usage errors print
// one sentence on standard error and exit with status 2.
#include <ostream>
#include <string>
#include <vector>

namespace tessera {

int RunCommandLine(int argc, char** argv);
/// The same for arguments after the program name, with the streams to write to.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessera
