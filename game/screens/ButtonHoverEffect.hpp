#pragma once
// ButtonHoverEffect: the highlight and sounds of a menu or panel button. The pointer entering
// the button shows the highlight image on the button's own object and plays `chooseSound` from
// its start on the button's audio source (cutting a hover sound still playing); leaving hides the
// highlight. Keyboard and gamepad navigation reaching the button does the same, so a player
// without a pointer sees which button Enter or A presses; the highlight stays while either the
// pointer is over it or it is selected. ClickAudio (wired beside the button's action) layers
// `clickSound` over it. A button starts without its highlight.
#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class ButtonHoverEffect : public engine::Component, public engine::PointerHandler {
    RIPOSTE_COMPONENT(ButtonHoverEffect)
public:
    engine::Image* buttonImage = nullptr;        // the highlight, found on the button's object
    engine::AudioSource* audioSource = nullptr;  // replaced by the button object's own source
    engine::AudioClip* chooseSound = nullptr;
    engine::AudioClip* clickSound = nullptr;

    void Awake() override;
    /// Follows the interface's selection (polled: a menu has a handful of buttons).
    void Update() override;
    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void ClickAudio();

private:
    void Choose();
    void ShowHighlight();

    bool hovered_ = false;
    bool selected_ = false;
    bool followed_ = false;  // the selection has been looked at once
};

}  // namespace game
