#pragma once
// A world with a headless 960×540 picture (canvas scale factor 0.5) and a canvas; helpers to
// add interface elements and to move and press the mouse through the input system.
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace engine {

struct UiFixture : ::testing::Test {
    World world;
    std::unique_ptr<RenderDevice> device = RenderDevice::CreateHeadless(960, 540);
    RenderSystem& render = world.GetSubsystem<RenderSystem>();
    InputSystem& input = world.GetSubsystem<InputSystem>();
    EventSystem& events = world.GetSubsystem<EventSystem>();
    GameObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    UiFixture() {
        render.SetDevice(device.get());
        input.SetScreenSize(960, 540);
    }

    /// An element centred on `at` (canvas units from the canvas centre) of `size`, with an image.
    GameObject& Element(const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent ? parent : &canvasObject);
        auto& rt = o.AddComponent<RectTransform>();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(at);
        o.AddComponent<Image>();
        return o;
    }
    /// Output pixel of a canvas point given from the canvas centre.
    Vec2 Screen(Vec2 fromCentre) const { return canvas.CanvasToScreen(Vec2{960, 540} + fromCentre); }

    void Frame(std::initializer_list<SDL_Event> injected = {}) {
        for (const SDL_Event& e : injected) input.Inject(e);
        world.Tick(1.0f / 60);
    }
    void MoveMouse(Vec2 screen) { Frame({input_events::MouseMotion(screen)}); }
    void Click(Vec2 screen) {
        Frame({input_events::MouseMotion(screen), input_events::MouseButton(SDL_BUTTON_LEFT, true, screen)});
        Frame({input_events::MouseButton(SDL_BUTTON_LEFT, false, screen)});
    }
};

}  // namespace engine
