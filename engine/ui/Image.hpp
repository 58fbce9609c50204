#pragma once
// Image: a sprite stretched over the element's rectangle, or a plain rectangle of its colour
// when it has no sprite. A filled image shows only `fillAmount` of itself, cut horizontally or
// vertically from the origin side (health bars, cooldowns).
#include "engine/ui/Graphic.hpp"

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
    RIPOSTE_COMPONENT(Image)
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;        // 0: from the left (bottom), 1: from the right (top)
    float fillAmount = 1.0f;   // 0..1, filled images only

    /// Sets the fill, kept within 0..1.
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

    void Draw(RenderDevice& device, float alpha) override;
};

}  // namespace engine
