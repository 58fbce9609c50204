#pragma once
// UISystem: the world's interface canvases. Draws them over the world picture (a render layer),
// lower sorting orders first, each canvas's elements in hierarchy order with their canvas
// groups applied; and walks them the same way for the event system's pointer tests.
#include "engine/core/Subsystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;

class UISystem : public Subsystem, public RenderLayer {
public:
    /// Joins the world's render system as a screen layer (both live as long as the world).
    explicit UISystem(World& world);

    void DrawLayer(RenderDevice& device, const PixelRect& viewport) override;

    /// Calls `fn(object, effect)` for every active object of every enabled canvas in drawing
    /// order (`effect`: the canvas groups at and above it).
    void ForEachElement(const std::function<void(GameObject&, const CanvasGroup::Effect&)>& fn);

    // Bookkeeping of enabled canvases (their OnEnable / OnDisable).
    void Add(Canvas& canvas) { canvases_.push_back(&canvas); }
    void Remove(Canvas& canvas);

private:
    void Visit(GameObject& object, CanvasGroup::Effect effect, bool root,
               const std::function<void(GameObject&, const CanvasGroup::Effect&)>& fn);

    std::vector<Canvas*> canvases_;  // in enabling order
    std::vector<Canvas*> order_;     // reused every frame
};

}  // namespace engine
