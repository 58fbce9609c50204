/*
 * Keeps fingers_ and sources_ in step, entry i of one belonging to entry i of the other, so a
 * finger can be found by its device and id. Down appends to both, Move and Up edit in place, and
 * BeginFrame drops the lifted fingers.
 */
#include "engine/input/Touchscreen.hpp"

#include <algorithm>

namespace engine {

const Finger* Touchscreen::FindFinger(int index) const {
    for (const Finger& f : fingers_)
        if (f.isDown && f.index == index) return &f;
    return nullptr;
}

int Touchscreen::heldCount() const {
    return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.isDown; }));
}

// Slides held entries down over lifted ones, keeping their order: from held, lifted, held, entries
// 0 and 2 become 0 and 1.
void Touchscreen::BeginFrame() {
    size_t kept = 0;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].isDown) continue;
        fingers_[kept] = fingers_[i];
        fingers_[kept].pressedThisFrame = false;
        sources_[kept] = sources_[i];
        ++kept;
    }
    fingers_.resize(kept);
    sources_.resize(kept);
}

// Skips lifted fingers, so a source that lifts and lands again within one frame gets a second
// entry.
int Touchscreen::FindHeld(Source source) const {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].isDown && sources_[i] == source) return static_cast<int>(i);
    return -1;
}

// With 0 and 2 held this gives 1; a finger lifted this frame has already freed its index.
int Touchscreen::FreeIndex() const {
    int index = 0;
    while (FindFinger(index)) ++index;
    return index;
}

std::optional<Finger> Touchscreen::Down(Source source, Vec2 position) {
    if (IsHeld(source)) return std::nullopt;
    Finger f;
    f.index = FreeIndex();
    f.screenPosition = f.startScreenPosition = position;
    f.pressedThisFrame = true;
    f.fromMouse = source == kMouseSource;
    fingers_.push_back(f);
    sources_.push_back(source);
    return f;
}

std::optional<Finger> Touchscreen::Move(Source source, Vec2 position) {
    int i = FindHeld(source);
    if (i < 0) return std::nullopt;
    fingers_[i].screenPosition = position;
    return fingers_[i];
}

std::optional<Finger> Touchscreen::Up(Source source, Vec2 position) {
    int i = FindHeld(source);
    if (i < 0) return std::nullopt;
    Finger& f = fingers_[i];
    f.screenPosition = position;
    f.isDown = false;
    f.releasedThisFrame = true;
    return f;
}

}  // namespace engine
