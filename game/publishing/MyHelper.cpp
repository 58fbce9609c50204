/*
 * Looks up panel parts by name and switches the log off for ordinary runs.
 */
#include "game/publishing/MyHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"

namespace game {

engine::GameObject* MyHelper::FindChild(const engine::GameObject& parent, std::string_view name) {
    // Direct children are all checked before any subtree: with children A (holding an X) and X,
    // the direct X wins. The parent itself is never matched.
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->name == name) return parent.GetChild(i);
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (engine::GameObject* found = FindChild(*parent.GetChild(i), name)) return found;
    return nullptr;
}

void MyHelper::SwitchLogOff(const engine::World& world) {
    if (world.headless || engine::Trace::enabled()) return;
    engine::Log::SetEnabled(false);
}

}  // namespace game
