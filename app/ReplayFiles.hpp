#pragma once
// ReplayFiles: the player's recorded fights, a folder "replays" in the player's data folder. Each
// battle played in the window is a file of its own, named by when it started
// ("fight-20261224-061502-001.replay", the number counting fights started in one second); the newest
// `kKept` stay, older ones go as a new one starts.
//
// Also the one check every replay passes before it plays, wherever it came from: it must have
// been recorded on the content this game runs (its digest), or it would drift.
#include "engine/input/InputRecording.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ReplayFiles {
public:
    static constexpr size_t kKept = 20;
    static constexpr std::string_view kExtension = ".replay";

    /// The replays under `userFolder` (the player's data folder; tests give their own).
    explicit ReplayFiles(std::filesystem::path userFolder) : folder_(std::move(userFolder) / "replays") {}

    const std::filesystem::path& folder() const { return folder_; }
    /// A path for a fight starting now (the folder made if missing); empty with `error` set when
    /// the folder cannot be made.
    std::filesystem::path NewPath(std::string& error) const;
    /// Removes the oldest fights until `keep` are left (names sort by time).
    void KeepNewest(size_t keep) const;
    /// The recorded fights, newest first.
    std::vector<std::filesystem::path> List() const;

    /// Empty when `recording` may play on the content in `contentRoot`, else why not
    /// ("file:1: …"). A replay made before replays named their content plays as it is.
    static std::string ContentMismatch(const engine::InputRecording& recording, std::string_view file,
                                       const std::filesystem::path& contentRoot);
    /// The warning for a replay whose run was cut short (a crash or a kill: no end record, or a
    /// last line half written), which plays up to its last whole frame: the line names that
    /// frame and the run's real time there. Empty for a replay that ends as it should.
    static std::string EndsEarly(const engine::InputRecording& recording, std::string_view file);

private:
    std::filesystem::path folder_;
};

/// The command line's check: prints the mismatch (or a note on a replay of unknown content) to
/// stderr; false when the replay must not play.
bool ReplayFitsContent(const engine::InputRecording& recording, std::string_view file, const std::filesystem::path& contentRoot);

}  // namespace app
