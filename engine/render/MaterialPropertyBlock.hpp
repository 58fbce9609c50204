#pragma once
// MaterialPropertyBlock: per-renderer overrides of material properties by name. The sprite
// shader reads "_Color", which multiplies the renderer's own colour; the renderer's colour and
// its sprite stay untouched, so effects (fades, the stone look) can write and undo it freely.
//
// A block holds its few colours in place and their names as interned text, so copying a block
// to and from a renderer, as every fade step does, allocates nothing.
#include "engine/core/Math.hpp"

#include <array>
#include <string_view>

namespace engine {

class MaterialPropertyBlock {
public:
    /// The most colours one block holds; setting another one is refused with a warning.
    static constexpr size_t kMaxColors = 4;

    void SetColor(std::string_view name, Color value);
    /// The colour set under `name`; `fallback` when none is set.
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasColor(std::string_view name) const;
    void Clear() { count_ = 0; }
    bool isEmpty() const { return count_ == 0; }

private:
    struct Entry {
        std::string_view name;  // interned: lives for the whole run
        Color value;
    };
    const Entry* Find(std::string_view name) const;

    std::array<Entry, kMaxColors> colors_{};
    size_t count_ = 0;
};

}  // namespace engine
