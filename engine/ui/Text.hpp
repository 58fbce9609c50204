#pragma once
// Text: a label in the element's rectangle. Sizes are canvas units, so labels scale with the
// canvas. Any Chinese character switches the label to the CJK font (which covers Latin too).
#include "engine/render/RenderDevice.hpp"
#include "engine/ui/Graphic.hpp"

#include <string>

namespace engine {

class Text : public Graphic {
    RIPOSTE_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 32.0f;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        // break lines at the rectangle's width

    void Draw(RenderDevice& device, float alpha) override;
};

}  // namespace engine
