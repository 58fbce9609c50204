#include "engine/animation/AnimationSystem.hpp"

#include "engine/animation/Animator.hpp"

#include <algorithm>

namespace engine {

void AnimationSystem::Add(Animator& animator) { animators_.push_back(&animator); }

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // A hook or a clip event may switch an animator off while the list is being walked.
    if (animating_) {
        *it = nullptr;
        ++holes_;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::Animate(float dt) {
    animating_ = true;
    // Animators enabled during the walk wait for the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    animating_ = false;
    if (holes_ > 0) {
        std::erase(animators_, nullptr);
        holes_ = 0;
    }
}

}  // namespace engine
