#pragma once
// Lifetime and LifetimeWatch: how a holder of a plain pointer learns that what it points at has
// been freed. Every Component and GameObject carries a Lifetime; whoever keeps a pointer to one
// also keeps a watch taken from it, and the watch expires when the thing is freed (the end of
// the frame in which it was destroyed). Events use watches to drop handlers whose component is
// gone, and Ref<T> (engine/core/Ref.hpp) one to read null instead of a freed pointer.
//
// The token behind a lifetime is made on the first watch, so things nobody watches cost no
// allocation. A copied object is another object: copying a Lifetime gives a fresh one.
#include <memory>

namespace engine {

class LifetimeWatch {
public:
    /// Watches nothing: never expires and tracks nothing.
    LifetimeWatch() = default;

    /// True once the watched thing has been freed; false for a watch of nothing.
    bool expired() const { return tracking_ && token_.expired(); }
    /// True when the watch was taken from a Lifetime.
    bool tracking() const { return tracking_; }

private:
    friend class Lifetime;
    explicit LifetimeWatch(std::weak_ptr<const char> token) : token_(std::move(token)), tracking_(true) {}

    std::weak_ptr<const char> token_;
    bool tracking_ = false;
};

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    /// A watch that expires when this lifetime ends.
    LifetimeWatch Watch() const {
        if (!token_) token_ = std::make_shared<const char>('\0');
        return LifetimeWatch(token_);
    }

private:
    mutable std::shared_ptr<const char> token_;
};

}  // namespace engine
