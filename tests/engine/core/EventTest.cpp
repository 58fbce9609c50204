#include "engine/core/Event.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <string>

using engine::Event;

namespace {
struct Listener {
    std::string* log;
    char name;
    void On(int v) {
        log->push_back(name);
        *log += std::to_string(v);
    }
};

class Hearer : public engine::Component {
    RIPOSTE_COMPONENT(Hearer)
public:
    std::string* log = nullptr;
    void Hear(int v) { *log += gameObject().name + std::to_string(v) + " "; }
};
}  // namespace

TEST(Event, OrderDuplicatesAndRemovalOfTheLatestOccurrence) {
    std::string log;
    Event<int> e;
    Listener a{&log, 'a'}, b{&log, 'b'};
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);  // twice: runs twice
    e.Invoke(1);
    EXPECT_EQ(log, "a1b1a1");
    log.clear();
    e.Remove(&a, &Listener::On);  // takes out the later one
    e.Add(&b, &Listener::On);
    e.Invoke(2);
    EXPECT_EQ(log, "a2b2b2");
    e.RemoveAll(&b);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, HandlersMayRaiseOtherEventsAndChangeTheListDuringARaise) {
    std::string log;
    Event<> outer, inner;
    Listener a{&log, 'a'};
    inner.Add([&] { log += "inner "; });
    outer.Add(&a, &a, [&] {
        log += "outer ";
        inner.Invoke();
        outer.Remove(&a, &a);                 // removing itself mid-raise is safe
        outer.Add([&] { log += "added "; });  // waits for the next raise
    });
    outer.Add([&] { log += "second "; });
    outer.Invoke();
    EXPECT_EQ(log, "outer inner second ");
    log.clear();
    outer.Invoke();
    EXPECT_EQ(log, "second added ");
}

TEST(Event, AConnectionEndsWhenItsComponentIsFreed) {
    std::string log;
    engine::World world;
    world.CreateScene("Test");
    auto make = [&](const char* name) -> Hearer& {
        Hearer& h = world.CreateObject(name).AddComponent<Hearer>();
        h.log = &log;
        return h;
    };
    Hearer& a = make("a");
    Hearer& b = make("b");
    Event<int> e;
    e.Add(&a, &Hearer::Hear);
    // As content wires it: bound to its component, watched through the component's lifetime.
    e.AddBound(&b, &b, [](const void* self, int v) { static_cast<const Hearer*>(self)->log->append("bound" + std::to_string(v) + " "); },
               b.lifetime());
    e.Add([&](int v) { log += "plain" + std::to_string(v) + " "; });  // owned by no component

    world.Destroy(a.gameObject());
    world.Destroy(b);
    e.Invoke(1);  // destroyed this frame: still there until the frame's end
    EXPECT_EQ(log, "a1 bound1 plain1 ");
    world.Tick(1.0f / 60);
    log.clear();
    EXPECT_EQ(e.Count(), 1u);
    e.Invoke(2);
    EXPECT_EQ(log, "plain2 ");

    // A newcomer adds and removes its own handler; the old entries never stand in for it.
    Hearer& c = make("c");
    e.Add(&c, &Hearer::Hear);
    e.Remove(&c, &Hearer::Hear);
    EXPECT_EQ(e.Count(), 1u);
}
