#pragma once
// WheelImage: a segment of the lucky wheel in the interface: its sprite drawn turned by its
// object's rotation (its own and its parents', so the wheel turns its segments), around the
// pivot of its rectangle, at the canvas's scale; and, if `label` is set, that text upright at
// `labelRadius` canvas units from the pivot along the segment's middle (a segment points up at
// rotation 0). Interface images do not turn; this one exists because a wheel must.
#include "engine/ui/Graphic.hpp"

#include <string>

namespace engine {
class Sprite;
}

namespace game {

class WheelImage : public engine::Graphic {
    RIPOSTE_COMPONENT(WheelImage)
public:
    engine::Sprite* sprite = nullptr;  // pivot at the wheel's centre
    std::string label;
    float labelRadius = 0.0f;  // canvas units
    float labelSize = 40.0f;   // canvas units
    engine::Color labelColor = engine::Color::White();

    void Draw(engine::RenderDevice& device, float alpha) override;
};

}  // namespace game
