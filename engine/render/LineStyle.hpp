#pragma once
// LineStyle: how an outline over the world is drawn (RenderSystem::DrawWorldOutline). Widths and
// dashes are pixels of a 720-line picture and scale with the picture, so a phone shows the same
// lines; a dash or a gap of 0 draws a solid line.
#include "engine/core/Math.hpp"
#include "engine/reflect/FieldCodec.hpp"

namespace engine {

struct LineStyle {
    Color color = Color::White();
    float width = 2.0f;
    float dash = 0.0f;
    float gap = 0.0f;
};

/// Content form: { "color", "width" (0.5 … 20), "dash", "gap" (0 … 200) }, each optional.
template <>
struct FieldCodec<LineStyle> {
    static bool Read(const nlohmann::json& j, LineStyle& out, LoadContext& ctx);
};

}  // namespace engine
