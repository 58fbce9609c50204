#pragma once
// The player's stored settings: int, float and string values by key (coins, stamina, the last
// sign-in day), kept in one JSON file in the player's data folder so they survive restarts.
//
// Every change is written through: SetInt / SetFloat / SetString / DeleteKey / DeleteAll return
// only after the new file is on the disk. The game treats a Set as the moment a reward is kept,
// so there is no later save step that a crash could skip. A write goes to a temporary file in the
// same folder, is flushed to the disk (fsync), renamed over the old file, and the folder is
// flushed too, so a crash or a power cut at any moment leaves either the old file or the new one,
// never a torn one. A change that touches several keys at once (pay 10 coins, gain 1 stamina)
// goes inside a `Settings::Batch`, which writes once at its end, so a crash keeps both changes or
// neither. A write costs about one fsync (a few milliseconds on a phone): fine for button presses
// and timers, not for values that change every frame.
//
// A missing, empty, truncated or unreadable file loads as empty with one warning; a bad file is
// renamed to "settings.json.bad-<n>" (never overwriting an earlier one; the newest kKeptAside
// are kept, the oldest go first) so nothing is lost for good, and it is never written over: while
// it cannot be moved aside, changes stay in memory. A path that is not a regular file (a folder,
// a FIFO) is refused at once without being read, and loads as empty. A good file with a few
// values that cannot be read (a text among the ints, a key stored in two kinds) keeps every
// other value: those few are left out with one warning, the file as it was goes aside the same
// way, and a clean file with the rest is written at once.
//
// One key holds one kind of value: SetInt on a key that held a string replaces it, and GetString
// on a key that holds an int returns the default. Use it from the game's thread only.
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr std::string_view kFileName = "settings.json";
    /// Damaged files kept aside at most; a larger file than kMaxFileBytes counts as damaged.
    static constexpr size_t kKeptAside = 10;
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    /// The points of a write, in order; `writeStepHook` is called after each (crash tests kill
    /// the process there).
    enum class WriteStep { TempCreated, TempWritten, TempSynced, Renamed, FolderSynced };

    /// The player's data folder (SDL's pref path for "Riposte"); empty when there is none.
    static std::filesystem::path UserFolder();

    /// Loads `folder`/settings.json (the folder is made on the first write).
    explicit Settings(std::filesystem::path folder);
    /// Tries once more to write a change that an earlier write failed to keep.
    ~Settings() { Save(); }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Whether `key` holds a value of any kind.
    bool HasKey(std::string_view key) const;
    /// Whether loading the file left `key` out because its value could not be read (the load's
    /// warning named it), so a reader falling back to a default need not warn again.
    bool DroppedOnLoad(std::string_view key) const { return droppedOnLoad_.count(key) > 0; }

    /// Stores and writes the file. A failed write is logged as an error and kept in memory; the
    /// next write (or Save) tries again.
    void SetInt(std::string_view key, int value);
    /// Warning: NaN and infinities cannot be stored; such a call logs a warning and changes nothing.
    void SetFloat(std::string_view key, float value);
    /// Warning: keys and texts must be valid UTF-8; anything else logs a warning and changes nothing.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes any change a failed write left behind. True when the disk holds every change.
    bool Save();

    /// Groups changes into one write at the end of the outermost batch (several keys that must
    /// change together). Nothing is on the disk until the batch ends.
    class Batch {
    public:
        explicit Batch(Settings& settings) : settings_(settings) { ++settings_.batchDepth_; }
        ~Batch() { if (--settings_.batchDepth_ == 0 && settings_.dirty_) settings_.Save(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Settings& settings_;
    };

    const std::filesystem::path& file() const { return file_; }

    /// Called after each step of every write; null in the game.
    void (*writeStepHook)(WriteStep) = nullptr;

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    /// Renames the bad file aside (dropping the oldest copies past kKeptAside); returns its new
    /// name, or empty when it could not be moved (then damagedInPlace_ tells whether it stands).
    std::filesystem::path KeepAside();
    void RemoveLeftoverTemps() const;
    void Store(std::string_view key, Value value);
    void Changed();
    bool WriteFile(const std::string& text);
    void Step(WriteStep step) const { if (writeStepHook) writeStepHook(step); }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> droppedOnLoad_;
    bool dirty_ = false;           // memory holds changes the disk has not
    bool damagedInPlace_ = false;  // a damaged file still stands at file_ and must not be replaced
    int batchDepth_ = 0;
};

}  // namespace engine
