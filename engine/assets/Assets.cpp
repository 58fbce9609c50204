/*
 * Turns content paths into parsed JSON, assets and object templates, doing the work once per path
 * and answering later requests from three maps. ReadJson is the base: it checks the file, parses
 * it through ParseContentJson and keeps either the document or its faults. LoadAsset hands that
 * document to the registered asset type, while LoadTemplate leaves the building to SceneBuilder.
 * SetNumber edits the cached document in place, so it has to run before something is made from it.
 * Failures are cached as well and reported again to each later requester.
 */
#include "engine/assets/Assets.hpp"

#include "engine/assets/SceneBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace engine {

Assets::Assets(World& world) : Subsystem(world), root_(RIPOSTE_SOURCE_CONTENT) {}

// Defined here rather than in the header because the template map owns its GameObjects through
// unique_ptr, and destroying them needs the complete type.
Assets::~Assets() = default;

namespace {

// Limits on what a content file may be: far above anything the game ships, low enough that a
// broken or hostile file fails with a message instead of exhausting memory or the stack.
constexpr std::uintmax_t kMaxContentFileBytes = 16u << 20;
constexpr size_t kMaxJsonDepth = 128;

// Follows the parser through the document, so that a fault can be named by its JSON pointer, and
// refuses a key given twice in one object (the parser would silently keep the last) and nesting
// deeper than kMaxJsonDepth (the readers walk documents recursively).
class JsonWatch {
public:
    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // The size is taken before the new frame is pushed, so 128 open containers pass
                // and opening the 129th fails, with the path of that container.
                if (frames_.size() >= kMaxJsonDepth) Fail(fmt::format("nested deeper than {} levels", kMaxJsonDepth));
                frames_.push_back(Frame{event == Event::array_start, 0, {}, {}});
                break;
            case Event::key: {
                Frame& f = frames_.back();
                f.key = parsed.get<std::string>();
                if (std::find(f.keys.begin(), f.keys.end(), f.key) != f.keys.end())
                    Fail(fmt::format("the key \"{}\" is given twice in one object", f.key));
                else
                    f.keys.push_back(f.key);
                break;
            }
            case Event::object_end:
            case Event::array_end:
                // The finished container is popped first, so that Done counts it as one element of
                // the array around it.
                frames_.pop_back();
                Done();
                break;
            case Event::value: Done(); break;
        }
        // Once something is wrong the rest is parsed but not kept.
        return error_.empty();
    }

    const std::string& error() const { return error_; }
    const std::string& errorPath() const { return errorPath_; }
    /// The JSON pointer of the value being read now (for a fault the parser throws).
    std::string Where() const {
        std::string s;
        // For a fault after {"a": [1, {"b": the frames hold the key a, a count of 1 and the key b,
        // which gives "/a/1/b".
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            // An object that was just opened has no member to name and adds no step. Testing
            // `keys` too keeps the step of a member whose name is the empty string.
            if (!f.array && f.key.empty() && f.keys.empty()) continue;
            s += '/';
            s += f.array ? std::to_string(f.count) : Escape(f.key);
        }
        return s;
    }

private:
    struct Frame {
        bool array;
        size_t count;                   // elements finished (arrays)
        std::string key;                // the member being read (objects)
        std::vector<std::string> keys;  // members seen so far (objects)
    };
    // JSON pointer escaping: a member "a/b~c" is written "a~1b~0c". SetNumber undoes it step by
    // step.
    static std::string Escape(const std::string& key) {
        std::string out;
        for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return out;
    }
    void Done() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }
    // Only the first fault is kept. Its path has to be fixed at this moment, because the frames
    // move on with the parser.
    void Fail(std::string message) {
        if (!error_.empty()) return;
        error_ = std::move(message);
        errorPath_ = Where();
    }

    std::vector<Frame> frames_;
    std::string error_, errorPath_;
};

}  // namespace

// `out` is left untouched on failure. The parser throws on bad syntax, while the watch's faults
// are picked up once parsing has ended, so a syntax error further down is reported in place of a
// duplicate key noted earlier.
bool ParseContentJson(const std::string& text, nlohmann::json& out, std::string& errorPath, std::string& error) {
    JsonWatch watch;
    try {
        // The parser stores its callback by value; std::ref makes it work on this `watch`, whose
        // error and frames are needed afterwards.
        nlohmann::json parsed = nlohmann::json::parse(text, std::ref(watch), true, /*ignore_comments=*/true);
        if (!watch.error().empty()) {
            errorPath = watch.errorPath();
            error = watch.error();
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Bad syntax, or a number beyond the range of a double ("1e400").
        errorPath = watch.Where();
        error = fmt::format("not valid JSON: {}", e.what());
        return false;
    }
}

std::string PrintablePath(std::string_view path) {
    std::string out;
    for (char c : path) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

// The returned pointer stays valid while other files are read, since std::map does not move its
// elements and documents are not erased. The path alone is the key: changing the content root does
// not affect a document that is already cached.
const nlohmann::json* Assets::ReadJson(std::string_view path, std::vector<LoadError>& errors) {
    auto it = documents_.find(path);
    if (it == documents_.end()) {
        Document doc;
        auto fail = [&](std::string message, std::string at = {}) {
            doc.errors.push_back({PrintablePath(path), std::move(at), std::move(message)});
        };
        const std::filesystem::path full = root_ / std::filesystem::path(path);
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(full, ec);
        // Judged before the status, because system calls end a path at the NUL and the status
        // could belong to a different file.
        if (path.find('\0') != std::string_view::npos) {
            fail("a content path cannot hold a NUL character");
        } else if (!std::filesystem::exists(status)) {
            fail(fmt::format("no such content file (looked in {})", root_.string()));
        } else if (!std::filesystem::is_regular_file(status)) {
            fail("not a regular file");
        } else if (const std::uintmax_t size = std::filesystem::file_size(full, ec); ec || size > kMaxContentFileBytes) {
            fail(ec ? "cannot be read: " + ec.message()
                    : fmt::format("larger than {} MiB, too large for a content file", kMaxContentFileBytes >> 20));
        } else {
            std::ifstream in(full, std::ios::binary);
            std::stringstream text;
            // An empty file sets the fail bit of `text`, not of `in`, so it passes the next test
            // and is reported by the parser as invalid JSON.
            if (in) text << in.rdbuf();
            if (!in || in.bad()) {
                fail(fmt::format("cannot be read: {}", std::strerror(errno)));
            } else {
                std::string at, error;
                if (!ParseContentJson(text.str(), doc.json, at, error)) fail(error, at);
            }
        }
        it = documents_.emplace(std::string(path), std::move(doc)).first;
    }
    if (!it->second.errors.empty()) {
        errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
        return nullptr;
    }
    return &it->second.json;
}

// Cuts after the first ".json": "templates/boss.json/components/Data/maxHealth" has its match at
// 14, so the first 19 characters are the file and the pointer starts with the slash. `out.value`
// is left for the caller to set.
bool ContentNumber::Parse(std::string_view field, ContentNumber& out, std::string& why) {
    const size_t json = field.find(".json/");
    if (json == std::string_view::npos || json == 0) {
        why = fmt::format("expected a content file and a path in it (templates/boss.json/components/Data/maxHealth), got \"{}\"", field);
        return false;
    }
    out.file = std::string(field.substr(0, json + 5));
    out.pointer = std::string(field.substr(json + 5));
    return true;
}

// Walks the whole pointer before writing, so a pointer that does not resolve leaves the document
// as it was.
bool Assets::SetNumber(const ContentNumber& number, std::vector<LoadError>& errors) {
    if (!ReadJson(number.file, errors)) return false;
    // The entry must exist, since ReadJson has just succeeded; it is looked up again because
    // ReadJson only hands out a const document.
    nlohmann::json* at = &documents_.find(number.file)->second.json;
    auto fail = [&](std::string message, std::string_view where) {
        errors.push_back({number.file, std::string(where), std::move(message)});
        return false;
    };
    // Each step after a "/": a member, a list index, or the name of a list's element.
    const std::string& pointer = number.pointer;
    // Starts behind the leading slash. For "/children/SlashBox" the first step spans 1 to 9 and
    // the next begins at 10. With `<=`, a trailing slash still counts as a last, empty step.
    for (size_t begin = 1; begin <= pointer.size();) {
        size_t end = pointer.find('/', begin);
        if (end == std::string::npos) end = pointer.size();
        std::string step;  // "~1" stands for "/", "~0" for "~"
        for (size_t i = begin; i < end; ++i) {
            const bool escape = pointer[i] == '~' && i + 1 < end && (pointer[i + 1] == '0' || pointer[i + 1] == '1');
            // Advancing `i` past the digit keeps the result from being decoded twice: "~01"
            // becomes "~1", not "/".
            step.push_back(escape ? (pointer[++i] == '1' ? '/' : '~') : pointer[i]);
        }
        const std::string_view where = std::string_view(pointer).substr(0, end);
        if (at->is_object()) {
            auto member = at->find(step);
            if (member == at->end()) return fail(fmt::format("no member \"{}\" here", step), where);
            at = &*member;
        } else if (at->is_array()) {
            // A step made only of digits is a position and is not tried as a name, so an element
            // named "12" can only be reached by its index.
            const bool index = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
            nlohmann::json* found = nullptr;
            // At most nine digits are converted, which fits an unsigned long everywhere; a longer
            // index is reported as a missing element.
            if (index && step.size() < 10 && std::stoul(step) < at->size()) found = &(*at)[std::stoul(step)];
            // The loop does not stop at a match, so of two elements with the same name the later
            // one is taken.
            for (auto& element : *at)
                if (!index && element.is_object() && element.value("name", std::string()) == step) found = &element;
            if (!found)
                return fail(index ? fmt::format("no element {} in this list", step) : fmt::format("no element named \"{}\" in this list", step),
                            where);
            at = found;
        } else {
            return fail("a number or text has no members", where);
        }
        begin = end + 1;
    }
    if (!at->is_number()) return fail("expected a number here to set, found " + std::string(at->type_name()), pointer);
    // Keeps an integer field an integer, as a reader may tell the two kinds apart: 300 over 250 is
    // stored as 300, while 312.5 turns the field into a double. Below 1e15 a double holds whole
    // numbers exactly, so the cast loses nothing.
    if (at->is_number_integer() && number.value == std::floor(number.value) && std::fabs(number.value) < 1e15)
        *at = static_cast<long long>(number.value);
    else
        *at = number.value;
    return true;
}

// The object handed back belongs to the cache entry, so callers must not delete it.
AssetSource::Ref Assets::LoadAsset(std::string_view path, LoadContext& ctx) {
    auto it = assets_.find(path);
    if (it == assets_.end()) {
        // The entry goes in before loading starts, so that a nested request for the same path
        // finds it. `e` stays valid even if loading adds further assets, because std::map keeps
        // references to its elements.
        it = assets_.emplace(std::string(path), Entry{}).first;
        Entry& e = it->second;
        e.loading = true;
        // Faults are collected in the entry under the asset's own path, not under the requester's,
        // so they can be repeated to whoever asks next.
        LoadContext own(std::string(path), e.errors);
        own.world = &world();
        own.assets = this;
        if (const nlohmann::json* json = ReadJson(path, e.errors)) {
            std::string typeName;
            const AssetType* type = nullptr;
            if (!json->is_object() || !json->contains("type")) {
                own.Error("expected an asset: an object with a \"type\"");
            } else if (own.Require(*json, "type", typeName) && !(type = AssetTypes::Instance().Find(typeName))) {
                own.ErrorAt("type", fmt::format("expected a registered asset type, \"{}\" is none", typeName));
            }
            if (type) {
                std::shared_ptr<void> made = type->load(*json, own);
                // An object that was made but came with errors is dropped: an asset is either free
                // of reported faults or absent.
                if (made && e.errors.empty()) {
                    e.object = std::move(made);
                    e.type = type->type;
                } else if (e.errors.empty()) {
                    own.Error("the " + type->name + " could not be made");
                }
            }
        }
        e.loading = false;
    }
    Entry& e = it->second;
    // Still loading means that this call came from inside the load of the same path, directly or
    // through other assets.
    if (e.loading) {
        ctx.Error(fmt::format("asset:{} refers back to itself", path));
        return {};
    }
    if (!e.object) {
        // The requester gets the asset's own faults first, then a note in its own context that
        // shows where the asset was asked for.
        ctx.errors->insert(ctx.errors->end(), e.errors.begin(), e.errors.end());
        ctx.Error(fmt::format("asset:{} did not load", path));
        return {};
    }
    return {e.object.get(), e.type};
}

// Follows the same steps as LoadAsset, including the loading mark against cycles, but success is
// judged by `root` alone.
GameObject* Assets::LoadTemplate(std::string_view path, LoadContext& ctx) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        it = templates_.emplace(std::string(path), Template{}).first;
        Template& t = it->second;
        t.loading = true;
        SceneBuilder builder(world(), *this, t.errors);
        t.root = builder.BuildTemplate(path);
        t.loading = false;
    }
    Template& t = it->second;
    if (t.loading) {
        ctx.Error(fmt::format("asset:{} refers back to itself", path));
        return nullptr;
    }
    if (!t.root) {
        ctx.errors->insert(ctx.errors->end(), t.errors.begin(), t.errors.end());
        ctx.Error(fmt::format("asset:{} did not load", path));
        return nullptr;
    }
    return t.root.get();
}

// Looks only at the "type" member and builds nothing, so a reference can be checked without
// loading its target.
bool Assets::HasFile(std::string_view path, std::string_view type, LoadContext& ctx) {
    std::vector<LoadError> errors;
    const nlohmann::json* json = ReadJson(path, errors);
    // `contains` has to come first, because operator[] on a const object must not be given a
    // missing key. A "type" that is not a string compares unequal.
    bool ok = json && json->is_object() && json->contains("type") && (*json)["type"] == type;
    // The faults of the file are gathered apart, and only the first goes into the message, so the
    // requester gets one error at its own place.
    if (!ok) ctx.Error(fmt::format("expected a {} file, {}", type, errors.empty() ? fmt::format("{} is not one", path) : errors.front().ToString()));
    return ok;
}

void Assets::LogErrors(const std::vector<LoadError>& errors) {
    for (auto& e : errors) Log::Error(e.ToString());
}

}  // namespace engine
