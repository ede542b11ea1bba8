#pragma once
// What each command of `tessera` does and the options it takes, written once: `tessera --help`,
// `tessera WORD --help` and the manual page are all printed from these words.
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace tessera {

struct OptionUsage {
    std::string_view option;  ///< as typed, with its value: "--seed N"
    std::string_view text;    ///< what it does, in whole sentences
};

struct CommandUsage {
    std::string_view word;      ///< the command word; "" for playing
    std::string_view synopsis;  ///< after "tessera WORD ": its arguments; a line each for other forms
    std::string_view text;      ///< what the command does
    std::span<const OptionUsage> options;
    std::string_view status;    ///< what its exit statuses 0 and 1 mean (2 is bad usage for all)
};

/// Playing first, then the command words in alphabetical order.
std::span<const CommandUsage> CommandUsages();
/// The forms of the command, one for each line of its synopsis.
std::vector<std::string_view> SynopsisForms(const CommandUsage& command);
/// The command `word`, or nullptr when there is none; "" is playing.
const CommandUsage* FindCommandUsage(std::string_view word);
/// --verbose, --help and --version, which every command takes.
std::span<const OptionUsage> CommonOptions();
/// Bad usage, the same for every command.
inline constexpr std::string_view kUsageStatus =
    "2 for bad usage: an unknown option, a missing or out-of-range value; one sentence on standard error says which.";

/// `tessera --help`: every command's synopsis and what it does, with the options of playing.
void PrintUsage(std::ostream& out);
/// `tessera WORD --help`: that command's synopsis, what it does, its options and exit statuses.
void PrintCommandUsage(const CommandUsage& command, std::ostream& out);

}  // namespace tessera
