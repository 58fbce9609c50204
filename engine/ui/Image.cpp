/*
 * Draws an image as a sprite or as a plain coloured rectangle. Draw starts from the element's
 * screen rectangle and the whole sprite, cuts both by the same fraction when the image is filled,
 * and hands what remains to the device.
 */
#include "engine/ui/Image.hpp"

#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

RIPOSTE_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Filled", ImageType::Filled});
RIPOSTE_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical});
RIPOSTE_REFLECT(Image, t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::Draw(RenderDevice& device, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect dst = rt->ScreenRect();  // y down: min is the top-left
    Rect src{{0, 0}, sprite ? Vec2{float(sprite->width), float(sprite->height)} : Vec2{}};
    if (type == ImageType::Filled) {
        // The field is public and bound to content, so a value can get here without passing
        // through SetFillAmount.
        float f = Mathf::Clamp01(fillAmount);
        if (fillMethod == FillMethod::Horizontal) {
            // At f = 0.25 a 200 pixel wide rectangle loses 150 and a 64 pixel wide sprite 48, so
            // 50 pixels show 16: the picture is cropped, not squeezed.
            float cut = dst.size.x * (1 - f), cutSrc = src.size.x * (1 - f);
            if (fillOrigin == 1) {
                dst.min.x += cut;
                src.min.x += cutSrc;
            }
            dst.size.x -= cut;
            src.size.x -= cutSrc;
        } else {
            // Filling from the bottom keeps the bottom part; picture rows run top-down.
            float cut = dst.size.y * (1 - f), cutSrc = src.size.y * (1 - f);
            if (fillOrigin == 0) {
                dst.min.y += cut;
                src.min.y += cutSrc;
            }
            dst.size.y -= cut;
            src.size.y -= cutSrc;
        }
    }
    // An empty fill or a collapsed rectangle ends here, before any device call.
    if (dst.size.x <= 0 || dst.size.y <= 0) return;
    Color c = DrawColor(alpha);
    if (!sprite) {
        device.FillRect(dst.min.x, dst.min.y, dst.size.x, dst.size.y, c);
        return;
    }
    device.DrawSpriteRect(*sprite, SDL_FRect{src.min.x, src.min.y, src.size.x, src.size.y},
                          SDL_FRect{dst.min.x, dst.min.y, dst.size.x, dst.size.y}, c);
}

}  // namespace engine
