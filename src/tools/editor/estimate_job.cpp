/*
 * Plays a draft's games, or the search of its limit, in a background job and turns what the job
 * says into the view the window shows. Work runs on the job's side and writes one JSON object a
 * line; Poll hands those lines to Take, which tells them apart by their keys. The two must
 * therefore change together. An estimate ends with a report or an error, a tune with its steps and
 * then an offer or an error.
 */
#include "tools/editor/estimate_job.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "tools/editor/background_job.h"
#include "tools/level_folder.h"

namespace tessera {

namespace {

using nlohmann::json;

// The level number and the limit's kind are not in the line: the reading side knows them from
// Start and puts them back.
json ReportToJson(const LevelReport& r) {
    return {{"games", r.games},  {"wins", r.wins},   {"stars", r.stars},   {"score", r.meanScore},
            {"left", r.meanLeftOnWin}, {"moves", r.meanMoves}, {"ms", r.msPerGame}, {"broken", r.broken}};
}

// A missing key, a wrong type or fewer than four star counts throws a json::exception, which Take
// catches, so no half-filled report reaches the view.
LevelReport ReportFromJson(const json& j, int level, LIMIT limitType) {
    LevelReport r{.level = level, .limitType = limitType};
    r.games = j.at("games").get<int>();
    r.wins = j.at("wins").get<int>();
    r.stars = j.at("stars").get<std::array<int, 4>>();
    r.meanScore = j.at("score").get<double>();
    r.meanLeftOnWin = j.at("left").get<double>();
    r.meanMoves = j.at("moves").get<double>();
    r.msPerGame = j.at("ms").get<double>();
    r.broken = j.at("broken").get<int>();
    return r;
}

// Nothing checks the values against the pattern, so their types must match it exactly. Text beyond
// 255 characters is cut.
std::string Format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

/// The job's own side: plays, and says each step as one JSON line.
void Work(const BackgroundJob::Say& say, const LevelSandbox& sandbox, const EstimateSetup& setup,
          const LevelSettings& settings, std::optional<int> tunePercent) {
    std::string error;
    // With 200 games, total / 50 is 4, so a line goes out at 0, 4, 8 and so on to 200. Under 100
    // games the divisor is 1 and each call is said.
    const auto progress = [&](int32_t limit, size_t done, size_t total) {
        // A line a game would be thousands a second on a quick level; a few dozen a batch suffice.
        if (done == 0 || done == total || done % std::max<size_t>(1, total / 50) == 0)
            say(json{{"progress", {limit, done, total}}}.dump());
    };
    if (!tunePercent) {
        if (const auto report = EstimateLevel(sandbox, setup, settings, progress, error))
            say(json{{"report", ReportToJson(*report)}}.dump());
        else
            say(json{{"error", error}}.dump());
        return;
    }
    const TuneResult result = TuneLevelLimit(sandbox, setup, settings, *tunePercent / 100.0, progress, error);
    // The steps go out before the offer, because Take looks up the offered limit's figures among
    // the steps it already holds.
    for (const TuneStep& step : result.steps)
        say(json{{"step", step.limit}, {"report", ReportToJson(step.report)}}.dump());
    // A null offer means the search ran and found no limit, which is not the same as games that
    // could not be played.
    if (!result.played) say(json{{"error", error}}.dump());
    else say(json{{"offer", result.offer ? json(*result.offer) : json(nullptr)}}.dump());
}

}  // namespace

std::string DescribeEstimate(const LevelReport& r) {
    const auto [low, high] = WinRateInterval(r.wins, r.games);
    std::string text = Format("Wins %.1f %% (95 %%: %.1f-%.1f %%), stars 0/1/2/3: %d/%d/%d/%d", 100 * r.winRate(),
                              100 * low, 100 * high, r.stars[0], r.stars[1], r.stars[2], r.stars[3]);
    // Without a win there is nothing to average, so this part is left out.
    if (r.wins)
        text += Format(", %.1f %s left on a win", r.meanLeftOnWin, r.limitType == LIMIT::TIME ? "seconds" : "moves");
    if (r.broken) text += Format("; %d games broke a rule (see tessera sim)", r.broken);
    return text;
}

std::unique_ptr<EstimateJob> EstimateJob::Start(const EstimateSetup& setup, const LevelSettings& settings,
                                                std::optional<int> tunePercent, std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<EstimateJob> estimate(new EstimateJob());
    // The folder is made and removed here, so a cancelled job leaves none behind.
    estimate->sandbox_ = LevelSandbox::Make(setup.assetRoot / "levels", setup.level, WriteLevelText(settings), error);
    if (!estimate->sandbox_) return nullptr;
    const LevelSandbox& sandbox = *estimate->sandbox_;
    estimate->job_ = BackgroundJob::Start(
        [&](const BackgroundJob::Say& say) { Work(say, sandbox, setup, settings, tunePercent); }, error);
    if (!estimate->job_) return nullptr;
    // Kept because the report lines carry neither; Take needs both to rebuild a report.
    estimate->limitType_ = settings.limitType;
    estimate->level_ = setup.level;
    estimate->tuning_ = tunePercent.has_value();
    estimate->began_ = std::chrono::steady_clock::now();
    estimate->view_.running = true;
    estimate->view_.status = tunePercent ? "Searching the limit..." : "Playing...";
    return estimate;
}

// Defined here because the header only declares the job and sandbox types, which unique_ptr must
// see whole to delete. Members go in reverse order, so the job is destroyed before the folder it
// plays from.
EstimateJob::~EstimateJob() = default;

// Once running is false, further calls do nothing, so the time taken stays fixed. A job that
// succeeded keeps the status its last line set; a failed one has it replaced.
void EstimateJob::Poll() {
    if (!job_ || !view_.running) return;
    for (const std::string& line : job_->TakeLines()) Take(line);
    if (!job_->finished() || !view_.running) return;
    view_.running = false;
    view_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    if (!job_->succeeded()) view_.status = "The games stopped: a worker process died.";
}

void EstimateJob::Take(const std::string& line) {
    const json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    try {
        if (j.contains("progress")) {
            const auto& p = j.at("progress");
            const auto limit = p.at(0).get<int32_t>();
            const auto done = p.at(1).get<size_t>(), total = p.at(2).get<size_t>();
            // A count of 0 opens a batch, so a tune's batches are numbered by these lines.
            if (done == 0) ++batches_;
            view_.progress = total ? double(done) / double(total) : 1;
            const std::string games = Format("%zu of %zu games", done, total);
            view_.status = tuning_ ? Format("Batch %d, limit %d: ", batches_, limit) + games : "Played " + games;
        } else if (j.contains("step")) {
            // A step line holds a "report" too, so this test must come before the one for
            // "report", or a tune's steps would be shown as the result.
            steps_.push_back({j.at("step").get<int32_t>(), ReportFromJson(j.at("report"), level_, limitType_)});
        } else if (j.contains("report")) {
            view_.report = ReportFromJson(j.at("report"), level_, limitType_);
            view_.status = DescribeEstimate(*view_.report);
        } else if (j.contains("offer")) {
            if (j.at("offer").is_null()) {
                view_.status = "No limit up to 999 reaches that win rate.";
                return;
            }
            view_.offer = j.at("offer").get<int32_t>();
            for (const TuneStep& step : steps_)
                if (step.limit == *view_.offer) view_.report = step.report;
            view_.status = Format("LIMIT %d: ", *view_.offer) + (view_.report ? DescribeEstimate(*view_.report) : "");
        } else if (j.contains("error")) {
            view_.status = "The games could not be played: " + j.at("error").get<std::string>() + ".";
        }
    } catch (const json::exception&) {
        // A line cut short by a cancel says nothing.
    }
}

// Clearing running also stops Poll from reading lines still waiting, which would otherwise write
// over "Cancelled.".
void EstimateJob::Cancel() {
    if (!view_.running) return;
    job_->Cancel();
    view_.running = false;
    view_.status = "Cancelled.";
}

}  // namespace tessera
