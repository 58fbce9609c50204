/*
 * Sends calls straight to the current host and brings callbacks back through a queue. Post only
 * appends under queueMutex_; Messages swaps the queue out and gives each message to Deliver, which
 * looks the object up by name and invokes the operation through the reflection registry. Names are
 * resolved at delivery, so the target has to exist and be active then, not when the message is
 * posted.
 */
#include "engine/host/HostSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/TypeInfo.hpp"

#include <typeindex>

namespace engine {

namespace {

// The first active object named `name`, in scene and tree order.
GameObject* FindByName(const World& world, std::string_view name) {
    GameObject* found = nullptr;
    world.ForEachObject([&](GameObject& o) {
        // ForEachObject cannot stop early, so the `!found` test is what keeps the first match
        // while the walk runs on.
        if (!found && o.name == name && o.activeInHierarchy() && !o.destroyed()) found = &o;
    });
    return found;
}

// Calls `operation` on `component` with `value` when it takes one string, without when it
// takes nothing; false when the component has no such operation.
bool CallWithValue(Component& component, std::string_view operation, std::string& value) {
    const reflect::TypeInfo* type = reflect::Registry::Instance().Find(component.TypeName());
    if (!type || !type->fromComponent) return false;
    void* object = type->fromComponent(component);
    const reflect::OperationInfo* op = type->FindOperation(operation, object);
    if (!op) return false;
    if (op->params.empty()) {
        op->invoke(object, nullptr);
        return true;
    }
    // An operation with any other parameter list falls through to false, and Deliver counts it as
    // not there.
    if (op->params.size() == 1 && op->params[0] == std::type_index(typeid(std::string))) {
        void* args[] = {&value};
        op->invoke(object, args);
        return true;
    }
    return false;
}

}  // namespace

HostSystem::HostSystem(World& world) : Subsystem(world), host_(std::make_unique<AbsentHost>()) {}

Host& HostSystem::SetHost(std::unique_ptr<Host> host) {
    // host_ is never left null, so Call needs no check. The old host is destroyed here, which ends
    // references taken earlier from host().
    host_ = host ? std::move(host) : std::make_unique<AbsentHost>();
    return *host_;
}

bool HostSystem::Call(std::string_view method) {
    const bool ok = host_->Call(method);
    RIPOSTE_TRACE("host.call", "method", method, "ok", ok);
    return ok;
}

bool HostSystem::Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c) {
    const bool ok = host_->Call(method, a, b, c);
    RIPOSTE_TRACE("host.call", "method", method, "object", a, "callback", b, "value", c, "ok", ok);
    return ok;
}

void HostSystem::Post(std::string objectName, std::string operation, std::string value) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back({std::move(objectName), std::move(operation), std::move(value)});
}

size_t HostSystem::pending() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void HostSystem::Messages() {
    {
        std::lock_guard lock(queueMutex_);
        // The lock covers only the swap. Handlers run without it, so one that calls Post does not
        // deadlock on this non-recursive mutex, and its message lands in queue_, not in the vector
        // being walked.
        delivering_.swap(queue_);
    }
    // A callback that posts another is delivered on the next frame.
    for (const Message& m : delivering_) Deliver(m);
    delivering_.clear();
}

void HostSystem::Deliver(const Message& m) {
    RIPOSTE_TRACE("host.callback", "object", m.objectName, "operation", m.operation, "value", m.value);
    GameObject* target = FindByName(world(), m.objectName);
    if (!target) {
        Log::Warningf("host callback {}: no active object named \"{}\"", m.operation, m.objectName);
        return;
    }
    // A handler may add or remove components: walk a snapshot.
    std::vector<Component*> components;
    for (auto& c : target->components())
        if (!c->destroyed()) components.push_back(c.get());
    // Operations take their arguments through untyped, non-const pointers, so the const message's
    // value is copied into a string that can be pointed at.
    std::string value = m.value;
    int called = 0;
    for (Component* c : components) called += CallWithValue(*c, m.operation, value) ? 1 : 0;
    if (called == 0) Log::Warningf("host callback {}: \"{}\" has no such operation", m.operation, m.objectName);
}

void HostSystem::RequestPause(std::string_view reason) {
    // Traced before the event is raised, so the reason precedes anything the handlers trace.
    RIPOSTE_TRACE("host.pause", "reason", reason);
    onPauseRequested.Invoke(reason);
}

}  // namespace engine
