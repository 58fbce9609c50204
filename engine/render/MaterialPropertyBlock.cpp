#include "engine/render/MaterialPropertyBlock.hpp"

#include <algorithm>

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    auto it = std::find_if(colors_.begin(), colors_.end(), [&](auto& p) { return p.first == name; });
    if (it != colors_.end()) it->second = value;
    else colors_.emplace_back(std::string(name), value);
}

Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const {
    auto it = std::find_if(colors_.begin(), colors_.end(), [&](auto& p) { return p.first == name; });
    return it != colors_.end() ? it->second : fallback;
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const {
    return std::any_of(colors_.begin(), colors_.end(), [&](auto& p) { return p.first == name; });
}

}  // namespace engine
