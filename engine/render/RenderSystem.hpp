#pragma once
// RenderSystem: draws the world's frame in the render phase. The world shows through the main
// camera, letterboxed to 16:9 in the middle of the output (black bars outside); screen layers
// (the interface canvases) draw after it, over the same 16:9 area. An opaque backdrop that fills
// the view (the sky) is where the frame starts: nothing under it is drawn, not even the camera's
// colour, and a plain-rectangle backdrop is drawn as a gradient quad without blending. The app attaches a device:
// the window's, or a headless one for screenshots, which draw the frame with DrawFrame().
#include "engine/core/Subsystem.hpp"
#include "engine/render/LineStyle.hpp"
#include "engine/render/RenderDevice.hpp"

#include <span>
#include <string>
#include <vector>

namespace engine {

class Camera;
class SpriteRenderer;

/// Something drawn over the world in screen space (an interface canvas system).
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    /// Draws into `device` over the letterboxed picture area `viewport` (output pixels).
    virtual void DrawLayer(RenderDevice& device, const PixelRect& viewport) = 0;
};

class RenderSystem : public Subsystem {
public:
    static constexpr int kAspectWidth = 16;
    static constexpr int kAspectHeight = 9;

    explicit RenderSystem(World& world) : Subsystem(world) {}

    /// The device frames are drawn into (not owned; null: nothing is drawn).
    void SetDevice(RenderDevice* device) { device_ = device; }
    RenderDevice* device() const { return device_; }

    /// The largest 16:9 rectangle centred in a `width`×`height` output.
    static PixelRect Letterbox(int width, int height);
    /// The picture area of the current device (empty without one).
    PixelRect viewport() const;

    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    /// World point → output pixel through the main camera (identity without camera or device).
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

    /// Draws the whole frame into the device (world, then layers); does not present it.
    void DrawFrame();
    /// Saves the next frame drawn by the render phase to `path` (a PNG), before it is shown.
    void RequestScreenshot(std::string path) { pendingShot_ = std::move(path); }

    /// A closed outline through `points` (world units) over the world's sprites and under the
    /// interface, in the frame being made; outlines are gathered anew every frame (call from
    /// LateUpdate): the first one of a new frame drops the last frame's.
    void DrawWorldOutline(std::span<const Vec2> points, const LineStyle& style);
    /// A circle outline (drawn as a polygon of `kCircleSegments` sides).
    void DrawWorldCircle(Vec2 centre, float radius, const LineStyle& style);
    static constexpr int kCircleSegments = 24;

    /// Screen layers draw in the order added; a layer removes itself before it goes.
    void AddLayer(RenderLayer& layer) { layers_.push_back(&layer); }
    void RemoveLayer(RenderLayer& layer);

    void Render() override;

    // Bookkeeping of enabled renderers and cameras (their OnEnable / OnDisable).
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Remove(Camera& camera);

private:
    // Output pixels per world unit through `camera` in `view`.
    static float PixelsPerUnit(const Camera& camera, const PixelRect& view);
    void DrawWorld(RenderDevice& device, const PixelRect& view);
    // A sprite where the frame puts it (output pixels).
    struct Placed {
        const SpriteRenderer* renderer;
        Vec2 at;
        Vec2 pixelScale;
        float degrees;
        Color tint;
        Color flash;
    };
    // True when `p` is opaque all over `view`.
    static bool Hides(const Placed& p, const PixelRect& view);
    static void DrawBackdrop(RenderDevice& device, const Placed& p);
    void DrawOutlines(RenderDevice& device, const PixelRect& view) const;

    struct Outline {
        size_t first = 0, count = 0;  // into outlinePoints_
        LineStyle style;
    };

    RenderDevice* device_ = nullptr;
    std::vector<SpriteRenderer*> renderers_;  // in enabling order, which breaks ties of sorting order
    std::vector<SpriteRenderer*> drawOrder_;  // reused every frame
    std::vector<Placed> placed_;              // reused every frame
    // What the placed sprites surely cover (RenderDevice::CoverOf), in drawing order, and the
    // index in placed_ of each one's sprite; reused every frame.
    std::vector<PixelRect> covers_;
    std::vector<size_t> coverOwners_;
    std::vector<Camera*> cameras_;
    std::vector<RenderLayer*> layers_;
    std::vector<Vec2> outlinePoints_;  // world units, this frame's outlines one after another
    std::vector<Outline> outlines_;
    long outlineFrame_ = -1;  // the frame the outlines were gathered in
    std::string pendingShot_;
};

}  // namespace engine
