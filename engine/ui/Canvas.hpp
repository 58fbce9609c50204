#pragma once
// Canvas: the root of a screen-space interface. Layouts are made for a reference resolution
// (1920×1080) and scaled to the picture by the scale factor, so a button 200 reference pixels
// wide is 200 × scaleFactor output pixels wide. The canvas covers the game's letterboxed 16:9
// picture; canvas units have their origin at its bottom-left corner, y up.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/RenderDevice.hpp"

namespace engine {

class Canvas : public Component {
    RIPOSTE_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height, between blends them
    int sortingOrder = 0;             // higher canvases draw over lower ones
    /// A pop-up's canvas: while it is enabled, keys and pads walk to and press only what is on it
    /// (the highest such canvas), not the screen behind it (EventSystem).
    bool modal = false;

    /// The factor for a `screen`-sized picture (output pixels per reference pixel).
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);

    /// The output pixels the canvas covers: the letterboxed picture of the attached render
    /// device, or of a default 1280×720 window when there is none (headless runs).
    PixelRect screenRect() const;
    float scaleFactor() const;
    /// Size in canvas units (the screen size over the scale factor).
    Vec2 size() const;

    /// Canvas point → output pixel, and back.
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The picture and its scale factor; the factor is worked out again only when the picture or
    // the settings it comes from change (layouts ask for it many times a frame).
    struct Metrics {
        PixelRect screen;
        float scale;
    };
    Metrics metrics() const;
    mutable PixelRect scaledScreen_{};
    mutable Vec2 scaledReference_{};
    mutable float scaledMatch_ = -1.0f;  // no factor worked out yet
    mutable float scale_ = 1.0f;
};

}  // namespace engine
