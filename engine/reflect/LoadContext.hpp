#pragma once
// LoadContext: where a value being read from content comes from (file and JSON path), the list
// its errors go to, and how references in it are resolved ("@Path/In/Scene", "asset:path.json").
//
// Every error names the file, the JSON path and what was expected:
//   "scenes/battle.json: /objects/2/components/Data/maxHealth: expected a number, got "lots""
// Loading never stops at the first error: readers report and go on, so a file lists all of them.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class World;
class LoadContext;
namespace reflect {
struct Range;
}

struct LoadError {
    std::string file;     // content path ("scenes/battle.json")
    std::string path;     // JSON pointer inside the file ("/objects/2/name"); empty for the whole file
    std::string message;  // what was expected
    /// "file: /path: message".
    std::string ToString() const;
};

/// Loads shared assets by content path; implemented by the content store (engine/assets).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    struct Ref {
        void* object = nullptr;                    // null when it failed (reported into the context)
        std::type_index type = typeid(void);       // the asset's registered type
    };
    /// The shared asset at content path `path`, loaded on first use.
    virtual Ref LoadAsset(std::string_view path, LoadContext& ctx) = 0;
    /// An object template (never active) built from the template file at `path`, or null.
    virtual GameObject* LoadTemplate(std::string_view path, LoadContext& ctx) = 0;
    /// Whether `path` is a readable content file whose "type" is `type`; reports into `ctx` if not.
    virtual bool HasFile(std::string_view path, std::string_view type, LoadContext& ctx) = 0;
};

/// Finds objects named by "@Path" references; implemented by the scene builder.
class ObjectScope {
public:
    virtual ~ObjectScope() = default;
    /// The object at `path` (no leading '@'), or null.
    virtual GameObject* FindObject(std::string_view path) const = 0;
    /// Where `path` is looked up, for messages ("the scene", "template templates/player.json").
    virtual std::string Describe() const = 0;
};

class LoadContext {
public:
    std::string file;                      // content path of the file being read
    std::vector<LoadError>* errors = nullptr;
    World* world = nullptr;                // for layer and tag names; may be null
    AssetSource* assets = nullptr;         // null: asset references are errors
    const ObjectScope* scope = nullptr;    // null: object references are errors

    /// Reading `file`, starting at the JSON pointer `path` ("" for the whole file).
    LoadContext(std::string file, std::vector<LoadError>& errors, std::string path = {})
        : file(std::move(file)), errors(&errors), path_(std::move(path)) {}

    /// The JSON pointer of the value being read.
    const std::string& path() const { return path_; }
    /// Reports `message` at the current path.
    void Error(std::string_view message);
    /// Reports `message` at the current path extended by `key`.
    void ErrorAt(std::string_view key, std::string_view message);
    size_t ErrorCount() const { return errors->size(); }

    /// Steps into a member or element for the lifetime of the guard.
    class Step {
    public:
        Step(LoadContext& ctx, std::string_view key);
        Step(LoadContext& ctx, size_t index);
        ~Step() { ctx_.path_.resize(size_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        LoadContext& ctx_;
        size_t size_;
    };

    /// Reads member `key` of `object` into `out` when present (absent: `out` keeps its value).
    /// Returns false when it was present but wrong (the error is reported).
    template <class V>
    bool Read(const nlohmann::json& object, std::string_view key, V& out);
    /// As Read, and the value must lie in `range` (engine/reflect/FieldCodec.hpp).
    template <class V>
    bool Read(const nlohmann::json& object, std::string_view key, V& out, const reflect::Range& range);
    /// As Read, but a missing member is an error too.
    template <class V>
    bool Require(const nlohmann::json& object, std::string_view key, V& out);

    /// Resolves "@Path" to an object of the scope (reported when dangling).
    GameObject* ResolveObject(std::string_view reference);

    /// A short rendering of a JSON value for messages (long values are cut).
    static std::string Show(const nlohmann::json& value);

private:
    std::string path_;
};

}  // namespace engine

#include "engine/reflect/FieldCodec.hpp"

namespace engine {

template <class V>
bool ReadValue(const nlohmann::json& j, V& out, LoadContext& ctx);

template <class V>
bool LoadContext::Read(const nlohmann::json& object, std::string_view key, V& out) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end()) return true;
    Step step(*this, key);
    return ReadValue(*it, out, *this);
}

template <class V>
bool LoadContext::Read(const nlohmann::json& object, std::string_view key, V& out, const reflect::Range& range) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end()) return true;
    Step step(*this, key);
    return ReadValue(*it, out, range, *this);
}

template <class V>
bool LoadContext::Require(const nlohmann::json& object, std::string_view key, V& out) {
    if (object.is_object() && object.contains(key)) return Read(object, key, out);
    ErrorAt(key, "expected this member, it is missing");
    return false;
}

}  // namespace engine
