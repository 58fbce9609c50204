/*
 * Registers the offset with reflection under the name "offset".
 */
#include "engine/camera/CameraOffset.hpp"

#include "engine/reflect/Reflect.hpp"

namespace engine {

RIPOSTE_REFLECT(CameraOffset, t) { t.Field("offset", &CameraOffset::offset); }

}  // namespace engine
