/*
 * Registers two operations by name, each of which traces a request and passes its string to
 * whatever runs the world.
 */
#include "game/flow/ReplayLinks.hpp"

#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(ReplayLinks, t) {
    t.Operation("OpenReplays", &ReplayLinks::OpenReplays);
    t.Operation("WatchAgain", &ReplayLinks::WatchAgain);
}

void ReplayLinks::OpenReplays() {
    RIPOSTE_TRACE("runner.request", "request", kReplays);
    // This only asks: no answer is awaited, and nothing in this world is changed here.
    world().AskRunner(kReplays);
}

void ReplayLinks::WatchAgain() {
    RIPOSTE_TRACE("runner.request", "request", kWatchAgain);
    world().AskRunner(kWatchAgain);
}

}  // namespace game
