#include "tools/editor/editor_session.h"

#include <algorithm>
#include <utility>

#include "tools/editor/background_job.h"
#include "kit/store_keys.h"
#include "platform/engine.h"
#include "tools/level_folder.h"
#include "tools/sim_tune.h"

namespace tessera {

EditorSession::EditorSession(std::filesystem::path assetRoot, LevelEditor editor, int jobs, int games)
    : assetRoot_(std::move(assetRoot)),
      editor_(std::move(editor)),
      jobs_(std::max(1, jobs)),
      games_(std::max(1, games)) {
    if (editor_.draftFound()) {
        question_ = Question::RestoreDraft;
        message_ = "A draft of this level from an earlier session was kept: take it back?";
    }
}

EditorSession::~EditorSession() = default;

// A stroke still being drawn grows its own change: taken back from under it, the stroke would
// go on to replace the change before it. The stroke ends first.
void EditorSession::Undo() {
    editor_.EndStroke();
    if (!editor_.draft().Undo()) Tell("Nothing to undo.");
}

void EditorSession::Redo() {
    editor_.EndStroke();
    if (!editor_.draft().Redo()) Tell("Nothing to redo.");
}

void EditorSession::Save() {
    std::string message;
    const LevelEditor::SaveOutcome outcome = editor_.Save(message);
    question_ = outcome == LevelEditor::SaveOutcome::NeedsConfirmation ? Question::SaveAnyway : Question::None;
    Tell(message);
}

void EditorSession::Answer(bool yes) {
    const Question asked = std::exchange(question_, Question::None);
    if (asked == Question::RestoreDraft) {
        if (yes) editor_.RestoreDraft();
        else editor_.DiscardDraft();
        Tell(yes ? "The draft is back; Undo goes to the file as saved." : "The draft was dropped.");
    } else if (asked == Question::SaveAnyway) {
        std::string message;
        if (yes) editor_.ConfirmSave(message);
        Tell(yes ? message : "Not saved.");
    }
}

void EditorSession::StepTunePercent(int steps) {
    // By single points, as `tessera sim --tune-limit` takes them: a curve that falls half a point a
    // level needs every rate, not every fifth.
    tunePercent_ = std::clamp(tunePercent_ + steps, kFewestTunePercent, kMostTunePercent);
}

void EditorSession::Estimate(bool tune) {
    if (!CanStartProcesses()) {
        Tell("Estimates play on worker processes, which a browser page cannot start: run tessera edit on a desktop.");
        return;
    }
    if (const LevelLoadReport report = editor_.draft().Check(); report.error) {
        Tell("The level cannot be played as it stands: " + DescribeIssue(*report.error) + ".");
        return;
    }
    estimate_.reset();  // cancels one under way
    std::string error;
    const EstimateSetup setup{assetRoot_, editor_.number(), games_, 1, jobs_};
    estimate_ = EstimateJob::Start(setup, editor_.settings(), tune ? std::optional(tunePercent_) : std::nullopt, error);
    if (!estimate_) Tell("The games could not start: " + error + ".");
    estimatedRevision_ = editor_.draft().revision();
}

void EditorSession::CancelEstimate() {
    if (estimate_) estimate_->Cancel();
}

void EditorSession::TakeOffer() {
    if (!estimate_ || !estimate_->view().offer) return;
    // The figures shown are the offered limit's batch, the very games an estimate of the level with
    // that limit plays: taking it leaves them current, unless the level changed during the search.
    const bool current = estimateIsCurrent();
    if (!editor_.SetLimit(*estimate_->view().offer)) return;
    if (current) estimatedRevision_ = editor_.draft().revision();
    Tell("LIMIT is now " + std::to_string(*estimate_->view().offer) + ".");
}

void EditorSession::Poll() {
    if (estimate_) estimate_->Poll();
}

void EditorSession::PlayTest(Engine& engine) {
    std::string error;
    const int number = editor_.number();
    playTest_ = LevelSandbox::Make(assetRoot_ / "levels", number, editor_.draft().Text(), error);
    if (!playTest_) {
        Tell("The play-test could not start: " + error + ".");
        return;
    }
    engine.resources().SetLevelFolder(playTest_->folder());
    // A fresh player who has reached the level, and the level test's way in: straight from the map
    // to the level, without a life spent.
    KeyValueStore& store = engine.store();
    store.DeleteAll();
    if (number > 1) store.SetInt(StoreKeys::LevelStars(number - 1), 1);
    store.SetInt(StoreKeys::OpenLevel, number);
    store.SetInt(StoreKeys::OpenLevelTest, 1);
    engine.app().LoadScene(kPlayTestScene);
}

void EditorSession::EndPlayTest(Engine& engine, std::string message) {
    engine.resources().SetLevelFolder({});
    playTest_.reset();
    engine.store().DeleteAll();
    Tell(std::move(message));
    engine.app().LoadScene(kEditorScene);
}

}  // namespace tessera
