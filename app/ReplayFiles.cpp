/*
 * Derives a fight's age from its file name alone, so no index is kept beside the recordings.
 * NewPath makes the folder and picks an unused name but does not create the file; List sorts by
 * those names, and KeepNewest deletes from the tail of that list. The static checks touch no
 * folder of recordings: they compare digests or add up frame lengths and answer with a message,
 * where empty means nothing to report.
 */
#include "app/ReplayFiles.hpp"

#include "engine/assets/ContentDigest.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace app {

namespace fs = std::filesystem;

fs::path ReplayFiles::NewPath(std::string& error) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = fmt::format("{}: cannot make the replays folder: {}", folder_.string(), ec.message());
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "fight-%Y%m%d-%H%M%S", &local);
    // The number keeps names in the order they were made, also within one second.
    for (int n = 1; n < 1000; ++n) {
        // Padding to three digits keeps text order equal to number order: 002 sorts before 010,
        // where 2 would sort after 10.
        fs::path path = folder_ / fmt::format("{}-{:03}{}", stamp, n, kExtension);
        if (!fs::exists(path, ec)) return path;
    }
    error = fmt::format("{}: a thousand fights started this second already", folder_.string());
    return {};
}

std::vector<fs::path> ReplayFiles::List() const {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder sets `ec`, so the loop never starts and the list is empty.
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == kExtension) out.push_back(it->path());
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    return out;
}

void ReplayFiles::KeepNewest(size_t keep) const {
    const std::vector<fs::path> all = List();
    std::error_code ec;
    // With 23 files and `keep` 20 this removes indexes 20 to 22; with 20 or fewer, nothing. A
    // failed removal is ignored, and the next call tries again.
    for (size_t i = keep; i < all.size(); ++i) fs::remove(all[i], ec);
}

std::string ReplayFiles::ContentMismatch(const engine::InputRecording& recording, std::string_view file,
                                         const fs::path& contentRoot) {
    if (recording.content.empty()) return {};
    const std::string ours = engine::ContentDigest(contentRoot);
    if (recording.content == ours) return {};
    return fmt::format("{}:1: recorded on other content (digest {}; this game's is {}): it would not play the same, so it is "
                       "not played",
                       file, recording.content, ours);
}

bool ReplayFitsContent(const engine::InputRecording& recording, std::string_view file, const fs::path& contentRoot) {
    const std::string why = ReplayFiles::ContentMismatch(recording, file, contentRoot);
    if (!why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return false;
    }
    // Only a note: an empty digest gave no mismatch above, so the result stays true.
    if (recording.content.empty())
        std::fprintf(stderr, "%.*s: an older replay that does not name its content; played on this content as it is\n",
                     static_cast<int>(file.size()), file.data());
    return true;
}

std::string ReplayFiles::EndsEarly(const engine::InputRecording& recording, std::string_view file) {
    if (!recording.cutShort) return {};
    double seconds = 0.0;  // real time, as the run lived its frames
    // Frames may differ in length, so they are summed: 90 frames of 1/60 s give 1.50 s.
    for (long f = 0; f < recording.frames; ++f) seconds += recording.FrameSeconds(f);
    return fmt::format("{}: ends early: its run was cut short after {} frames ({:.2f} s) with no end record; it plays up to there",
                       file, recording.frames, seconds);
}

}  // namespace app
