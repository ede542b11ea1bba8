#pragma once
// One run of the level editor: the level being edited, what the designer was last told, the
// question waiting for an answer, the estimate under way and the play-test. It lives outside the
// scenes, so leaving the editor for a play-test and coming back keeps the draft and its undo
// history as they were.
#include <filesystem>
#include <memory>
#include <string>

#include "tools/editor/estimate_job.h"
#include "tools/editor/level_editor.h"

namespace tessera {

class Engine;
class LevelSandbox;

/// The editor's scene and the game's scene it plays a draft in.
inline constexpr std::string_view kEditorScene = "editor";
inline constexpr std::string_view kPlayTestScene = "playtest";

/// The games of an estimate: enough that its 95 % interval spans about 13 points at a rate of a third.
inline constexpr int kEditorGames = 200;

class EditorSession {
public:
    /// `games` is how many games an estimate, and each batch of a tune, plays.
    EditorSession(std::filesystem::path assetRoot, LevelEditor editor, int jobs, int games = kEditorGames);
    ~EditorSession();

    LevelEditor& editor() { return editor_; }
    const std::filesystem::path& assetRoot() const { return assetRoot_; }

    /// A question the window shows over the board until it is answered.
    enum class Question { None, RestoreDraft, SaveAnyway };
    Question question() const { return question_; }
    /// What the designer was last told (a save, a refusal, a play-test's end).
    const std::string& message() const { return message_; }
    void Tell(std::string message) {
        message_ = std::move(message);
        ++revision_;
    }

    void Undo();
    void Redo();
    void Save();
    /// Answers the question shown: yes (restore the draft, save anyway) or no.
    void Answer(bool yes);

    /// The win rate Tune searches a limit for, in percent.
    int tunePercent() const { return tunePercent_; }
    void StepTunePercent(int steps);
    int games() const { return games_; }
    /// Starts the draft's games (Estimate) or the search of its limit (Tune), saved or not.
    void Estimate(bool tune);
    void CancelEstimate();
    /// Takes the limit a finished tune offers, as one change to undo.
    void TakeOffer();
    const EstimateJob* estimate() const { return estimate_.get(); }
    /// The figures shown are those of the draft as it is now: nothing has changed since they were
    /// played, or the one change is the limit a tune offered with them.
    bool estimateIsCurrent() const { return estimatedRevision_ == editor_.draft().revision(); }
    /// Changes with every save, question and message: what the window shows of the session.
    uint64_t revision() const { return revision_; }
    /// Reads the workers' news; once a frame.
    void Poll();

    /// Opens the draft in the real game on a profile kept only in memory, so no life is spent and
    /// the player's profile is never read or written; the level screen's end brings the editor back.
    void PlayTest(Engine& engine);
    /// Back from a play-test, saying how it went: the editor scene is built again around the same
    /// draft.
    void EndPlayTest(Engine& engine, std::string message);
    bool playTesting() const { return playTest_ != nullptr; }

private:
    std::filesystem::path assetRoot_;
    LevelEditor editor_;
    int jobs_;
    Question question_ = Question::None;
    std::string message_;
    int tunePercent_ = 50;
    int games_;
    std::unique_ptr<EstimateJob> estimate_;
    uint64_t estimatedRevision_ = 0;  ///< the draft's revision the figures shown belong to
    uint64_t revision_ = 0;
    std::unique_ptr<LevelSandbox> playTest_;
};

}  // namespace tessera
