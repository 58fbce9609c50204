#pragma once
// Reading a whole file that comes from outside the game (a replay, the stored settings) without
// trusting what stands at its path: only a regular file is read, up to a size cap. A folder, a
// FIFO or a device is refused at once, without blocking on it or reading it for ever.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct RegularFile {
    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };

    Status status = Status::Failed;
    std::string text;   // the file's bytes when Read
    std::string error;  // why not, for messages ("not a regular file", "No such file or directory")

    bool ok() const { return status == Status::Read; }

    /// Reads `path` whole when it is a regular file of at most `maxBytes`.
    static RegularFile Read(const std::filesystem::path& path, size_t maxBytes);
};

}  // namespace engine
