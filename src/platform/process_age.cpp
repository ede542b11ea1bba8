#include "platform/process_age.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace tessera {

namespace {

const std::chrono::steady_clock::time_point kInitialised = std::chrono::steady_clock::now();

#if defined(__linux__)
/// The process's age from /proc/self/stat, whose 22nd field is its start in clock ticks since boot;
/// negative when it cannot be read.
double AgeFromKernel() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The second field, the program's name in parentheses, may hold spaces and parentheses itself.
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int skipped = 3; skipped < 22; ++skipped) fields >> field;  // state, parent, ... start
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1;
    const double sinceBoot = double(boot.tv_sec) + double(boot.tv_nsec) * 1e-9;
    const double age = sinceBoot - double(startTicks) / double(ticksPerSecond);
    return age >= 0 ? age : -1;
}
#endif

}  // namespace

double ProcessAgeSeconds() {
    const double sinceStatics = std::chrono::duration<double>(std::chrono::steady_clock::now() - kInitialised).count();
#if defined(__linux__)
    // The kernel counts in whole ticks: never report less than the statics have seen.
    const double age = AgeFromKernel();
    if (age >= 0) return std::max(age, sinceStatics);
#endif
    return sinceStatics;
}

}  // namespace tessera
