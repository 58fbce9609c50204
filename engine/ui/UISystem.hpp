#pragma once
// UISystem: the world's interface canvases. Draws them over the world picture (a render layer),
// lower sorting orders first, each canvas's elements in hierarchy order with their canvas
// groups applied; and walks them the same way for the event system's pointer tests.
//
// The walk reads a flat list of the shown elements, remade only when a canvas's tree has moved
// on (GameObject::treeVersion), a canvas comes or goes, or a sorting order changes; between
// remakes a frame reads the list and each element's enabled flags, alphas and colours as they
// stand, without visiting the trees or looking components up.
#include "engine/core/Subsystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class UISystem : public Subsystem, public RenderLayer {
public:
    /// An active object of an enabled canvas, as the list holds it.
    struct Element {
        GameObject* object;
        CanvasGroup* group;     // its canvas group, if any (the enabled flag is read each time)
        uint32_t depth;         // 0 for the canvas's own object
        uint32_t firstGraphic;  // its graphics in graphics_ (enabled or not)
        uint32_t graphicCount;
    };

    /// Joins the world's render system as a screen layer (both live as long as the world).
    explicit UISystem(World& world);

    void DrawLayer(RenderDevice& device, const PixelRect& viewport) override;

    /// Calls `fn(element, effect)` for every active object of every enabled canvas in drawing
    /// order (`effect`: the canvas groups at and above it). `fn` must not change the trees.
    template <class F>
    void ForEachElement(F&& fn) {
        Refresh();
        for (const Element& e : elements_) {
            CanvasGroup::Effect effect = e.depth == 0 ? CanvasGroup::Effect{} : effects_[e.depth - 1];
            if (e.group && e.group->enabled()) e.group->Apply(effect);
            effects_[e.depth] = effect;
            fn(e, effect);
        }
    }
    /// The graphic components of an element's object, in component order.
    std::span<Graphic* const> GraphicsOf(const Element& e) const {
        return {graphics_.data() + e.firstGraphic, e.graphicCount};
    }
    /// True while `object` is shown: active, under an enabled canvas. Only compares addresses,
    /// so it may be asked about an object that is gone.
    bool Shows(const GameObject* object);
    /// The highest enabled modal canvas (Canvas::modal), or none.
    const Canvas* TopModal() const;

    /// Remakes the element list if anything it was made from has changed.
    void Refresh();
    /// Counts the remakes (tests, benchmarks).
    uint64_t rebuilds() const { return rebuilds_; }

    // Bookkeeping of enabled canvases (their OnEnable / OnDisable).
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    struct Shown {
        Canvas* canvas;
        const GameObject* root;  // the top of the canvas's tree when the list was made
        uint64_t version;        // that tree's version then
        int sortingOrder;
    };
    bool Stale() const;
    void Rebuild();
    void Visit(GameObject& object, uint32_t depth, bool root);
    /// Gives the lists room for everything under the canvases, shown or not.
    void ReserveForCanvases();

    std::vector<Canvas*> canvases_;  // in enabling order
    bool canvasesChanged_ = true;
    std::vector<Shown> shown_;       // the canvases in drawing order, as last listed
    std::vector<Element> elements_;
    std::vector<Graphic*> graphics_;
    std::vector<const GameObject*> live_;  // the elements' objects, sorted by address
    std::vector<CanvasGroup::Effect> effects_;  // per depth, during a walk
    uint64_t rebuilds_ = 0;
};

}  // namespace engine
