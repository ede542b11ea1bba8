#pragma once
// Work the editor hands to a process of its own, so that the window keeps drawing while it runs and
// a Cancel ends it, with every worker process it started, at once. The work speaks in lines of
// text, which the window reads as they come without ever waiting for them.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

/// Whether this build can start processes (a browser page cannot).
bool CanStartProcesses();

class BackgroundJob {
public:
    /// Sends one line (no line feed in it) to the window.
    using Say = std::function<void(const std::string& line)>;
    using Work = std::function<void(const Say& say)>;

    /// Starts `work` in a child process; null, with `error` saying why, when none can be started.
    static std::unique_ptr<BackgroundJob> Start(const Work& work, std::string& error);
    /// Cancels the job if it still runs.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    /// The lines said since the last call, without waiting for more.
    std::vector<std::string> TakeLines();
    /// The work has returned (or died) and every line it said has been taken.
    bool finished() const { return pid_ < 0; }
    /// It returned on its own, rather than dying or being cancelled.
    bool succeeded() const { return succeeded_; }
    /// Ends the job and the processes it started, now.
    void Cancel();

private:
    BackgroundJob(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    void Reap(bool kill);

    pid_t pid_;
    int fd_;
    std::string pending_;
    bool succeeded_ = false;
};

}  // namespace tessera
