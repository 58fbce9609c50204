/*
 * Checks how replays are tied to the content they were recorded on, how a cut-short run is
 * reported, and how replay files are named and thinned out. Tests that touch the disk build their
 * folders under gtest's temporary directory with FreshFolder, fill them with Write, then pass them
 * to the digest or to ReplayFiles. Recordings are filled in by hand in memory, so no replay is
 * parsed or played here.
 */
#include "app/ReplayFiles.hpp"

#include "engine/assets/ContentDigest.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Emptied before use, because files left by an earlier run would change a digest or add to the
// list of replays.
fs::path FreshFolder(const char* name) {
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Creates missing parent folders, which ofstream does not do. Binary mode keeps the bytes exact,
// and the temporary stream closes at the end of the statement, so the file is complete before
// anything reads it.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Content that differs in one byte, in a file's name or in where a file sits digests apart; the
// same files digest alike wherever the folder is.
TEST(ReplayFiles, TheContentDigestTellsContentApart) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
    };
    // Each later case departs from the base in one respect. The last keeps the total at 9 bytes
    // but splits them 3 and 6 instead of 2 and 7, so the border between files has to count.
    const Case cases[] = {
        {"base", {{"project.json", "{}"}, {"scenes/battle.json", "{\"a\":1}"}}},
        {"a byte", {{"project.json", "{}"}, {"scenes/battle.json", "{\"a\":2}"}}},
        {"a name", {{"project.json", "{}"}, {"scenes/battle2.json", "{\"a\":1}"}}},
        {"a folder", {{"project.json", "{}"}, {"battle.json", "{\"a\":1}"}}},
        {"bytes moved between files", {{"project.json", "{}s"}, {"scenes/battle.json", "\"a\":1}"}}},
    };
    std::set<std::string> digests;
    for (const Case& c : cases) {
        const fs::path root = FreshFolder((std::string("digest-") + c.name).c_str());
        for (auto& [path, text] : c.files) Write(root / path, text);
        const std::string digest = engine::ContentDigest(root);
        EXPECT_EQ(digest.size(), 16u);
        // insert reports false for a digest already in the set, so each case is compared with all
        // those before it.
        EXPECT_TRUE(digests.insert(digest).second) << c.name << " digests as another case";
    }
    // Same files as the base case under another root, so its digest must already be in the set.
    const fs::path copy = FreshFolder("digest-copy");
    for (auto& [path, text] : cases[0].files) Write(copy / path, text);
    EXPECT_TRUE(digests.count(engine::ContentDigest(copy)));
}

TEST(ReplayFiles, AReplayOfOtherContentIsRefusedAndOneOfUnknownContentPlays) {
    const fs::path root = FreshFolder("digest-ours");
    Write(root / "project.json", "{}");
    engine::InputRecording recording;
    recording.content = engine::ContentDigest(root);
    // An empty string means the recording fits.
    EXPECT_EQ(app::ReplayFiles::ContentMismatch(recording, "f.replay", root), "");
    recording.content = "00000000000000ff";
    EXPECT_EQ(app::ReplayFiles::ContentMismatch(recording, "f.replay", root),
              "f.replay:1: recorded on other content (digest 00000000000000ff; this game's is " + engine::ContentDigest(root) +
                  "): it would not play the same, so it is not played");
    EXPECT_FALSE(app::ReplayFitsContent(recording, "f.replay", root));
    recording.content.clear();  // a replay made before replays named their content
    EXPECT_TRUE(app::ReplayFitsContent(recording, "f.replay", root));
}

// A run cut short names the frames it got to and their real time; a whole one says nothing.
TEST(ReplayFiles, AReplayCutShortIsToldWhereItEnds) {
    engine::InputRecording recording;
    recording.frames = 3;
    recording.frameSeconds = 0.5f;
    // The lengths add up to 1.75 s, while 3 frames of 0.5 s would give 1.5 s, so the message below
    // shows that the real lengths are summed.
    recording.frameLengths = {0.25f, 0.5f, 1.0f};
    EXPECT_EQ(app::ReplayFiles::EndsEarly(recording, "f.replay"), "");
    recording.cutShort = true;
    EXPECT_EQ(app::ReplayFiles::EndsEarly(recording, "f.replay"),
              "f.replay: ends early: its run was cut short after 3 frames (1.75 s) with no end record; it plays up to there");
}

TEST(ReplayFiles, NewFightsGetFreshNamesAndOnlyTheNewestAreKept) {
    const fs::path user = FreshFolder("replay-user");
    const app::ReplayFiles files(user);
    std::string error;
    std::vector<fs::path> made;
    // Each file is written before the next name is asked for, and the loop runs fast, so names
    // must differ even when made almost at once.
    for (int i = 0; i < 25; ++i) {
        made.push_back(files.NewPath(error));
        ASSERT_FALSE(made.back().empty()) << error;
        Write(made.back(), "x");
    }
    // Must neither count towards the 20 kept nor be deleted with the old replays.
    Write(files.folder() / "notes.txt", "kept: not a replay");
    EXPECT_EQ(std::set<fs::path>(made.begin(), made.end()).size(), 25u);
    files.KeepNewest(app::ReplayFiles::kKept);
    const std::vector<fs::path> left = files.List();
    ASSERT_EQ(left.size(), 20u);
    // Names sort by when they were made; the first five made are the ones gone.
    EXPECT_EQ(std::set<fs::path>(left.begin(), left.end()), std::set<fs::path>(made.begin() + 5, made.end()));
    EXPECT_TRUE(fs::exists(files.folder() / "notes.txt"));

    // /dev/null is not a directory, so no folder can be made beneath it: the path comes back empty
    // and the reason is in error.
    const app::ReplayFiles blocked("/dev/null/nowhere");
    EXPECT_TRUE(blocked.NewPath(error).empty());
    EXPECT_NE(error.find("cannot make the replays folder"), std::string::npos);
}

}  // namespace
