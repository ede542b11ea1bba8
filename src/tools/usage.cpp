/*
 * Keeps the help texts of the command line in constant tables and prints them, filled to a fixed
 * width, on the stream it is given. Each entry of the command table carries its synopsis, text and
 * exit statuses and a span over its own option table, while the options common to all commands sit
 * in a table apart. Both printers go through the same helpers: the synopsis is split into its
 * forms, and each form or paragraph is broken into lines word by word. The general help shortens
 * each command's text to its first sentence, and the help of one command prints it whole. The
 * tables are constant and the functions keep no state between calls, so they can be called in any
 * order.
 */
#include "tools/usage.h"

#include <algorithm>
#include <string>

namespace tessera {

namespace {

// The option tables stand ahead of kCommands because its spans point into them. Adjacent string
// literals join with nothing between them, so a piece that breaks between words has to carry the
// space at its end, or two words run together in the help.
constexpr OptionUsage kPlayOptions[] = {
    {"--seed N", "Seeds the random source with any whole number from 0 up, so boards repeat from run to run; "
                 "without it every run draws new boards."},
    {"--data-dir DIR", "Keeps the profile in DIR, made when missing, instead of the platform's folder for the "
                       "player's data."},
    {"--quit-after SECONDS", "Quits by itself after that many seconds; 0, the default, plays until the window is "
                             "closed."},
    {"--size WxH", "The window's size in pixels before it is fitted to the desktop: 720x1280 unless given, at most "
                   "8192 each way."},
    {"--developer", "Turns on the developer keys: W wins, L leaves one move, Space declares the board dead, F2 and "
                    "F3 dump and reload the board, U opens every level, Q gives a life. Scenarios always have them."},
};

// N and FILE are arguments without a dash, yet they are listed like options: PrintOptions writes
// the first string as it stands and does not look for dashes.
constexpr OptionUsage kEditOptions[] = {
    {"N", "Edits level N of the shipped levels, assets/levels/N.txt; the next free number makes a new level there."},
    {"FILE", "Edits the level file FILE, or makes a new level there when it does not exist. Without N or FILE a "
             "new level takes the next free number among the shipped levels."},
    {"--size WxH", "The window's size in pixels before it is fitted to the desktop: 1600x1000 unless given."},
    {"--jobs J", "Estimate and Tune play on J worker processes, at most 1024; one per core unless given."},
    {"--quit-after SECONDS", "Closes the editor by itself after that many seconds (the draft is kept)."},
};

constexpr OptionUsage kShotOptions[] = {
    {"--out FILE.png", "The picture to write; required. Further gallery pages go beside it as FILE-2.png, "
                       "FILE-3.png and so on."},
    {"--size WxH", "Its size in pixels: 720x1280 unless given, 1080x1920 for the gallery."},
    {"--seed N", "Seeds the random source; 1 unless given."},
    {"--at SECONDS", "Seconds of play before the frame is taken: 1 unless given, at most 600."},
    {"--level N", "Shows level N, reached as a player reaches it, with the levels before it counted as won."},
    {"--window NAME", "Shows that window open over a fitting game state: MenuComplete after the level is played to "
                      "a win by the greedy bot (with the stars it earned), MenuFailed after a lost one, MenuPause "
                      "during play, LevelNotice over the map, and so on; a name the game has no window for is "
                      "answered with the names there are."},
    {"--gallery", "Every sprite on labelled sheets instead of a game."},
    {"--data-dir DIR", "Shows the profile kept in DIR, which is read and never written; without it the game starts "
                       "from a fresh profile."},
};

// The first string of an entry is written on one line however long it is; only the second is
// filled. Long explanations therefore belong in the second.
constexpr OptionUsage kSimOptions[] = {
    {"--level N", "Plays level N."},
    {"--all", "Plays every shipped level."},
    {"--file FILE...", "Plays level files that are not shipped, each first checked as check-level checks it (a "
                       "file that holds no playable level is named with its faults as FILE:LINE: message). A file "
                       "named N.txt plays as level N when N is a shipped level or the next one to come; any other "
                       "file as the next one to come."},
    {"--tune-limit RATE", "With one --file: searches the move or time limit at which the bot wins RATE percent of "
                          "the games (1 to 99), from the file's own limit by doubling or halving and then by "
                          "bisection, each limit a batch of --games games on the same seeds, and prints each limit "
                          "tried as a row of the table and the fewest moves or seconds that reach the rate. The "
                          "file itself is not changed."},
    {"--games K", "Games per level: 100 unless given."},
    {"--seed S", "Game g of the run plays seed S + g, whatever the number of workers, so a seed gives the same "
                 "figures with any --jobs; 1 unless given."},
    {"--jobs J", "Plays on J worker processes, at most 1024; one per core unless given."},
    {"--policy random|greedy", "The bot: greedy, the default, plays the swap that does the most at once; random "
                               "plays any swap the game keeps."},
    {"--json", "One JSON object a line for each level instead of the aligned table."},
    {"--markdown", "A Markdown table instead of the aligned table."},
    {"--shard I/N", "Plays every N-th of the chosen levels starting with the I-th (1 <= I <= N), so that N jobs "
                    "share one run."},
    {"--merge FILE...", "Joins the JSON lines of a sharded run's files on standard output in level order, once it "
                        "has checked that every shipped level is there exactly once and that all lines come from "
                        "one run; the lines of a run of --file files in the order of its files, once each is there "
                        "exactly once."},
};

// A single option still needs a named array, since the span in kCommands only refers to its
// elements and does not own them.
constexpr OptionUsage kSoundsOptions[] = {
    {"--out DIR", "The folder to write into, made when missing; required."},
};

// The order here is the order of the general help, and callers are promised playing first and then
// the words alphabetically, so a new command goes in at its place. A newline in a synopsis starts
// another form: shot has two and sim has three. The first sentence of each text has to make sense
// alone, because the general help shows nothing more of it. Empty braces for the options make the
// command's help leave out its "Options:" part.
constexpr CommandUsage kCommands[] = {
    {"", "[--seed N] [--data-dir DIR] [--quit-after SECONDS] [--size WxH] [--developer]",
     "Plays in a 9:16 window, resizable and high-DPI aware. The profile (lives, gems, boosts and the stars of each "
     "level) is kept in the platform's folder for the player's data unless --data-dir says otherwise.",
     kPlayOptions, "0 once the window is closed; 1 when the game cannot start (no display, missing assets, a data "
                   "folder that cannot be used)."},
    {"check-level", "FILE...",
     "Checks level files with the game's own loader, each from fresh settings. Every fault is printed on standard "
     "output as FILE:LINE: message and a likely mistake as FILE:LINE: warning: message. Besides lines that cannot "
     "be read, a level needs a board of at most 9 columns and 11 rows, a goal kind of 0 to 3, a limit of moves "
     "or of time, goal counts of 0 to 999 with a colour or ingredient kind the goal has, 3 to 6 colours, a limit "
     "of 1 to 999, star thresholds of 1 to 10,000,000 and a board with room for a move.",
     {}, "0 when every file loads; 1 when any is invalid or cannot be read."},
    {"edit", "[N|FILE] [--size WxH] [--jobs J]",
     "The level editor in the game window: the board at the level screen's size, painted a cell or a dragged "
     "line at a time with every cell kind and obstacle (keys 1 to 9; the right button clears), the goal, limit, "
     "colours, star thresholds and goal slots stepped in a side panel, undo and redo of every change (Ctrl+Z, "
     "Ctrl+Y), and the loader's findings beside the board as they arise. Save (Ctrl+S) writes the level file "
     "and asks first before writing over a file or saving a level that cannot be played or won; Play (P) plays "
     "the draft in the real game on a profile kept in memory and comes back to the editor when the level "
     "ends; Estimate (E) plays 200 greedy games of the draft as tessera sim --file does, with the same figures "
     "for the same seed, and Tune (T) searches the limit for the chosen win rate. The draft is kept beside the "
     "level as FILE.draft while it differs from the file, and offered back on the next start.",
     kEditOptions, "0 once the window is closed; 1 when the editor cannot start (no display, missing assets)."},
    {"run", "SCENARIO...",
     "Plays scenario files headless, a fresh game each, in order, and checks what they expect; the scenarios in "
     "the game's source (tests/scenarios/) show the commands.",
     {}, "0 when every expectation held; 1 at the first that did not, naming its file and line."},
    {"shot", "--out FILE.png [--size WxH] [--seed N] [--at SECONDS] [--level N] [--window NAME] [--data-dir DIR]\n"
             "--out FILE.png --gallery [--size WxH]",
     "Renders a frame offscreen and saves it as a PNG picture: the map, level N that many seconds after play began, "
     "or a window open over a fitting game state. It needs no display.",
     kShotOptions, "0 when the picture is written; 1 when it could not be made or written."},
    {"sim", "--level N|--all|--file FILE... [--games K] [--seed S] [--jobs J] [--policy random|greedy] "
            "[--json|--markdown] [--shard I/N]\n"
            "--file FILE --tune-limit RATE [--games K] [--seed S] [--jobs J] [--policy random|greedy]\n"
            "--merge FILE...",
     "Bot playtesting of the real game, headless: many games a level, reported as the win rate, stars, score and "
     "moves or seconds left for each level. Every rule the game keeps is checked after every move.",
     kSimOptions, "0 when every game kept every rule; 1 when a game broke one (each is printed with the command that "
                  "replays it), when no limit up to 999 reaches the tuned rate, or when merged files miss or repeat a "
                  "level; 2 when the level does not exist or a file holds no playable level."},
    {"sounds", "--out DIR", "Writes every sound effect and both music loops as WAV files named after them.",
     kSoundsOptions, "0 when every file is written; 1 when one cannot be."},
};

// Kept out of the commands' own tables because both printers add this list under a heading of its
// own; an entry repeated in a command's table would be printed twice in that command's help.
constexpr OptionUsage kCommonOptions[] = {
    {"--verbose", "The game's trace lines on standard error, such as \"check win lose\", how long after the "
                  "process started the first frame came, a frame shown more than 20 ms after the one before, or one "
                  "that drew sprites from a stand-in while their own pictures were being made; "
                  "without it a command that went well prints nothing there."},
    {"--help", "The usage of the command it follows, on standard output."},
    {"--version", "The game's version."},
};

// Counted in bytes, as string_view sizes are, so a character that takes several bytes in UTF-8
// would make its line break early.
constexpr size_t kWidth = 100;

/// `text` filled to kWidth columns: the first line after `lead`, the others indented by `indent`.
void PrintFilled(std::ostream& out, std::string_view text, size_t indent, std::string_view lead) {
    // The lead is written without a check of its length, and the first word follows it even if the
    // two together pass the width.
    out << lead;
    // Counting starts from the lead's size and not from the indent, as the two may differ: a
    // synopsis of sim has a lead of 14 columns and an indent of 16.
    size_t column = lead.size();
    bool lineEmpty = true;
    while (!text.empty()) {
        // With no space left, find returns npos, the largest size_t, so min picks the text's size
        // and the rest becomes the last word.
        const size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // Drops the word and the space after it. The last word has no space behind it, and
        // removing more than the view holds is undefined, hence the min.
        text.remove_prefix(std::min(end + 1, text.size()));
        // The 1 is the space before the word. At column 95 a word of four letters ends exactly at
        // 100 and stays, while one of five would reach 101 and moves down. A word too long for any
        // line is never split: it gets a line to itself and sticks out.
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            // The break takes the place of the space between the words, so no line is left with a
            // blank at its end.
            out << "\n" << std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        lineEmpty = false;
    }
    // Ends the paragraph in every case, so callers add a newline only where they want an empty
    // line; an empty text still prints the lead and this newline.
    out << "\n";
}

// The lead is as many spaces as the indent, which lines up the first line with the others. The
// temporary string lives until the call returns, long enough for the view taken of it.
void PrintFilled(std::ostream& out, std::string_view text, size_t indent) {
    PrintFilled(out, text, indent, std::string(indent, ' '));
}

// A sentence ends at a full stop followed by a space, so the dot in "FILE.draft" does not count,
// but an abbreviation followed by a space would cut the text short. The result is a view into the
// argument's characters.
std::string_view FirstSentence(std::string_view text) {
    // The search finds the full stop itself; end + 1 keeps it and drops the space. A text of one
    // sentence, such as that of sounds, has no such pair and comes back whole.
    const size_t end = text.find(". ");
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}

/// "  tessera WORD SYNOPSIS" for each form of the command, its arguments filled beside the words.
void PrintSynopsis(std::ostream& out, const CommandUsage& command) {
    // For sim this is "  tessera sim ", 14 columns; playing has no word, so the second space is
    // left out and it is 10. Lines that follow are indented two columns deeper, which tells a
    // continued form from the start of the next one.
    const std::string words = "  tessera " + std::string(command.word) + (command.word.empty() ? "" : " ");
    for (std::string_view form : SynopsisForms(command)) PrintFilled(out, form, words.size() + 2, words);
}

// Prints each option on a line of its own at column 2 and its text below at column 6; an empty
// span prints nothing.
void PrintOptions(std::ostream& out, std::span<const OptionUsage> options) {
    for (const OptionUsage& option : options) {
        out << "  " << option.option << "\n";
        PrintFilled(out, option.text, 6);
    }
}

}  // namespace

// The span looks into a constant table that lasts as long as the program, so callers may keep it.
std::span<const CommandUsage> CommandUsages() { return kCommands; }

// Returns views into the synopsis, which must outlive them. An empty synopsis gives no forms, and
// then PrintSynopsis prints no line for the command.
std::vector<std::string_view> SynopsisForms(const CommandUsage& command) {
    std::vector<std::string_view> forms;
    for (std::string_view rest = command.synopsis; !rest.empty();) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        forms.push_back(rest.substr(0, end));
        // Steps over the newline as well, so the loop ends after the last form and a newline at
        // the very end adds no empty one.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return forms;
}

// Compares whole words, case included, so a shortened word is not found. The empty word matches
// the first entry, and the pointer stays valid for the whole run.
const CommandUsage* FindCommandUsage(std::string_view word) {
    for (const CommandUsage& command : kCommands)
        if (command.word == word) return &command;
    return nullptr;
}

std::span<const OptionUsage> CommonOptions() { return kCommonOptions; }

void PrintUsage(std::ostream& out) {
    out << "Tessera, a match-three puzzle game.\n\nUsage:\n";
    // Playing comes out of this same loop, as its entry is the first of the table.
    for (const CommandUsage& command : kCommands) {
        PrintSynopsis(out, command);
        PrintFilled(out, FirstSentence(command.text), 6);
    }
    // Written by hand because these two are options and have no entry in kCommands.
    out << "  tessera --help | --version\n\nOptions of playing:\n";
    PrintOptions(out, kPlayOptions);
    out << "\nOptions of every command:\n";
    PrintOptions(out, kCommonOptions);
    out << "\n";
    PrintFilled(out, "A command's own options: tessera COMMAND --help. Everything, with files and exit statuses: man "
                     "tessera.", 0);
}

// Expects an entry such as FindCommandUsage returns; that function can return nullptr, so its
// result has to be checked before it is passed as a reference.
void PrintCommandUsage(const CommandUsage& command, std::ostream& out) {
    out << "Usage:\n";
    PrintSynopsis(out, command);
    out << "\n";
    PrintFilled(out, command.text, 0);
    // check-level and run have no options of their own, and without this test their help would
    // show a heading with nothing under it.
    if (!command.options.empty()) {
        out << "\nOptions:\n";
        PrintOptions(out, command.options);
    }
    out << "\nOptions of every command:\n";
    PrintOptions(out, kCommonOptions);
    out << "\nExit status:\n";
    PrintFilled(out, command.status, 2);
    // Printed as a paragraph of its own after the command's statuses, so the table entries need
    // not repeat the wording for bad usage.
    PrintFilled(out, kUsageStatus, 2);
}

}  // namespace tessera
