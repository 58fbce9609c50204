#pragma once
// MyHelper: find-or-create of the game's single service objects (the advert bridge, the region
// gate). Create<T>() returns the active T that the loaded scenes already hold, or else makes a
// scene object named after T that carries a new T and survives scene loads. It keeps nothing:
// every call searches again, so it is meant for button presses and scene changes, not frames.
#include "engine/core/World.hpp"

#include <string>

namespace game {

struct MyHelper {
    template <class T>
    static T& Create(engine::World& world) {
        for (T* found : world.FindObjectsOfType<T>())
            if (!found->destroyed()) return *found;
        engine::GameObject& object = world.CreateObject(std::string(T::StaticTypeName()));
        world.DontDestroyOnLoad(object);
        return object.AddComponent<T>();
    }
};

}  // namespace game
