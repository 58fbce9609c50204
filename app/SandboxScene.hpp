#pragma once
// The sandbox: a small scene that shows what the engine draws (shape sprites, mirroring, the
// colour override), so the art and widgets can be looked at on their own.
#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"

#include <memory>
#include <vector>

namespace app {

/// Builds the sandbox into the world's active scene; its sprites go into `art`, which must
/// outlive the world's drawing.
void BuildSandbox(engine::World& world, std::vector<std::unique_ptr<engine::Sprite>>& art);

}  // namespace app
