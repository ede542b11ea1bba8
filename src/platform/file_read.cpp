#include "platform/file_read.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {

namespace {

std::string TooLarge(std::size_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

FileOpen::~FileOpen() {
    if (fd >= 0) ::close(fd);
}

int FileOpen::Release() {
    const int kept = fd;
    fd = -1;
    return kept;
}

FileOpen OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileOpen file;
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer that never comes.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        file.status = missing ? FileRead::Status::Missing : FileRead::Status::Failed;
        file.problem =
            missing ? "does not exist" : "cannot be opened (" + std::string(std::strerror(errno)) + ")";
        return file;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        file.problem = "cannot be looked at (" + std::string(std::strerror(errno)) + ")";
    } else if (S_ISDIR(info.st_mode)) {
        file.problem = "is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        file.problem = "is not a regular file";
    } else if (std::size_t(info.st_size) > maxBytes) {
        file.problem = TooLarge(maxBytes);
    } else {
        file.size = std::size_t(info.st_size);
        file.status = FileRead::Status::Read;
        return file;
    }
    ::close(file.Release());
    return file;
}

namespace {

/// Reads what `fd` still holds onto the end of `file.bytes`, within the cap: a file may grow after
/// the look at its size.
void ReadTheRest(int fd, std::size_t maxBytes, FileRead& file) {
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) file.problem = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        if (got <= 0) break;
        if (file.bytes.size() + std::size_t(got) > maxBytes) {
            file.problem = TooLarge(maxBytes);
            break;
        }
        file.bytes.append(chunk, std::size_t(got));
    }
}

}  // namespace

void ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, FileRead& file) {
    FileOpen open = OpenRegularFile(path, maxBytes);
    file.status = open.status;
    file.problem = std::move(open.problem);
    if (!open.ok()) {
        file.bytes.clear();
        return;
    }
    file.status = FileRead::Status::Failed;
    // The size seen is read straight into the bytes, with no copy after the read.
    file.bytes.resize(open.size);
    std::size_t have = 0;
    while (have < open.size) {
        const ssize_t got = ::read(open.fd, file.bytes.data() + have, open.size - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) file.problem = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        if (got <= 0) break;  // failed, or the file shrank since
        have += std::size_t(got);
    }
    file.bytes.resize(have);
    if (file.problem.empty()) ReadTheRest(open.fd, maxBytes, file);
    if (file.problem.empty()) file.status = FileRead::Status::Read;
    if (!file.ok()) file.bytes.clear();
}

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead file;
    ReadRegularFile(path, maxBytes, file);
    return file;
}

}  // namespace tessera
