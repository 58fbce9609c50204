#pragma once
// Camera: the orthographic view of the world. The view is centred on the camera's object and
// shows `orthographicSize` world units above and below the centre; the width follows the
// game's 16:9 picture. The first enabled camera is the main one (the camera rig moves it).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera : public Component {
    RIPOSTE_COMPONENT(Camera)
public:
    float orthographicSize = 5.0f;              // world units from the centre to the top edge
    Color backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};

    /// The main camera of `world`: the first enabled one; null when there is none.
    static Camera* main(World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
