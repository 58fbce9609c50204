#pragma once
// Graphic: the drawn part of an interface element (an image or a text) in its object's
// RectTransform. Graphics draw in hierarchy order, parents before children, and the topmost one
// under a pointer takes it when it is a raycast target.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class RenderDevice;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // takes pointer input
    /// What selectables multiply the colour by to show their state (normal, hover, pressed …).
    Color tint = Color::White();

    /// The element's rectangle (on the same object); null when it has none.
    RectTransform* rectTransform() const;

    /// Draws the graphic with its colour times the tint, its alpha times `alpha` (canvas groups).
    virtual void Draw(RenderDevice& device, float alpha) = 0;

protected:
    Color DrawColor(float alpha) const {
        Color c = color * tint;
        c.a *= alpha;
        return c;
    }
};

}  // namespace engine
