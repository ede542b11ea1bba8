// Feeds arbitrary bytes to the scenario reader and checks what must hold of any scenario it
// accepts or refuses: a refusal names the file and a line of it in one short printable sentence,
// and an accepted scenario holds only commands the runner knows, with numbers it can take.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/level_file.h"
#include "tools/scenario.h"
#include "tools/scenario_board.h"

namespace {

// A broken rule ends the process through abort, which a fuzzer records as a crash on the current
// input; returning would let the run carry on.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "scenario reader invariant broken: %s\n", what);
    std::abort();
}

int CountLines(std::string_view text) {
    // Counting starts at one, so empty text has one line and "a\n" has two: a refusal may point at
    // the end of the text.
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    return lines;
}

// Accepts 0x20 to 0x7e only, so a line break or a byte of a UTF-8 sequence fails. The casts keep
// bytes from 0x80 up from comparing as negative where char is signed.
bool Printable(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

void CheckRefusal(const std::string& error, int lines) {
    Require(error.rfind("s.scn:", 0) == 0, "a refusal names the file");
    const size_t colon = error.find(':', 6);
    Require(colon != std::string::npos && colon > 6, "a refusal names a line");
    // Text that does not begin with a number comes back from atoi as 0, which the lower bound of 1
    // then rejects.
    const int line = std::atoi(error.substr(6, colon - 6).c_str());
    Require(line >= 1 && line <= lines, "the line is one of the file's");
    Require(Printable(error), "the message is printable");
    Require(error.size() < 400, "the message is short");
}

void CheckAccepted(const tessera::Scenario& scenario) {
    for (const auto& command : scenario.commands) {
        const auto& a = command.args;
        if (command.word == "open" || command.word == "marker")
            Require(tessera::ScenarioWholeNumber(a.at(0), 1, 9999).has_value(), "level numbers in range");
        // Each result is tested for presence, not for its value, so column 0 or row 0 passes.
        if (command.word == "swap" || command.word == "tap")
            Require(tessera::ScenarioWholeNumber(a.at(0), 0, tessera::kMaxBoardCols - 1) &&
                        tessera::ScenarioWholeNumber(a.at(1), 0, tessera::kMaxBoardRows - 1),
                    "cells on the largest board");
        if (command.word == "wait") {
            // Starting below zero makes a parse that reports success without storing a number
            // fail. NaN fails too, as both comparisons are false for it.
            double seconds = -1;
            Require(tessera::ParseScenarioNumber(a.at(0), seconds) && seconds >= 0 && seconds <= 3600,
                    "waits in range");
        }
        if (command.word == "board") {
            Require(!command.rows.empty() && command.rows.size() == command.rowLines.size(),
                    "board rows kept");
            for (const auto& row : command.rows)
                for (const auto& token : row)
                    Require(tessera::ParseBoardToken(token).has_value(), "board tokens");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tessera::Scenario scenario;
    std::string error;
    if (tessera::ParseScenario(text, "s.scn", scenario, error))
        CheckAccepted(scenario);
    else
        CheckRefusal(error, CountLines(text));
    return 0;
}
