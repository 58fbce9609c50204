/*
 * Registers the zoom scale with reflection, marked as positive.
 */
#include "engine/camera/Recomposer.hpp"

#include "engine/reflect/Reflect.hpp"

namespace engine {

RIPOSTE_REFLECT(Recomposer, t) { t.Field("zoomScale", &Recomposer::zoomScale, reflect::Positive()); }

}  // namespace engine
