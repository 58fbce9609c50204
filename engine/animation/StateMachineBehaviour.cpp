#include "engine/animation/StateMachineBehaviour.hpp"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace engine {

namespace {
// Filled before main by the hooks' static registrations, read-only afterwards. A deque keeps
// the entries where they are as more arrive.
std::deque<StateMachineBehaviour::Registration>& Hooks() {
    static std::deque<StateMachineBehaviour::Registration> hooks;
    return hooks;
}
}  // namespace

bool StateMachineBehaviour::Register(std::string name, std::type_index type, Factory create) {
    if (Find(name)) {
        std::fprintf(stderr, "state hook \"%s\" registered twice\n", name.c_str());
        std::abort();
    }
    Hooks().push_back(Registration{std::move(name), type, create});
    return true;
}

const StateMachineBehaviour::Registration* StateMachineBehaviour::Find(std::string_view name) {
    for (const Registration& r : Hooks())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
