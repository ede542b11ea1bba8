#include "tools/editor/background_job.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tessera {

bool CanStartProcesses() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

std::unique_ptr<BackgroundJob> BackgroundJob::Start(const Work& work, std::string& error) {
    int fds[2];
    if (!CanStartProcesses() || pipe(fds) != 0) {
        error = "no process for the work can be started here";
        return nullptr;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "no process for the work could be started";
        return nullptr;
    }
    if (pid == 0) {
        // A group of its own: a Cancel reaches the workers it starts too.
        setpgid(0, 0);
        close(fds[0]);
        // An error must end the copy here: unwound, it would carry on as a second editor window.
        try {
            work([fd = fds[1]](const std::string& line) {
                const std::string text = line + "\n";
                for (size_t done = 0; done < text.size();) {
                    const ssize_t n = write(fd, text.data() + done, text.size() - done);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) _exit(3);  // the window is gone
                    done += size_t(n);
                }
            });
        } catch (...) {
            _exit(4);
        }
        close(fds[1]);
        // Not exit(): the window's process is copied here, and its clean-up is the window's own.
        _exit(0);
    }
    setpgid(pid, pid);  // as the child does, whichever runs first
    close(fds[1]);
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<BackgroundJob>(new BackgroundJob(pid, fds[0]));
}

BackgroundJob::~BackgroundJob() { Cancel(); }

std::vector<std::string> BackgroundJob::TakeLines() {
    std::vector<std::string> lines;
    while (pid_ >= 0) {
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;  // nothing more for now
        if (n == 0) {
            Reap(false);
            break;
        }
        pending_.append(buffer, size_t(n));
        for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            lines.push_back(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
    }
    return lines;
}

void BackgroundJob::Cancel() {
    if (pid_ >= 0) Reap(true);
}

void BackgroundJob::Reap(bool kill) {
    if (kill) ::kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    succeeded_ = !kill && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    close(fd_);
    pid_ = -1;
    fd_ = -1;
}

}  // namespace tessera
