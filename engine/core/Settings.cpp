#include "engine/core/Settings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The file's sections, one per kind of value.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

std::string TempPrefix() { return std::string(Settings::kFileName) + ".tmp-"; }

bool IsUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string ErrnoText() { return std::strerror(errno); }

// Why `doc` is not a settings file of ours, or empty when it is. Only the file's frame counts
// here; a value that cannot be read is the value's own fault (see ReadSection).
std::string CheckDocument(const json& doc) {
    if (!doc.is_object()) return "not a JSON object";
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return "no format version";
    if (*version != Settings::kFormatVersion)
        return "format version " + version->dump() + ", this game reads " + std::to_string(Settings::kFormatVersion);
    for (const char* section : {kInts, kFloats, kStrings}) {
        auto s = doc.find(section);
        if (s != doc.end() && !s->is_object()) return std::string("\"") + section + "\" is not an object";
    }
    return {};
}

// Whether `value` is one of the kind its section holds.
bool Readable(const char* section, const json& value) {
    if (section == kInts) return value.is_number_integer() && value >= INT_MIN && value <= INT_MAX;
    if (section == kFloats) return value.is_number() && std::isfinite(value.get<double>());
    return value.is_string();
}

// Copies the readable values of one section of the file into `values`. A value of the wrong
// kind, or a key already read from another section (one key holds one kind of value), is left
// out, named in `dropped` and its key added to `droppedKeys`.
template <class Map, class Keys, class Convert>
void ReadSection(const json& doc, const char* section, Map& values, std::vector<std::string>& dropped, Keys& droppedKeys,
                 Convert convert) {
    auto s = doc.find(section);
    if (s == doc.end()) return;
    for (auto& [key, value] : s->items()) {
        if (!Readable(section, value)) {
            dropped.push_back(std::string("\"") + section + "\" / \"" + key + "\" holds " + value.dump());
            droppedKeys.insert(key);
        } else if (!values.emplace(key, convert(value)).second) {
            dropped.push_back("\"" + key + "\" is stored twice");
            droppedKeys.insert(key);
        }
    }
}

}  // namespace

fs::path Settings::UserFolder() {
    char* path = SDL_GetPrefPath("Riposte", "Riposte");
    if (!path) return {};
    fs::path folder(path);
    SDL_free(path);
    return folder;
}

Settings::Settings(fs::path folder) : folder_(std::move(folder)), file_(folder_ / kFileName) { Load(); }

int Settings::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                   : std::string(defaultValue);
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::SetInt(std::string_view key, int value) { Store(key, value); }

void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warningf("Settings: \"{}\" not stored: {} is not a finite number", key, value);
        return;
    }
    Store(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(value)) {
        Log::Warningf("Settings: \"{}\" not stored: the text is not valid UTF-8", key);
        return;
    }
    Store(key, std::string(value));
}

void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void Settings::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

void Settings::Store(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        Log::Warning("Settings: a key that is not valid UTF-8 was not stored");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else if (it->second == value)
        return;  // nothing to write
    else
        it->second = std::move(value);
    Changed();
}

void Settings::Changed() {
    dirty_ = true;
    if (batchDepth_ == 0) Save();
}

bool Settings::Save() {
    if (!dirty_) return true;
    // A damaged file that could not be moved aside when it was loaded is never written over.
    if (damagedInPlace_) KeepAside();
    if (damagedInPlace_) {
        Log::Errorf("Settings: the damaged {} could not be moved aside; the change is kept in memory", file_.string());
        return false;
    }
    json doc = {{"version", kFormatVersion}};
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) doc[kInts][key] = *i;
        else if (auto* f = std::get_if<float>(&value)) doc[kFloats][key] = *f;
        else doc[kStrings][key] = std::get<std::string>(value);
    }
    if (!WriteFile(doc.dump(2) + "\n")) return false;
    dirty_ = false;
    return true;
}

bool Settings::WriteFile(const std::string& text) {
    auto fail = [&](const char* what, int fd, const std::string& temp) {
        std::string reason = ErrnoText();
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        Log::Errorf("Settings: could not {} for {}: {}; the change is kept in memory", what, file_.string(), reason);
        return false;
    };
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        errno = ec.value();
        return fail("make the folder", -1, {});
    }
    // A unique name, so two writers never share a temporary file.
    std::string temp = (folder_ / (TempPrefix() + "XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("create a temporary file", -1, {});
    Step(WriteStep::TempCreated);
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("write a temporary file", fd, temp);
        done += static_cast<size_t>(n);
    }
    Step(WriteStep::TempWritten);
    if (::fsync(fd) != 0) return fail("flush a temporary file", fd, temp);
    Step(WriteStep::TempSynced);
    if (::close(fd) != 0) return fail("close a temporary file", -1, temp);
    if (std::rename(temp.c_str(), file_.c_str()) != 0) return fail("replace the file", -1, temp);
    Step(WriteStep::Renamed);
    // The rename lives in the folder: flush it too, or a power cut may bring back the old file.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return fail("open the folder", -1, {});
    bool synced = ::fsync(dir) == 0 || errno == EINVAL;  // some file systems cannot flush folders
    if (!synced) return fail("flush the folder", dir, {});
    ::close(dir);
    Step(WriteStep::FolderSynced);
#ifdef __EMSCRIPTEN__
    // In a browser page the folder is in memory, backed by IndexedDB (the page's pre.js): the
    // new file reaches the database a moment later, without blocking the frame.
    EM_ASM(if (Module.persistUserFiles) Module.persistUserFiles(););
#endif
    return true;
}

void Settings::Load() {
    RemoveLeftoverTemps();
    RegularFile file = RegularFile::Read(file_, kMaxFileBytes);
    std::string error = file.error;
    switch (file.status) {
        case RegularFile::Status::Missing:
            Log::Warningf("Settings: no stored settings in {}; starting empty", file_.string());
            return;
        case RegularFile::Status::NotRegular:
            // A folder or a FIFO holds no settings of ours to keep aside.
            Log::Warningf("Settings: {} is {}; starting empty", file_.string(), error);
            return;
        case RegularFile::Status::Read: {
            json doc = json::parse(file.text, nullptr, /*allow_exceptions=*/false);
            if (doc.is_discarded())
                error = file.text.empty() ? "empty" : "not valid JSON (truncated or damaged)";
            else
                error = CheckDocument(doc);
            if (!error.empty()) break;
            std::vector<std::string> dropped;
            ReadSection(doc, kInts, values_, dropped, droppedOnLoad_, [](const json& v) { return Value(v.get<int>()); });
            ReadSection(doc, kFloats, values_, dropped, droppedOnLoad_, [](const json& v) { return Value(v.get<float>()); });
            ReadSection(doc, kStrings, values_, dropped, droppedOnLoad_, [](const json& v) { return Value(v.get<std::string>()); });
            if (dropped.empty()) return;
            // The other values stay. The file as it was is kept aside, so the dropped values are
            // not lost for good, and a clean file with the rest is written at once, so the next
            // start finds them even if nothing changes meanwhile.
            std::string list;
            for (const std::string& d : dropped) {
                if (!list.empty()) list += "; ";
                list += d;
            }
            fs::path aside = KeepAside();
            Log::Warningf("Settings: {} has values that cannot be read ({}); they are left out, the rest is kept{}",
                          file_.string(), list, aside.empty() ? "" : ", the file as it was is kept as " + aside.string());
            dirty_ = true;
            Save();
            return;
        }
        case RegularFile::Status::TooLarge:
        case RegularFile::Status::Failed: break;
    }
    fs::path aside = KeepAside();
    Log::Warningf("Settings: {} is unreadable ({}); starting empty, {}", file_.string(), error,
                  aside.empty() ? "and the file could not be moved aside: changes stay in memory until it can be"
                                : "the file is kept as " + aside.string());
}

fs::path Settings::KeepAside() {
    // The copies aside are numbered in the order they were made; past kKeptAside the oldest go.
    const std::string prefix = std::string(kFileName) + ".bad-";
    std::vector<std::pair<unsigned long long, fs::path>> copies;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        unsigned long long n = 0;
        const char* end = name.data() + name.size();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::from_chars(name.data() + prefix.size(), end, n).ptr == end)
            copies.emplace_back(n, it->path());
    }
    std::sort(copies.begin(), copies.end());
    auto kept = [&](const fs::path& bad) {
        damagedInPlace_ = false;
        for (size_t i = 0; i + kKeptAside <= copies.size(); ++i) fs::remove(copies[i].second, ec);
        return bad;
    };
    const unsigned long long first = copies.empty() ? 1 : copies.back().first + 1;
    for (unsigned long long n = first; n < first + 1000; ++n) {
        fs::path bad = file_;
        bad += ".bad-" + std::to_string(n);
        // A hard link never replaces an existing file, unlike a rename.
        if (::link(file_.c_str(), bad.c_str()) == 0) {
            ::unlink(file_.c_str());
            return kept(bad);
        }
        if (errno == EEXIST) continue;  // made meanwhile: the next number
        if (fs::exists(bad, ec)) continue;
        // No hard links on this file system: a rename onto a name checked just now.
        if (std::rename(file_.c_str(), bad.c_str()) != 0) break;
        return kept(bad);
    }
    damagedInPlace_ = fs::exists(fs::symlink_status(file_, ec));
    return {};
}

void Settings::RemoveLeftoverTemps() const {
    // Temporary files of writes that a crash cut short: the write never finished, so the old
    // file stands and these hold nothing the player was promised.
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().starts_with(TempPrefix())) fs::remove(it->path(), ec);
}

}  // namespace engine
