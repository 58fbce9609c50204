/*
 * Checks that a Ref keeps giving its target through the frame in which it is destroyed and reads
 * null once that frame's Tick has freed it.
 */
#include "engine/core/Ref.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class Part : public Component {
    RIPOSTE_COMPONENT(Part)
};
}  // namespace

TEST(Ref, ReadsNullOnceItsTargetIsFreedAndNotBefore) {
    World world;
    world.CreateScene("Test");
    GameObject& boss = world.CreateObject("Boss");
    Part& part = boss.AddComponent<Part>();
    Ref<GameObject> object = &boss;
    Ref<Part> component = &part;
    // Copied before the destroy and never written again, so it must turn null by itself, not by
    // way of the original.
    const Ref<GameObject> copy = object;
    EXPECT_EQ(object->name, "Boss");

    world.Destroy(boss);
    EXPECT_EQ(object.get(), &boss) << "a destroyed object is usable until the frame's end";
    world.Tick(1.0f / 60);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_FALSE(copy);

    // Pointed at something else, it follows that one's life.
    GameObject& next = world.CreateObject("Next");
    object = &next;
    EXPECT_EQ(object, &next);
    object = nullptr;
    EXPECT_FALSE(object);
}
