#pragma once
// CameraOffset: a virtual-camera extension that shifts the framed point (a close-up lifts it to
// keep the fighters' heads in view). Only x and y move a side-view camera; z is kept for those
// who set it.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class CameraOffset : public Component {
    RIPOSTE_COMPONENT(CameraOffset)
public:
    /// World units added to the framed point.
    Vec3 offset;
};

}  // namespace engine
