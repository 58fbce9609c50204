/*
 * Draws a wheel segment and its optional label straight to the render device. The rectangle
 * supplies the pivot point, the canvas the scale and the transform the angle; sprite and label are
 * both placed from these. Without a canvas nothing is drawn.
 */
#include "game/publishing/WheelImage.hpp"

#include "engine/core/Transform.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace game {

RIPOSTE_REFLECT(WheelImage, t) {
    t.Field("color", &WheelImage::color);
    t.Field("raycastTarget", &WheelImage::raycastTarget);
    t.Field("sprite", &WheelImage::sprite);
    t.Field("label", &WheelImage::label);
    t.Field("labelRadius", &WheelImage::labelRadius);
    t.Field("labelSize", &WheelImage::labelSize);
    t.Field("labelColor", &WheelImage::labelColor);
}

void WheelImage::Draw(engine::RenderDevice& device, float alpha) {
    engine::RectTransform* rt = rectTransform();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    const engine::Rect box = rt->ScreenRect();  // y down
    // The pivot's y is measured upwards but the screen's runs down, hence 1 - y: 0.25 in a box 200
    // high with its top at 100 gives 250.
    const engine::Vec2 pivot{box.min.x + rt->pivot.x * box.size.x, box.min.y + (1.0f - rt->pivot.y) * box.size.y};
    const float scale = canvas->scaleFactor();  // output pixels per canvas unit
    const float degrees = transform().rotation();
    if (sprite) {
        // The rectangle's size plays no part here: canvas scale 2 and 100 pixels per unit give
        // 0.02.
        const float s = scale / sprite->pixelsPerUnit;
        device.DrawSprite(*sprite, pivot, {s, s}, degrees, DrawColor(alpha));
    }
    if (!label.empty()) {
        const float a = (degrees + 90.0f) * 3.14159265f / 180.0f;  // the segment's middle, y down on screen
        // Sine is subtracted because y runs down. Rotation 0 makes the angle 90 degrees, so the
        // label sits straight above the pivot; rotation 90 puts it to the left.
        const engine::Vec2 at{pivot.x + std::cos(a) * labelRadius * scale, pivot.y - std::sin(a) * labelRadius * scale};
        engine::TextStyle style;
        style.pixelSize = static_cast<int>(std::lround(labelSize * scale));
        style.bold = true;
        engine::Color c = labelColor;
        c.a *= alpha;
        style.color = c;
        style.alignment = engine::TextAnchor::MiddleCenter;
        style.wrap = false;
        // The box is centred on the label's point: size 40 at scale 1 gives 160 by 60, starting 80
        // left and 30 above.
        const float w = labelSize * 4 * scale, h = labelSize * 1.5f * scale;
        device.DrawText(label, style, at.x - w / 2, at.y - h / 2, w, h);
    }
}

}  // namespace game
