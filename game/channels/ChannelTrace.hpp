#pragma once
// The trace record of a channel raise: the channel's path, the operation, who raised it (the
// acting component's object and type, empty when no component is acting, as in a key's
// callback), then the payload:
//
//   {"kind":"channel","channel":"channels/cameraShake.json","operation":"HeavyAttackRaisedEvent",
//    "raiser":"WuKong2","raiserComponent":"WuKong2"}
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"

#include <string_view>

namespace game::channel_trace {

inline std::string_view RaiserObject() {
    const engine::Component* c = engine::Component::Acting();
    return c ? std::string_view(c->gameObject().name) : std::string_view();
}
inline std::string_view RaiserComponent() {
    const engine::Component* c = engine::Component::Acting();
    return c ? c->TypeName() : std::string_view();
}

}  // namespace game::channel_trace

/// Inside a channel's operation: RIPOSTE_TRACE_CHANNEL("RaisedEvent", "amount", amount).
#define RIPOSTE_TRACE_CHANNEL(operation, ...)                                                              \
    RIPOSTE_TRACE("channel", "channel", assetPath, "operation", operation, "raiser",                       \
                  ::game::channel_trace::RaiserObject(), "raiserComponent",                                \
                  ::game::channel_trace::RaiserComponent() __VA_OPT__(, ) __VA_ARGS__)
