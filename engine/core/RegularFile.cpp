/*
 * Opens a path, checks through the open descriptor what kind of file it is and how big, then
 * copies its bytes into a string under a cap. Each failure leaves a status and a message in the
 * result instead of throwing.
 */
#include "engine/core/RegularFile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

RegularFile RegularFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    RegularFile file;
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        file.status = errno == ENOENT ? Status::Missing : Status::Failed;
        file.error = std::strerror(errno);
        return file;
    }
    struct stat info {};
    // Asking the descriptor rather than the path means the file checked is the one read, even if
    // the path is replaced in between. On failure the status keeps its default, Failed.
    if (::fstat(fd, &info) != 0) {
        file.error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        file.status = Status::NotRegular;
        file.error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        file.status = Status::TooLarge;
        file.error = fmt::format("{} bytes, more than the {} this file may hold", info.st_size, maxBytes);
    } else {
        // Read to the end, not to the size seen: the file may change meanwhile. The cap holds.
        file.status = Status::Read;
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                file.status = Status::Failed;
                file.error = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            // Tested before appending, so the text never exceeds the cap: with 100000 allowed, a
            // second full buffer would make 131072 and is refused.
            if (file.text.size() + static_cast<size_t>(n) > maxBytes) {
                file.status = Status::TooLarge;
                file.error = fmt::format("more than the {} bytes this file may hold", maxBytes);
                break;
            }
            file.text.append(buffer, static_cast<size_t>(n));
        }
        // A partial read is dropped.
        if (!file.ok()) file.text.clear();
    }
    ::close(fd);
    return file;
}

}  // namespace engine
