/*
 * Checks that settings written to a folder come back from a fresh Settings on the same folder,
 * which stands for the next run of the game. The fixture gives each test its own temporary folder
 * and collects logged warnings and errors, since a bad file or a refused value is reported through
 * the log. The later tests damage the file beforehand, or kill a forked writer partway, and then
 * check what loads, what is kept aside and that no half-written state is seen. Write steps are
 * observed through writeStepHook.
 */
#include "engine/core/Settings.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::Log;
using engine::LogLevel;
using engine::Settings;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// Settings opens it. The size comes from the view, so zero bytes are written too.
void WriteRaw(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` in a child process; the child never returns into the test.
pid_t Spawn(const std::function<void()>& body) {
    // fork gives 0 in the child. It leaves through _exit, which skips static destructors and exit
    // handlers, so the copied test runner neither cleans up nor reports a second time.
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

class SettingsTest : public ::testing::Test {
protected:
    fs::path folder;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

    void SetUp() override {
        std::string name = (fs::path(::testing::TempDir()) / "riposte-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
        Log::SetConsole(false);
        Log::SetListener([this](LogLevel level, std::string_view message, const engine::GameObject*) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be removed before the fixture is gone.
        Log::SetListener({});
        Log::SetConsole(true);
        fs::remove_all(folder);
    }

    fs::path file() const { return folder / Settings::kFileName; }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SettingsTest, EveryKindSurvivesARestartWithoutAnExplicitSave) {
    {
        // Leaves its scope before the second Settings opens the folder, so the values below can
        // only have come from the disk.
        Settings s(folder);
        EXPECT_EQ(warnings.size(), 1u) << "the first run has no file yet";
        s.SetInt("Coin", 35);
        s.SetInt("min", INT_MIN);
        s.SetInt("max", INT_MAX);
        s.SetFloat("volume", 0.1f);
        s.SetFloat("tiny", -1.5e-30f);
        s.SetString("beforeTime", "1718000000000");
        s.SetString("签到", "客服邮箱：\"quoted\"\n");
        s.SetString("empty", "");
    }
    warnings.clear();
    Settings s(folder);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.GetInt("Coin"), 35);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetFloat("volume"), 0.1f);  // exactly the same float
    EXPECT_EQ(s.GetFloat("tiny"), -1.5e-30f);
    EXPECT_EQ(s.GetString("beforeTime"), "1718000000000");
    EXPECT_EQ(s.GetString("签到"), "客服邮箱：\"quoted\"\n");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "x"), "");
}

TEST_F(SettingsTest, DefaultsForAbsentKeysAndForKeysOfAnotherKind) {
    Settings s(folder);
    EXPECT_EQ(s.GetInt("TiLi"), 0);
    EXPECT_EQ(s.GetInt("TiLi", 10), 10);
    EXPECT_EQ(s.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(s.GetString("beforeTime", "0"), "0");
    EXPECT_FALSE(s.HasKey("TiLi"));

    s.SetString("Level", "3");
    EXPECT_EQ(s.GetInt("Level", -1), -1) << "a text is not read as a number";
    s.SetInt("Level", 3);  // the key now holds an int only
    EXPECT_EQ(s.GetString("Level", "none"), "none");
    EXPECT_EQ(s.GetFloat("Level", 2.5f), 2.5f);

    s.DeleteKey("Level");
    s.SetInt("Coin", 5);
    EXPECT_FALSE(Settings(folder).HasKey("Level"));
    s.DeleteAll();
    EXPECT_FALSE(Settings(folder).HasKey("Coin"));
}

TEST_F(SettingsTest, ValuesAFileCannotHoldAreRefusedWithAWarning) {
    Settings s(folder);
    s.SetFloat("volume", 0.5f);
    s.SetString("name", "ok");
    warnings.clear();
    s.SetFloat("volume", std::nanf(""));
    s.SetFloat("volume", INFINITY);
    s.SetString("name", "\xff\xfe");
    s.SetInt("\xc3", 1);
    // One warning for each refusal: NaN, infinity, a text that is not valid UTF-8, and a key that
    // ends in the middle of a UTF-8 sequence.
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_EQ(s.GetFloat("volume"), 0.5f);
    EXPECT_EQ(s.GetString("name"), "ok");
    warnings.clear();
    Settings again(folder);
    EXPECT_TRUE(warnings.empty()) << "the file stays readable";
    EXPECT_EQ(again.GetFloat("volume"), 0.5f);
}

int g_writes = 0;
void CountWrite(Settings::WriteStep step) {
    // FolderSynced comes after the rename, so counting it counts writes that went all the way
    // through.
    if (step == Settings::WriteStep::FolderSynced) ++g_writes;
}

TEST_F(SettingsTest, ABatchWritesItsChangesTogetherAtItsEnd) {
    Settings s(folder);
    s.SetInt("Coin", 10);
    s.writeStepHook = CountWrite;
    g_writes = 0;
    {
        Settings::Batch buy(s);
        s.SetInt("Coin", s.GetInt("Coin") - 10);
        {
            Settings::Batch inner(s);
            s.SetInt("TiLi", s.GetInt("TiLi") + 1);
        }
        EXPECT_EQ(g_writes, 0) << "nested batches wait for the outermost";
        EXPECT_EQ(Settings(folder).GetInt("Coin"), 10) << "nothing on the disk inside the batch";
    }
    // Coin went from 10 to 0 and TiLi from 0 to 1, yet both reached the file in one write when the
    // outer batch ended.
    EXPECT_EQ(g_writes, 1);
    Settings after(folder);
    EXPECT_EQ(after.GetInt("Coin"), 0);
    EXPECT_EQ(after.GetInt("TiLi"), 1);

    s.SetInt("TiLi", 1);  // unchanged: no write
    EXPECT_EQ(g_writes, 1);
}

TEST_F(SettingsTest, AFailedWriteIsReportedKeptInMemoryAndRetried) {
    fs::path blocked = folder / "blocked";
    // A plain file at the folder's path makes the folder impossible to create, so the write fails
    // whatever rights the test runs with.
    WriteRaw(blocked, "a file where the folder should be");
    Settings s(blocked);
    s.SetInt("Coin", 7);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.GetInt("Coin"), 7);
    EXPECT_FALSE(s.Save());

    fs::remove(blocked);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(Settings(blocked).GetInt("Coin"), 7);

    fs::path late = folder / "late";
    {
        WriteRaw(late, "blocked again");
        Settings quitting(late);
        quitting.SetInt("Coin", 8);
        // Clearing the way inside the scope leaves the destructor as the only thing that can still
        // write the 8.
        fs::remove(late);
    }  // the game shuts down: one last try
    EXPECT_EQ(Settings(late).GetInt("Coin"), 8);
}

// Crash tests: the writer is a child process that dies by SIGKILL, as a game killed by the phone's
// task manager does; the parent then starts like the next run of the game.

Settings::WriteStep g_killAt;
void KillAtStep(Settings::WriteStep step) {
    // SIGKILL cannot be caught, so no destructor or buffer flush runs after the chosen step.
    if (step == g_killAt) ::raise(SIGKILL);
}

TEST_F(SettingsTest, AKillAtEveryStepOfAWriteLeavesTheOldOrTheNewFile) {
    using Step = Settings::WriteStep;
    for (Step step : {Step::TempCreated, Step::TempWritten, Step::TempSynced, Step::Renamed, Step::FolderSynced}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Puts the old value back, since a pass that was killed after the rename leaves the new
        // one behind.
        Settings(folder).SetString("beforeTime", "old");
        g_killAt = step;
        pid_t pid = Spawn([&] {
            Settings s(folder);
            s.writeStepHook = KillAtStep;
            s.SetString("beforeTime", std::string(2000, 'n'));
        });
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // An ordinary exit would mean that the hook never met this step and the pass proved
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        warnings.clear();
        Settings next(folder);
        EXPECT_TRUE(warnings.empty());
        // The rename is the moment the new file takes over: a kill at TempSynced still loads
        // "old", one at Renamed or FolderSynced loads the 2000 letters. The comparison relies on
        // the steps being declared in the order they happen.
        bool renamed = step >= Step::Renamed;
        EXPECT_EQ(next.GetString("beforeTime"), renamed ? std::string(2000, 'n') : "old");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.json"}) << "the cut-short temporary file is gone";
    }
}

TEST_F(SettingsTest, AWriterKilledAtAnyMomentNeverLeavesATornFile) {
    Settings(folder).SetInt("n", 0);
    for (int k = 0; k < 30; ++k) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // The child sends its starting value and then each value after its batch has been written,
        // so the parent knows what must have survived the kill.
        pid_t pid = Spawn([&] {
            ::close(pipeFds[0]);
            Settings s(folder);
            int start = s.GetInt("n");
            (void)!::write(pipeFds[1], &start, sizeof start);  // ready: the kill clock starts now
            for (int i = start + 1;; ++i) {
                {
                    // One write holds both keys, which lets the parent check that text belongs to
                    // the same i as n.
                    Settings::Batch both(s);
                    s.SetInt("n", i);
                    // The length goes up and down with i: 18000 letters and "6" for 6, then just
                    // "7" for 7. A mix of an old and a new file would show.
                    s.SetString("text", std::string(static_cast<size_t>(i % 7) * 3000, 'x') + std::to_string(i));
                }
                (void)!::write(pipeFds[1], &i, sizeof i);  // i is on the disk
            }
        });
        ::close(pipeFds[1]);
        int acked = -1, i;
        // Waits until the child has loaded its settings, so the delay below is spent on writes and
        // not on starting up; it grows from 0 to 29 * 150 = 4350 microseconds over the rounds.
        ssize_t ready = ::read(pipeFds[0], &acked, sizeof acked);
        ::usleep(static_cast<useconds_t>(k * 150));  // a few writes' time at most
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Checked only after the child has been killed and reaped, since a failed assertion ends
        // the test at once. The loop below then empties the pipe, whose end is reached because
        // both write ends are closed.
        ASSERT_EQ(ready, static_cast<ssize_t>(sizeof acked));
        while (::read(pipeFds[0], &i, sizeof i) == sizeof i) acked = i;
        ::close(pipeFds[0]);

        warnings.clear();
        Settings next(folder);
        ASSERT_TRUE(warnings.empty()) << "after " << k * 150 << " µs: " << warnings.front();
        // The last acknowledged value, or the one being written when the kill came.
        int n = next.GetInt("n");
        // The kill can fall between the write and its message: after a last message of 12 the file
        // may hold 12 or already 13.
        EXPECT_TRUE(n == acked || n == acked + 1) << n << " after " << acked;
        // At 0 there is only the seed value, written without a text.
        if (n > 0) {
            EXPECT_EQ(next.GetString("text"), std::string(static_cast<size_t>(n % 7) * 3000, 'x') + std::to_string(n));
        }
    }
}

struct BadFile {
    const char* what;
    std::string bytes;
    bool present = true;  // false: no file at all
};

TEST_F(SettingsTest, ABadFileLoadsEmptyWithOneWarningAndIsKeptAside) {
    const std::string good = R"({"version": 1, "ints": {"Coin": 5}})";
    const BadFile cases[] = {
        {"missing", "", false},
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage bytes", std::string("\x00\x9f\xffPK\x03\x04", 7)},
        {"not an object", "[1, 2, 3]"},
        {"no version", R"({"ints": {"Coin": 5}})"},
        {"a newer version", R"({"version": 99, "ints": {"Coin": 5}})"},
        {"a section of the wrong kind", R"({"version": 1, "ints": [5]})"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.present) WriteRaw(file(), c.bytes);
        warnings.clear();
        Settings s(folder);
        EXPECT_FALSE(s.HasKey("Coin"));
        EXPECT_EQ(warnings.size(), 1u);
        fs::path aside = file();
        aside += ".bad-1";
        EXPECT_EQ(fs::exists(aside), c.present);
        if (c.present) {
            EXPECT_EQ(ReadFile(aside), c.bytes);
        }
        EXPECT_FALSE(fs::exists(file()));

        s.SetInt("Coin", 1);  // the next write makes a good file and leaves the bad one alone
        if (c.present) {
            EXPECT_EQ(ReadFile(aside), c.bytes);
        }
        EXPECT_EQ(Settings(folder).GetInt("Coin"), 1);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, ValuesThatCannotBeReadAreLeftOutAndTheRestIsKept) {
    // The coins and the stamina of a file whose one other value is damaged are kept, on the disk
    // too; the file as it was goes aside, so the damaged value is not lost for good.
    struct Case {
        const char* what;
        const char* bad;  // the damaged member, beside good ints "Coin" and "Stamina"
    };
    // 4294967296 is 2 to the power of 32, too big for a 32-bit int. In the last case Coin is both
    // an int and a string, and the int 5 is the one kept.
    const Case cases[] = {
        {"text in the ints", R"("ints": {"Coin": 5, "Stamina": 3, "Level": "5"})"},
        {"a fraction in the ints", R"("ints": {"Coin": 5, "Stamina": 3, "Level": 5.5})"},
        {"an int too large", R"("ints": {"Coin": 5, "Stamina": 3, "Level": 4294967296})"},
        {"a number in the strings", R"("ints": {"Coin": 5, "Stamina": 3}, "strings": {"Level": 0})"},
        {"null in the floats", R"("ints": {"Coin": 5, "Stamina": 3}, "floats": {"Level": null})"},
        {"a text in the floats", R"("ints": {"Coin": 5, "Stamina": 3}, "floats": {"Level": "loud"})"},
        {"one key in two kinds", R"("ints": {"Coin": 5, "Stamina": 3}, "strings": {"Coin": "9"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string bytes = std::string(R"({"version": 1, )") + c.bad + "}";
        WriteRaw(file(), bytes);
        warnings.clear();
        {
            Settings s(folder);
            EXPECT_EQ(s.GetInt("Coin"), 5);
            EXPECT_EQ(s.GetInt("Stamina"), 3);
            EXPECT_FALSE(s.HasKey("Level"));
            EXPECT_EQ(warnings.size(), 1u);
        }
        fs::path aside = file();
        aside += ".bad-1";
        EXPECT_EQ(ReadFile(aside), bytes);
        warnings.clear();
        Settings again(folder);  // nothing changed meanwhile: the clean file holds the rest
        EXPECT_EQ(again.GetInt("Coin"), 5);
        EXPECT_EQ(again.GetInt("Stamina"), 3);
        EXPECT_TRUE(warnings.empty());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, AnEarlierBadFileIsNeverOverwritten) {
    WriteRaw(file(), "first");
    { Settings first(folder); }
    WriteRaw(file(), "second");
    { Settings second(folder); }
    EXPECT_EQ(ReadFile(folder / "settings.json.bad-1"), "first");
    EXPECT_EQ(ReadFile(folder / "settings.json.bad-2"), "second");
}

// However many copies earlier runs left aside, a new damaged file is kept too: the oldest copies
// make room for it, the newest kKeptAside stay.
TEST_F(SettingsTest, AsideCopiesRotateTheOldestGoingFirst) {
    for (int n = 1; n <= 999; ++n) WriteRaw(folder / ("settings.json.bad-" + std::to_string(n)), std::to_string(n));
    WriteRaw(file(), "damaged");
    {
        Settings s(folder);
        s.SetInt("Coin", 3);
    }
    EXPECT_EQ(ReadFile(folder / "settings.json.bad-1000"), "damaged");
    std::vector<std::string> expected;
    // The newest kKeptAside names, counted back from 1000: a limit of 3, say, would give 998, 999
    // and 1000.
    for (int n = 1000 - static_cast<int>(Settings::kKeptAside) + 1; n <= 1000; ++n) expected.push_back("settings.json.bad-" + std::to_string(n));
    expected.push_back("settings.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(), expected);
    EXPECT_EQ(Settings(folder).GetInt("Coin"), 3);
}

// A FIFO would block the read until some writer came; it is refused at once and replaced by the
// first write.
TEST_F(SettingsTest, APathThatIsNotARegularFileIsRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    // Loads in a child first, so that a blocked read can be killed instead of hanging the whole
    // test run.
    pid_t child = Spawn([&] {
        Settings s(folder);
        ::_exit(s.HasKey("Coin") ? 3 : 0);
    });
    int status = 0;
    // Polls for up to 100 * 50 ms = 5 s. Once the child has been reaped here, the waitpid below
    // returns -1 and not 0, and status keeps the exit code.
    for (int waited = 0; waited < 100 && ::waitpid(child, &status, WNOHANG) == 0; ++waited) ::usleep(50000);
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "loading settings from a FIFO blocked";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Loaded again in this process, because the child's warnings went into its own copy of the
    // fixture.
    Settings s(folder);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];
    s.SetInt("Coin", 4);
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_EQ(Settings(folder).GetInt("Coin"), 4);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, TheUserFolderIsSdlsPrefPath) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    fs::path user = Settings::UserFolder();
    // Restored before the checks, so that a failure cannot leave later tests with the changed
    // folder.
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(user.lexically_normal(), (folder / "Riposte" / "Riposte" / "").lexically_normal());
    EXPECT_TRUE(fs::is_directory(user));
}

}  // namespace
