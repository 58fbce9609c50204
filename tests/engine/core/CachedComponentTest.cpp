#include "engine/core/CachedComponent.hpp"

#include "engine/core/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class Part : public Component {
    RIPOSTE_COMPONENT(Part)
};
class Other : public Component {
    RIPOSTE_COMPONENT(Other)
};
}  // namespace

TEST(CachedComponent, FollowsTheObjectsComponentsAndTheObjectAskedAbout) {
    World world;
    world.CreateScene("Test");
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    a.AddComponent<Other>();
    CachedComponent<Part> part;
    EXPECT_EQ(part.Of(a), nullptr);
    Part& first = a.AddComponent<Part>();
    EXPECT_EQ(part.Of(a), &first);
    Part& onB = b.AddComponent<Part>();
    EXPECT_EQ(part.Of(b), &onB);
    EXPECT_EQ(part.Of(a), &first);
    // Marked for destroy it is gone at once; the next one on the object takes its place.
    Part& second = a.AddComponent<Part>();
    world.Destroy(first);
    EXPECT_EQ(part.Of(a), &second);
    world.Tick(1.0f / 60);
    EXPECT_EQ(part.Of(a), &second);
    // Moved under another object: still its own components, whatever tree it is in.
    a.SetParent(&b);
    EXPECT_EQ(part.Of(a), &second);
    world.Destroy(second);
    world.Tick(1.0f / 60);
    EXPECT_EQ(part.Of(a), nullptr);
}
