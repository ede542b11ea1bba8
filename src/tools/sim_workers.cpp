#include "tools/sim_workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <nlohmann/json.hpp>

#include "tools/scenario.h"

namespace tessera {

namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;  ///< the reading end of its pipe
    std::string pending;  ///< a line not yet complete
    size_t next = 0;      ///< its share is games first, first + jobs, ..., played in turn: the next one due
    std::string garbled;  ///< the first line it sent that is not the result due, quoted short; else empty
};

// write may take only part of the text, so the loop goes on from the first byte not yet taken; a
// call interrupted by a signal is simply repeated.
bool WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// How a worker that cannot go on says why, in its exit status.
constexpr int kPipeClosed = 3;
constexpr int kThrew = 4;

[[noreturn]] void RunWorker(size_t count, const SimGameSetupOf& setupOf, size_t first, size_t step, int fd) {
    // A worker is a copy of the whole program: an exception let out of here would go on to run its
    // caller's code a second time, in this process, printing what the parent prints.
    try {
        for (size_t i = first; i < count; i += step)
            if (!WriteAll(fd, EncodeSimResult(i, PlaySimGame(setupOf(i))) + "\n")) _exit(kPipeClosed);
    } catch (...) {
        _exit(kThrew);
    }
    close(fd);
    _exit(0);
}

std::string DescribeDeath(int status) {
    if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == kThrew) return "stopped on an error (an exception) in the game";
    return "exited with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

std::string EncodeSimResult(size_t index, const SimGameResult& r) {
    nlohmann::json moves = nlohmann::json::array();
    for (const SimMove& m : r.moves) moves.push_back({m.col, m.row, m.direction});
    return nlohmann::json{{"i", index},          {"won", r.won},         {"stars", r.stars},
                          {"score", r.score},    {"left", r.leftOnWin}, {"made", r.movesMade},
                          {"wall", r.wallSeconds}, {"violation", r.violation}, {"moves", moves}}
        .dump();
}

// Parsing is told not to throw, so a malformed line comes back as discarded; a missing key or a
// wrong type does throw and is caught below. On false, `index` and `r` may already be partly
// filled and must not be used.
bool DecodeSimResult(const std::string& line, size_t& index, SimGameResult& r) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    try {
        index = j.at("i").get<size_t>();
        r.won = j.at("won").get<bool>();
        r.stars = j.at("stars").get<int>();
        r.score = j.at("score").get<int32_t>();
        r.leftOnWin = j.at("left").get<int32_t>();
        r.movesMade = j.at("made").get<int>();
        r.wallSeconds = j.at("wall").get<double>();
        r.violation = j.at("violation").get<std::string>();
        r.moves.clear();
        for (const auto& m : j.at("moves")) r.moves.push_back({m.at(0).get<int>(), m.at(1).get<int>(), m.at(2).get<std::string>()});
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

bool PlaySimGames(size_t count, const SimGameSetupOf& setupOf, int jobs, const SimGameTaker& take,
                  std::string& error) {
    const size_t workers = std::min(count, size_t(std::max(jobs, 1)));
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) take(i, PlaySimGame(setupOf(i)));
        return true;
    }
    std::vector<Worker> pool(workers);
    for (size_t w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for a worker could be made";
            return false;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (size_t earlier = 0; earlier < w; ++earlier) close(pool[earlier].fd);
            RunWorker(count, setupOf, w, workers, fds[1]);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            error = "no worker process could be started";
            for (size_t earlier = 0; earlier < w; ++earlier) {
                kill(pool[earlier].pid, SIGTERM);
                waitpid(pool[earlier].pid, nullptr, 0);
                close(pool[earlier].fd);
            }
            return false;
        }
        pool[w] = {pid, fds[0], "", w};
    }
    bool ok = true;
    for (size_t open = workers; open > 0;) {
        std::vector<pollfd> watched;
        std::vector<Worker*> owners;
        for (Worker& worker : pool)
            if (worker.fd >= 0) {
                watched.push_back({worker.fd, POLLIN, 0});
                owners.push_back(&worker);
            }
        if (poll(watched.data(), nfds_t(watched.size()), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = 0; k < watched.size(); ++k) {
            if (!(watched[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& worker = *owners[k];
            char buffer[65536];
            const ssize_t n = read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(worker.fd);
                worker.fd = -1;
                --open;
                continue;
            }
            worker.pending.append(buffer, size_t(n));
            for (size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
                size_t index = 0;
                SimGameResult result;
                const std::string line = worker.pending.substr(0, end);
                worker.pending.erase(0, end + 1);
                if (!worker.garbled.empty()) continue;  // its later games are no longer known to be its own
                if (DecodeSimResult(line, index, result) && index == worker.next && index < count) {
                    worker.next += workers;
                    take(index, std::move(result));
                } else {
                    worker.garbled = QuoteExcerpt(line);
                }
            }
        }
    }
    for (Worker& worker : pool) {
        int status = 0;
        waitpid(worker.pid, &status, 0);
        const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A worker that ends well has handed over every game of its share, each readable and in turn;
        // one that did not would leave its missing games out of the tallies unseen.
        if (exitedWell && worker.garbled.empty() && worker.next >= count) continue;
        // The first game of its share that never came back is the one it was playing.
        if (ok) {
            const SimGameSetup lost = worker.next < count ? setupOf(worker.next) : SimGameSetup{.level = 0, .seed = 0};
            const std::string playing = "the worker playing level " + std::to_string(lost.level) + " with seed " +
                                        std::to_string(lost.seed) + " ";
            if (!worker.garbled.empty())
                error = playing + "sent " + worker.garbled + " in place of its result";
            else if (exitedWell)
                error = playing + "exited with status 0 without handing its result over";
            else
                error = playing + DescribeDeath(status);
        }
        ok = false;
    }
    return ok;
}

}  // namespace tessera
