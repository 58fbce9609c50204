#pragma once
// Loads every file of the content folder the way the game would (the project file first, then
// every scene, template and asset) and lists every error once. `riposte --check` prints it.
#include "engine/reflect/LoadContext.hpp"

#include <vector>

namespace engine {

class World;

struct ContentReport {
    size_t files = 0;                 // JSON files looked at
    std::vector<LoadError> errors;    // each distinct error once, in file order
};

/// Checks the content folder of `world`'s Assets; the project file ends up in `world.project`.
ContentReport CheckContent(World& world);

}  // namespace engine
