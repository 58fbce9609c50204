#include "engine/core/Settings.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <system_error>
#include <unistd.h>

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

// Reads the whole file. Returns false with `missing` set when there is no file.
bool ReadAll(const fs::path& file, std::string& text, bool& missing, std::string& error) {
    missing = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        error = ErrnoText();
        return false;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// Why `doc` is not a settings file of ours, or empty when it is.
std::string CheckDocument(const json& doc) {
    if (!doc.is_object()) return "not a JSON object";
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return "no format version";
    if (*version != Settings::kFormatVersion)
        return "format version " + version->dump() + ", this game reads " + std::to_string(Settings::kFormatVersion);
    std::set<std::string> seen;  // one key holds one kind of value
    for (const char* section : {kInts, kFloats, kStrings}) {
        auto s = doc.find(section);
        if (s == doc.end()) continue;
        if (!s->is_object()) return std::string("\"") + section + "\" is not an object";
        for (auto& [key, value] : s->items()) {
            bool ok = section == kInts     ? value.is_number_integer() && value >= INT_MIN && value <= INT_MAX
                      : section == kFloats ? value.is_number() && std::isfinite(value.get<double>())
                                           : value.is_string();
            if (!ok) return std::string("\"") + section + "\" / \"" + key + "\" holds " + value.dump();
            if (!seen.insert(key).second) return "\"" + key + "\" is stored twice";
        }
    }
    return {};
}

// Copies one checked section of the file into `values`.
template <class Map, class Convert>
void ReadSection(const json& doc, const char* section, Map& values, Convert convert) {
    auto s = doc.find(section);
    if (s == doc.end()) return;
    for (auto& [key, value] : s->items()) values[key] = convert(value);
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
    return true;
}

void Settings::Load() {
    RemoveLeftoverTemps();
    std::string text, error;
    bool missing = false;
    if (!ReadAll(file_, text, missing, error)) {
        if (missing) {
            Log::Warningf("Settings: no stored settings in {}; starting empty", file_.string());
            return;
        }
    } else {
        json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded())
            error = text.empty() ? "empty" : "not valid JSON (truncated or damaged)";
        else
            error = CheckDocument(doc);
        if (error.empty()) {
            ReadSection(doc, kInts, values_, [](const json& v) { return v.get<int>(); });
            ReadSection(doc, kFloats, values_, [](const json& v) { return v.get<float>(); });
            ReadSection(doc, kStrings, values_, [](const json& v) { return v.get<std::string>(); });
            return;
        }
    }
    fs::path aside = KeepAside();
    Log::Warningf("Settings: {} is unreadable ({}); starting empty, {}", file_.string(), error,
                  aside.empty() ? "and the file could not be moved aside" : "the file is kept as " + aside.string());
}

fs::path Settings::KeepAside() const {
    for (int n = 1; n < 1000; ++n) {
        fs::path bad = file_;
        bad += ".bad-" + std::to_string(n);
        // A hard link never replaces an existing file, unlike a rename.
        if (::link(file_.c_str(), bad.c_str()) == 0) {
            ::unlink(file_.c_str());
            return bad;
        }
        if (errno == EEXIST) continue;
        std::error_code ec;
        if (fs::exists(bad, ec)) continue;
        // No hard links on this file system: a rename onto a name checked just now.
        return std::rename(file_.c_str(), bad.c_str()) == 0 ? bad : fs::path();
    }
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
