#pragma once
// Event<Args...>: an ordered list of handlers. Raising calls every handler in the order it was
// added; a handler added twice runs twice; a handler may raise another event (or this one) from
// inside, and may add or remove handlers while a raise is running (added ones wait for the next
// raise, removed ones are skipped at once). Raising allocates nothing.
//
// Handlers are identified by their owner and member function, so a listener removes exactly what
// it added: Remove takes out the most recently added occurrence of that handler on that owner.
//
// Connections end with their component: a handler added for a component (`Add(this, &X::OnY)`,
// or wired from content to a component) carries a watch of that component's lifetime and is
// dropped, never called, once the component is freed. An owner that is not a component (a
// lambda's capture, an asset) is not watched; such handlers last until removed or cleared.
//
// Handlers wired from content are "bound": they receive their owner when called instead of
// holding it, so a copy of an object tree can re-point them at the copy's parts (RemapOwners).
#include "engine/core/Lifetime.hpp"

#include <cstring>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;
    using BoundFunction = std::function<void(const void* owner, Args...)>;

    /// Adds `fn` under the identity (`owner`, `key`); `key` tells apart several handlers of one
    /// owner. With a `watch`, the handler is dropped once what it watches is freed.
    void Add(const void* owner, const void* key, Function fn, LifetimeWatch watch = {}) {
        Push(Entry{owner, KeyOf(key), std::move(fn), {}, std::move(watch)});
    }
    /// Adds the member function `method` of `object`: `event.Add(this, &Data::NewGame)`. A
    /// component (anything with a lifetime) is watched: its handler ends with it.
    template <class T, class M>
    void Add(T* object, M method) {
        LifetimeWatch watch;
        if constexpr (requires { object->lifetime(); }) watch = object->lifetime();
        Push(Entry{object, KeyOf(method), [object, method](Args... a) { (object->*method)(a...); }, {}, std::move(watch)});
    }
    /// Adds a handler that is never removed one by one (cleared with the event).
    void Add(Function fn) { Push(Entry{nullptr, {}, std::move(fn), {}, {}}); }
    /// Adds `fn` under (`owner`, `key`); it is called with its owner, which RemapOwners may change.
    void AddBound(const void* owner, const void* key, BoundFunction fn, LifetimeWatch watch = {}) {
        Push(Entry{owner, KeyOf(key), {}, std::move(fn), std::move(watch)});
    }
    /// Re-points bound handlers: each owner becomes `map(owner, watch)` (a copy's part for an
    /// original's); `map` sets `watch` to the new owner's when the handler is watched.
    template <class F>
    void RemapOwners(F&& map) {
        for (auto& e : handlers_)
            if (e.bound) e.owner = map(e.owner, e.watch);
    }

    /// Removes the most recently added occurrence of (`owner`, `key`); nothing when absent.
    void Remove(const void* owner, const void* key) { RemoveKey(owner, KeyOf(key)); }
    template <class T, class M>
    void Remove(T* object, M method) { RemoveKey(object, KeyOf(method)); }
    /// Removes every handler of `owner`.
    void RemoveAll(const void* owner) {
        for (auto& e : handlers_)
            if (Alive(e) && e.owner == owner) Mark(e);
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : handlers_) Mark(e);
        if (depth_ == 0) Compact();
    }

    /// Calls every handler, in order, with `args`.
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = handlers_.size();  // handlers added during the raise wait for the next one
        for (size_t i = 0; i < n; ++i) {
            // A deque keeps this entry in place if the handler adds another one.
            Entry& e = handlers_[i];
            if (!e.live) continue;
            if (e.watch.expired()) {  // its component is gone: the connection ends here
                Mark(e);
                continue;
            }
            if (e.bound)
                e.bound(e.owner, args...);
            else
                e.fn(args...);
        }
        if (--depth_ == 0 && dead_ > 0) Compact();
    }

    /// Handlers that would run now (those of freed components not counted).
    size_t Count() const {
        size_t n = 0;
        for (auto& e : handlers_) n += Alive(e) ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Key {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const Key& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    struct Entry {
        const void* owner;
        Key key;
        Function fn;
        BoundFunction bound;
        LifetimeWatch watch;   // of the owning component, when it is one
        bool live = true;
    };

    template <class K>
    static Key KeyOf(K k) {
        static_assert(sizeof(K) <= sizeof(Key::bytes), "handler key too large");
        Key key;
        std::memcpy(key.bytes, &k, sizeof(K));
        return key;
    }
    // A freed owner's address may be reused by a new component: its stale entries never match.
    static bool Alive(const Entry& e) { return e.live && !e.watch.expired(); }
    void Push(Entry e) {
        // Entries of freed components go before the list grows, so listeners that come and go
        // with scenes do not pile up on an event that lasts the whole run.
        if (depth_ == 0) std::erase_if(handlers_, [](const Entry& x) { return x.watch.expired(); });
        handlers_.push_back(std::move(e));
    }
    void RemoveKey(const void* owner, const Key& key) {
        for (size_t i = handlers_.size(); i-- > 0;) {
            auto& e = handlers_[i];
            if (Alive(e) && e.owner == owner && e.key == key) {
                Kill(e);
                return;
            }
        }
    }
    void Mark(Entry& e) {
        if (!e.live) return;
        e.live = false;
        ++dead_;
    }
    void Kill(Entry& e) {
        Mark(e);
        if (depth_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !Alive(e); });
        dead_ = 0;
    }

    std::deque<Entry> handlers_;
    size_t dead_ = 0;
    int depth_ = 0;
};

}  // namespace engine
