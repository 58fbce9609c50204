#pragma once
// Reading content/project.json into the world's ProjectSettings:
//
//   { "type": "Project",
//     "scenes": [ { "name": "Bootstrap", "path": "scenes/bootstrap.json" }, … ],   // build index = position
//     "tags": [ "Player", … ],                       // "Untagged" is always there
//     "layers": [ "Default", "TransparentFX", "Ignore Raycast", "", … ],  // index = layer, up to 32
//     "collisions": { "Ground": [ "Default", "Player" ], … },   // a listed layer touches only these
//     "queriesHitTriggers": true,
//     "inputActions": "input/PlayerInputControl.json" }   // an InputActionDefinition file
//
// Layers not listed under "collisions" touch every layer their partners allow; the matrix must
// be symmetric where both layers are listed.
#include "engine/reflect/LoadContext.hpp"

#include <string_view>
#include <vector>

namespace engine {

class Assets;
class ProjectSettings;

/// Reads the project file at content path `path` into `out`; false (with `out` unchanged) after
/// reporting errors.
bool LoadProjectSettings(Assets& assets, std::string_view path, ProjectSettings& out, std::vector<LoadError>& errors);

}  // namespace engine
