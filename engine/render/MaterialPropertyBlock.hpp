#pragma once
// MaterialPropertyBlock: per-renderer overrides of material properties by name. The sprite
// shader reads "_Color", which multiplies the renderer's own colour; the renderer's colour and
// its sprite stay untouched, so effects (fades, the stone look) can write and undo it freely.
#include "engine/core/Math.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color value);
    /// The colour set under `name`; `fallback` when none is set.
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasColor(std::string_view name) const;
    void Clear() { colors_.clear(); }
    bool isEmpty() const { return colors_.empty(); }

private:
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
