#pragma once
// MyHelper: the publishing screens' helpers.
//
// Create<T>() is find-or-create of the game's single service objects (the advert bridge, the
// region gate): the active T that the loaded scenes already hold, or else a scene object named
// after T that carries a new T and survives scene loads. It keeps nothing: every call searches
// again, so it is meant for button presses and scene changes, not frames.
//
// FindChild looks a panel's part up by name: the direct child of that name, else the first
// match in each child's subtree in child order (inactive parts too).
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

#include <string>
#include <string_view>

namespace game {

struct MyHelper {
    template <class T>
    static T& Create(engine::World& world) {
        if (T* found = world.FindObjectOfType<T>([](T& t) { return !t.destroyed(); })) return *found;
        engine::GameObject& object = world.CreateObject(std::string(T::StaticTypeName()));
        world.DontDestroyOnLoad(object);
        return object.AddComponent<T>();
    }

    static engine::GameObject* FindChild(const engine::GameObject& parent, std::string_view name);
    template <class T>
    static T* FindChild(const engine::GameObject& parent, std::string_view name) {
        engine::GameObject* found = FindChild(parent, name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// Switches the game's log off for the rest of the run, as a released phone build does once
    /// its first screen is up; headless and traced runs keep it, since their logs are the
    /// diagnostics.
    static void SwitchLogOff(const engine::World& world);
};

}  // namespace game
