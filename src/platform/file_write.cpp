#include "platform/file_write.h"

#include <fstream>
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

std::filesystem::path PartFileOf(const std::filesystem::path& path) { return path.string() + ".part"; }

std::string WriteFileWhole(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path part = PartFileOf(path);
    if (std::string problem = OutputFileProblem(part); !problem.empty()) return "cannot be written: its part file " + problem;
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    std::error_code ec;
    if (out) std::filesystem::rename(part, path, ec);
    if (out && !ec) return "";
    std::filesystem::remove(part, ec);
    return "cannot be written" + (ec ? " (" + ec.message() + ")" : std::string());
}

}  // namespace tessera
