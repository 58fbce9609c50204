#pragma once
// Assets: the content store of a world. Reads content files by path from the content folder
// (JSON with comments), and keeps every asset and object template it loads for the whole run,
// so every scene that names "asset:channels/health.json" gets the same channel.
#include "engine/assets/Asset.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// A number of a content file, set in a world before anything reads the file: how a balance
/// sweep tries other values of one field. Written "FILE.json/POINTER", the pointer a JSON pointer
/// into the file whose steps may also name an element of a list by its "name":
/// "templates/boss.json/components/Data/maxHealth", "templates/boss.json/children/SlashBox/components/Attack/Damage".
struct ContentNumber {
    std::string file;     // content path
    std::string pointer;  // JSON pointer, as written
    double value = 0.0;

    /// Splits `field` into file and pointer; false with `why` when it names no JSON file.
    static bool Parse(std::string_view field, ContentNumber& out, std::string& why);
    /// "FILE.json/POINTER".
    std::string ToString() const { return file + pointer; }
};

/// Parses the text of a content file (comments allowed). False for bad syntax, a number beyond
/// the range of a double, nesting deeper than 128 levels or a key given twice in one object, with
/// the JSON pointer where it happened (`errorPath`) and what went wrong.
bool ParseContentJson(const std::string& text, nlohmann::json& out, std::string& errorPath, std::string& error);

/// A content path as messages show it: a NUL character (refused in paths) written as "\0".
std::string PrintablePath(std::string_view path);

class Assets final : public Subsystem, public AssetSource {
public:
    explicit Assets(World& world);
    ~Assets() override;

    /// The content folder; paths are relative to it. Defaults to the source tree's content.
    void SetContentRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& contentRoot() const { return root_; }

    /// The parsed file at `path` (ParseContentJson), cached; null after reporting into `errors`: a
    /// missing file, one that is not a regular file or cannot be read, one above 16 MiB, bad JSON.
    const nlohmann::json* ReadJson(std::string_view path, std::vector<LoadError>& errors);
    /// Sets `number` in the file it names for this world (the file on disk is left alone); the
    /// pointer must reach a number that is there. False after reporting into `errors`. Call it
    /// before the file is first loaded: what was made from the file before keeps the old value.
    bool SetNumber(const ContentNumber& number, std::vector<LoadError>& errors);

    /// The asset of type T at `path`, loaded on first use; null after reporting into `errors`.
    template <class T>
    T* Load(std::string_view path, std::vector<LoadError>& errors) {
        LoadContext ctx(std::string(path), errors);
        ctx.world = &world();
        ctx.assets = this;
        Ref ref = LoadAsset(path, ctx);
        if (!ref.object) return nullptr;
        if (ref.type != typeid(T)) {
            ctx.Error("expected an asset of type " + reflect::TypeLabel(typeid(T)) + ", it is a " + reflect::TypeLabel(ref.type));
            return nullptr;
        }
        return static_cast<T*>(ref.object);
    }
    /// As above; errors go to the log.
    template <class T>
    T* Load(std::string_view path) {
        std::vector<LoadError> errors;
        T* t = Load<T>(path, errors);
        LogErrors(errors);
        return t;
    }

    Ref LoadAsset(std::string_view path, LoadContext& ctx) override;
    /// The object template of the template file at `path`, built on first use and kept for the
    /// run (copy it into a scene with World::Instantiate).
    GameObject* LoadTemplate(std::string_view path, LoadContext& ctx) override;
    bool HasFile(std::string_view path, std::string_view type, LoadContext& ctx) override;

    /// Writes each error as one log line.
    static void LogErrors(const std::vector<LoadError>& errors);

private:
    struct Entry {
        std::shared_ptr<void> object;      // null when it failed
        std::type_index type = typeid(void);
        std::vector<LoadError> errors;     // why it failed, handed to every later requester
        bool loading = false;              // guards against a file that refers to itself
    };
    struct Document {
        nlohmann::json json;
        std::vector<LoadError> errors;
    };

    std::filesystem::path root_;
    std::map<std::string, Entry, std::less<>> assets_;
    std::map<std::string, Document, std::less<>> documents_;
    struct Template {
        std::unique_ptr<GameObject> root;  // null when it failed
        std::vector<LoadError> errors;
        bool loading = false;
    };
    std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
