/*
 * Drops an object's tweens as its link dies, if bound.
 */
#include "engine/tween/TweenLink.hpp"

#include "engine/tween/TweenSystem.hpp"

namespace engine {

TweenLink::~TweenLink() {
    if (system_) system_->Forget(object_);
}

}  // namespace engine
