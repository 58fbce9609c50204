/*
 * Boils a folder down to one hash that depends on file paths and contents but not on the order in
 * which the system lists them. Compute gathers and sorts the paths, then streams each file through
 * Fnv1a; ContentDigest keeps the result per folder behind a mutex.
 */
#include "engine/assets/ContentDigest.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {

namespace {

class Fnv1a {
public:
    void Add(std::string_view bytes) {
        // The bytes must be unsigned: a negative char would be sign-extended and flip the upper
        // bits of the hash too.
        for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ull;
    }
    void AddNumber(uint64_t n) {
        for (int i = 0; i < 8; ++i) Add(std::string_view(reinterpret_cast<const char*>(&n) + i, 1));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string Compute(const std::filesystem::path& root) {
    std::vector<std::string> files;  // relative paths with '/', so every system digests alike
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root).generic_string());
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    std::vector<char> buffer(1 << 16);
    for (const std::string& file : files) {
        hash.Add(file);
        // The NUL ends the path, so that file "ab" holding "c" and file "a" holding "bc" do not
        // feed the same bytes.
        hash.Add(std::string_view("\0", 1));
        std::ifstream in(root / file, std::ios::binary);
        uint64_t size = 0;
        while (in) {
            // The last read usually comes up short and ends the loop, but its bytes still count:
            // 70000 bytes arrive as 65536 and 4464.
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<size_t>(in.gcount());
            hash.Add(std::string_view(buffer.data(), got));
            size += got;
        }
        hash.AddNumber(size);
    }
    return fmt::format("{:016x}", hash.value());
}

}  // namespace

std::string ContentDigest(const std::filesystem::path& root) {
    static std::mutex mutex;  // balance runs open worlds on many threads
    static std::map<std::string, std::string> known;
    // Held during Compute as well, so threads asking for the same folder wait for one result
    // instead of each reading all files.
    std::lock_guard lock(mutex);
    std::error_code ec;
    const std::string key = std::filesystem::absolute(root, ec).lexically_normal().string();
    auto it = known.find(key);
    if (it == known.end()) it = known.emplace(key, Compute(root)).first;
    return it->second;
}

}  // namespace engine
