#pragma once
// Recomposer: a virtual-camera extension whose zoom scale multiplies the lens size (below 1
// zooms in, above 1 out).
#include "engine/core/Component.hpp"

namespace engine {

class Recomposer : public Component {
    RIPOSTE_COMPONENT(Recomposer)
public:
    /// Multiplies the virtual camera's orthographic size; 1 leaves it unchanged.
    float zoomScale = 1.0f;
};

}  // namespace engine
