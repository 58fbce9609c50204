#pragma once
// SceneReference: a field naming a scene file by content path ("scenes/battle.json"), checked
// when the content loads: the file must exist and be a scene.
#include "engine/reflect/FieldCodec.hpp"

#include <string>

namespace engine {

struct SceneReference {
    std::string path;  // content path of the scene file; empty: none
    bool operator==(const SceneReference&) const = default;
};

template <>
struct FieldCodec<SceneReference> {
    static bool Read(const nlohmann::json& j, SceneReference& out, LoadContext& ctx);
};

}  // namespace engine
