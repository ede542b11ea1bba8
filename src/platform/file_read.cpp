#include "platform/file_read.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead file;
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        file.status = missing ? FileRead::Status::Missing : FileRead::Status::Failed;
        file.problem =
            missing ? "does not exist" : "cannot be opened (" + std::string(std::strerror(errno)) + ")";
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.problem = "cannot be looked at (" + std::string(std::strerror(errno)) + ")";
    } else if (S_ISDIR(info.st_mode)) {
        file.problem = "is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        file.problem = "is not a regular file";
    } else if (std::size_t(info.st_size) > maxBytes) {
        file.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // The size is checked again while reading: the file may grow after the look at it. Room
        // for the size seen is made at once, so a big file is not copied as its text grows.
        file.bytes.reserve(std::size_t(info.st_size));
        char chunk[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) file.problem = "cannot be read (" + std::string(std::strerror(errno)) + ")";
            if (got <= 0) break;
            if (file.bytes.size() + std::size_t(got) > maxBytes) {
                file.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
                break;
            }
            file.bytes.append(chunk, std::size_t(got));
        }
        if (file.problem.empty()) file.status = FileRead::Status::Read;
    }
    ::close(fd);
    if (!file.ok()) file.bytes.clear();
    return file;
}

}  // namespace tessera
