/*
 * Writes the manual page to a stream from top to bottom, mixing the command usages shared with the
 * help text and fixed prose. Usage words pass through RoffText on their way out, while the fixed
 * literals carry their roff escapes already. The first usage entry is treated as the game itself
 * and fills the description and the main options; the later entries each get a subsection under
 * COMMANDS.
 */
#include "tools/manual_page.h"

#include <string>

#include "tools/usage.h"

namespace tessera {

namespace {

/// "--seed N" as a tagged paragraph's tag: the option in bold, its value in italics.
std::string OptionTag(std::string_view option) {
    // Only the first space splits, so a value of several words stays one argument. "--seed N"
    // becomes .BI "\-\-seed " "N"; the space sits inside the first quotes because .BI joins its
    // arguments without one.
    const size_t space = option.find(' ');
    if (space == std::string_view::npos) return ".B " + RoffText(option);
    return ".BI \"" + RoffText(option.substr(0, space)) + " \" \"" + RoffText(option.substr(space + 1)) + "\"";
}

void WriteOptions(std::ostream& out, std::span<const OptionUsage> options) {
    // .TP takes the next line as its tag and what follows as the indented body, so the option and
    // its text must stay on separate lines.
    for (const OptionUsage& option : options) out << ".TP\n" << OptionTag(option.option) << "\n" << RoffText(option.text) << "\n";
}

/// Each form of the command on a line of its own: the words typed in bold, the arguments plain.
void WriteSynopsis(std::ostream& out, const CommandUsage& command) {
    // Without .br, roff would fill the lines and run one form into the next. An empty command
    // word, which stands for the game itself, leaves out the space after the program's name.
    for (std::string_view form : SynopsisForms(command))
        out << ".B tessera" << (command.word.empty() ? "" : " ") << RoffText(command.word) << "\n"
            << RoffText(form) << "\n.br\n";
}

}  // namespace

std::string RoffText(std::string_view text) {
    // Works character by character, so an escape it has added is never escaped again: a-b\c
    // becomes a\-b\ec.
    std::string roff;
    bool lineStart = true;
    for (char c : text) {
        // \& prints nothing and has no width, but it keeps the dot or quote from standing first on
        // the line, where roff would read a request and drop the text.
        if (lineStart && (c == '.' || c == '\'')) roff += "\\&";
        if (c == '\\') roff += "\\e";
        else if (c == '-') roff += "\\-";
        else roff += c;
        // A newline is copied as it is and arms the check for the next character, so each line of
        // a longer text is guarded, not just the first.
        lineStart = c == '\n';
    }
    return roff;
}

void WriteManualPage(std::ostream& out, std::string_view version, std::string_view date) {
    const std::span<const CommandUsage> commands = CommandUsages();
    // The list must hold at least one entry, with the game itself first, since the sections below
    // divide it at that point.
    const CommandUsage& play = commands.front();
    out << ".\\\" The manual page of tessera, written by the build from the words of tessera --help.\n"
        << ".TH TESSERA 6 \"" << date << "\" \"tessera " << version << "\" \"Games\"\n"
        << ".SH NAME\ntessera \\- level\\-based match\\-three puzzle game\n"
        << ".SH SYNOPSIS\n";
    for (const CommandUsage& command : commands) WriteSynopsis(out, command);
    // Literals skip RoffText, so their hyphens are escaped by hand; the doubled backslashes reach
    // roff as single ones.
    out << ".B tessera\n\\-\\-help | \\-\\-version\n"
        << ".SH DESCRIPTION\n"
           "Swap two neighbouring pieces to line up three or more of one colour: the line clears, the pieces above "
           "fall, new ones drop in and every match they make counts as a cascade. Lines of four and five leave "
           "striped pieces, packages and colour bombs behind. Levels ask for a score, pieces of given colours, "
           "ingredients brought down or every block destroyed, within a limit of moves or seconds, on a map that "
           "opens level after level.\n"
           ".PP\n"
        << RoffText(play.text) << "\n"
        << ".PP\nWith a command word first, tessera runs one of its tools instead; each answers "
           "\\fBtessera\\fR \\fIcommand\\fR \\fB\\-\\-help\\fR.\n"
        << ".SH OPTIONS\n";
    WriteOptions(out, play.options);
    out << ".SH COMMANDS\n";
    // Starts at the second entry, because the first has already given its text and options above.
    for (const CommandUsage& command : commands.subspan(1)) {
        out << ".SS " << RoffText(command.word) << "\n";
        WriteSynopsis(out, command);
        // .PP starts a new paragraph, setting the text apart from the synopsis lines just written.
        out << ".PP\n" << RoffText(command.text) << "\n";
        WriteOptions(out, command.options);
    }
    out << ".SH OPTIONS OF EVERY COMMAND\n";
    WriteOptions(out, CommonOptions());
    out << ".SH EXIT STATUS\n";
    // Runs over the whole list again, the game included, so each command's exit statuses stand
    // together under one heading.
    for (const CommandUsage& command : commands)
        out << ".TP\n.B tessera" << (command.word.empty() ? "" : " ") << RoffText(command.word) << "\n"
            << RoffText(command.status) << "\n";
    // .PP also ends the indentation of the last tagged paragraph, so this sentence reads as
    // applying to all commands. In the sections that follow, neighbouring literals join into one
    // line of roff until an explicit \n, which each macro needs before it to stand at the start of
    // a line.
    out << ".PP\nAny command exits with status " << RoffText(kUsageStatus) << "\n"
        << ".SH FILES\n"
           ".TP\n.I $XDG_DATA_HOME/tessera/tessera/\n"
           "The data folder, where the player's data is kept (with XDG_DATA_HOME unset, "
           "\\fI~/.local/share/tessera/tessera/\\fR), or the folder given by \\fB\\-\\-data\\-dir\\fR.\n"
           ".TP\n.I profile.json\n"
           "In the data folder: the profile, with lives, gems, boosts and the stars and best score of each level. "
           "Every change is written at once, first to \\fIprofile.json.tmp\\fR, which is then renamed into place; "
           "the file it replaces is kept as \\fIprofile.json.bak\\fR, read when the profile itself cannot be.\n"
           ".TP\n.I music/\n"
           "In the data folder: the music loops as WAV files, rendered at the first start and kept, so later "
           "starts need not render them again; removing the folder is harmless.\n"
           ".TP\n.I ../share/tessera/\n"
           "From the folder of the executable: the game's assets (\\fIlevels/\\fR with one text file a level, "
           "\\fIsprites/\\fR, \\fIfonts/\\fR); an \\fIassets/\\fR folder beside the executable is used first. "
           "The game runs from any prefix and any working folder.\n"
        << ".SH ENVIRONMENT\n"
           ".TP\n.B XDG_DATA_HOME\n"
           "Where the data folder lies: \\fI$XDG_DATA_HOME/tessera/tessera/\\fR.\n"
           ".TP\n.B HOME\n"
           "With XDG_DATA_HOME unset, the data folder is \\fI$HOME/.local/share/tessera/tessera/\\fR.\n"
           ".TP\n.B SDL_VIDEODRIVER\n"
           "The video driver SDL uses. Without a display, \\fBoffscreen\\fR lets every command run; "
           "\\fBshot\\fR, \\fBrun\\fR and \\fBsim\\fR draw offscreen anyway.\n"
           ".TP\n.B SDL_AUDIODRIVER\n"
           "The audio driver SDL uses; \\fBdummy\\fR plays in silence where there is no sound device.\n"
        << ".SH EXAMPLES\n"
           ".TP\n.B tessera sim \\-\\-level 12 \\-\\-games 500\n"
           "Plays level 12 five hundred times with the greedy bot and prints one row of figures.\n"
           ".TP\n.B tessera shot \\-\\-window MenuComplete \\-\\-out won.png \\-\\-level 3\n"
           "Saves the window shown after winning level 3.\n"
        << ".SH SEE ALSO\n"
           "The source's \\fIdocs/levels.md\\fR on playtesting levels with \\fBtessera sim\\fR, and on running "
           "it as a job array on a batch scheduler.\n";
}

}  // namespace tessera
