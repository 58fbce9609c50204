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

/// Reads the project file at content path `path` into `out`; false after reporting errors. A
/// faulty file leaves `out` unchanged; one that is right but lists a scene file that is missing
/// or not a scene is taken into `out`, and still answers false (the game refuses to start).
bool LoadProjectSettings(Assets& assets, std::string_view path, ProjectSettings& out, std::vector<LoadError>& errors);

}  // namespace engine
