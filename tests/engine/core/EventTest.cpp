#include "engine/core/Event.hpp"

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
