#include "platform/file_write.h"

#include <system_error>

namespace tessera {

std::string OutputFileProblem(const std::filesystem::path& path) {
    std::error_code ec;
    // Links are followed: a link to a regular file is written through, as any program would.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    switch (status.type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::regular: return "";
        case std::filesystem::file_type::directory: return "is a folder";
        default: break;
    }
    // A path that cannot be looked at is left to the write, which says why it fails.
    if (ec) return "";
    return "is not a regular file (a FIFO, a device or a socket)";
}

}  // namespace tessera
