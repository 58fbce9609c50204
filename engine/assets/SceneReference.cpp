/*
 * Reads a scene reference from JSON: null clears it, a string may carry an "asset:" prefix, which
 * is dropped, and `out` keeps its old value when reading fails.
 */
#include "engine/assets/SceneReference.hpp"

namespace engine {

bool FieldCodec<SceneReference>::Read(const nlohmann::json& j, SceneReference& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.path.clear();
        return true;
    }
    std::string path;
    if (!ReadValue(j, path, ctx)) return false;
    if (path.starts_with("asset:")) path = path.substr(6);
    if (!ctx.assets) {
        ctx.Error("scenes cannot be named here");
        return false;
    }
    if (!ctx.assets->HasFile(path, "Scene", ctx)) return false;
    out.path = std::move(path);
    return true;
}

}  // namespace engine
