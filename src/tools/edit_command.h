#pragma once
// `tessera edit [N|FILE]`: the level editor in the game window.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tessera {

struct EditOptions {
    std::string level;  ///< N or FILE as given; empty for a new level
    int width = 1600, height = 1000;
    int jobs = 0;  ///< worker processes of Estimate and Tune; 0: one per core
    double quitAfter = 0;
};

bool ParseEditOptions(const std::vector<std::string>& args, EditOptions& options, std::string& error);

/// The file a level choice names and the number it plays as: level N of `levels` (N at most its
/// next free number), a file, or, for an empty choice, the next free number. False with one
/// sentence in `error`.
bool ResolveEditedLevel(const std::string& choice, const std::filesystem::path& levels, std::filesystem::path& file,
                        int& number, std::string& error);

/// The command word: parses, opens the window, edits until it is closed.
int EditCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessera
