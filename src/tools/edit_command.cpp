/*
 * Turns the arguments of the edit command into a level file and number, then edits that level in
 * the game window until the engine stops. Each step needs the one before: the options name the
 * level, the asset root gives the folder it is looked up in, and the session takes over the editor
 * before the window opens. Bad options and a refused level number return 2; a missing asset root
 * or window returns 1.
 */
#include "tools/edit_command.h"

#include <algorithm>
#include <thread>

#include "tools/editor/editor_screen.h"
#include "tools/editor/editor_session.h"
#include "platform/engine.h"
#include "platform/sdl/asset_paths.h"
#include "scene/game_audio.h"
#include "tools/arguments.h"
#include "tools/level_folder.h"
#include "tools/play_command.h"

namespace tessera {

namespace {

constexpr int kUsage = 2;
constexpr int kMaxJobs = 1024;

}  // namespace

bool ParseEditOptions(const std::vector<std::string>& args, EditOptions& options, std::string& error) {
    ArgumentReader reader(args);
    while (!reader.done()) {
        const std::string option = reader.Next();
        int64_t n = 0;
        bool ok = true;
        if (option == "--size") {
            ok = reader.Size(option, options.width, options.height, error);
        } else if (option == "--jobs") {
            // The lowest count accepted is 1, so a 0 in options.jobs still means that no --jobs
            // was given.
            ok = reader.Integer(option, 1, kMaxJobs, n, error);
            options.jobs = int(n);
        } else if (option == "--quit-after") {
            ok = reader.Seconds(option, options.quitAfter, error);
        } else if (option.starts_with("--") || !options.level.empty()) {
            error = "tessera edit takes one level, N or FILE, and --size, --jobs, --quit-after, not \"" + option + "\".";
            ok = false;
        } else {
            options.level = option;
        }
        if (!ok) return false;
    }
    return true;
}

bool ResolveEditedLevel(const std::string& choice, const std::filesystem::path& levels, std::filesystem::path& file,
                        int& number, std::string& error) {
    const int nextFree = NextFreeLevelNumber(levels);
    // At most seven digits keep std::stoi within an int; a longer run of digits is taken as a file
    // path.
    const bool digits = !choice.empty() && choice.size() <= 7 && std::all_of(choice.begin(), choice.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (choice.empty() || digits) {
        number = choice.empty() ? nextFree : std::stoi(choice);
        // With 13 as the next free number, 12 opens, 13 starts a new level, and 0 and 14 are
        // refused.
        if (number < 1 || number > nextFree) {
            error = "tessera edit: there is no level " + choice + "; the levels are 1 to " + std::to_string(nextFree - 1) +
                    ", and " + std::to_string(nextFree) + " makes a new one.";
            return false;
        }
        file = levels / (std::to_string(number) + ".txt");
        return true;
    }
    file = choice;
    number = LevelNumberOfFile(file, nextFree);
    return true;
}

int EditCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    EditOptions options;
    std::string error;
    if (!ParseEditOptions(args, options, error)) {
        err << "tessera: " << error << "\n";
        return kUsage;
    }
    std::filesystem::path assetRoot, file;
    int number = 0;
    if (!FindAssetRoot(assetRoot, error)) {
        err << error << "\n";
        return 1;
    }
    if (!ResolveEditedLevel(options.level, assetRoot / "levels", file, number, error)) {
        err << error << "\n";
        return kUsage;
    }
    LevelEditor editor(file, number, error);
    // An error here does not end the command: it is printed, told to the session below, and
    // editing goes on.
    if (!error.empty()) err << "tessera edit: " << error << "\n";
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    const int jobs = options.jobs ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    EditorSession session(assetRoot, std::move(editor), jobs);
    if (!error.empty()) session.Tell(error + ".");

    PlayOptions window;
    window.width = options.width;
    window.height = options.height;
    window.profileInMemory = true;
    std::optional<GameWindow> game = OpenGameWindow(window, err);
    if (!game) return 1;
    Engine& engine = *game->engine;
    // The scenes keep a reference to the session, which is declared before the window and so
    // destroyed after it. They must be registered before BuildSceneNow asks for one by name.
    RegisterEditorScenes(engine.scene(), session);
    LoadMusicTracksInBackground(engine);
    engine.scene().BuildSceneNow(kEditorScene);
    engine.Run(options.quitAfter);
    return 0;
}

}  // namespace tessera
