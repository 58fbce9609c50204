/*
 * Registers the colour and the raycast flag with reflection and finds a graphic's rectangle on its
 * own object; tint is not registered.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

RIPOSTE_REFLECT(Graphic, t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine
