/*
 * Draws a label by turning its font size from canvas units into output pixels and passing it to
 * the device with the element's screen rectangle. Without a rectangle, a canvas or any text
 * nothing is drawn.
 */
#include "engine/ui/Text.hpp"

#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace engine {

RIPOSTE_ENUM(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
             {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
             {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
             {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
             {"LowerRight", TextAnchor::LowerRight});
RIPOSTE_REFLECT(Text, t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("bold", &Text::bold);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
}

void Text::Draw(RenderDevice& device, float alpha) {
    RectTransform* rt = rectTransform();
    Canvas* c = rt ? rt->canvas() : nullptr;
    if (!c || text.empty()) return;
    Rect box = rt->ScreenRect();
    float canvasHeight = rt->CanvasRect().size.y, localHeight = rt->rect().size.y;
    // CanvasRect includes the scales of the element and its ancestors and rect does not, so their
    // ratio is the combined vertical scale. A height of 50 that covers 100 canvas units gives 2;
    // font size 32 at a canvas factor of 1.5 then becomes 96 pixels.
    float scale = localHeight > 0 ? canvasHeight / localHeight : 1.0f;  // element scales on the way down
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(fontSize * scale * c->scaleFactor()));
    style.bold = bold;
    style.color = DrawColor(alpha);
    style.alignment = alignment;
    style.wrap = wrap;
    device.DrawText(text, style, box.min.x, box.min.y, box.size.x, box.size.y);
}

}  // namespace engine
