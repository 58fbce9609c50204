/*
 * Lights a button and plays its sounds for two separate kinds of attention, the pointer and the
 * interface's selection. The pointer handlers and the polling in Update each keep their own flag,
 * and ShowHighlight combines the two, so losing one does not darken the button while the other
 * holds. Choose sounds when one arrives without the other already there.
 */
#include "game/screens/ButtonHoverEffect.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"

namespace game {

RIPOSTE_REFLECT(ButtonHoverEffect, t) {
    t.Field("chooseSound", &ButtonHoverEffect::chooseSound);
    t.Field("clickSound", &ButtonHoverEffect::clickSound);
    t.Operation("ClickAudio", &ButtonHoverEffect::ClickAudio);
}

void ButtonHoverEffect::Awake() {
    buttonImage = gameObject().GetComponent<engine::Image>();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (buttonImage) buttonImage->SetEnabled(false);
}

// followed_ lets the first call through even without a change, so the starting selection is taken
// over in silence; later calls return early until the selection changes.
void ButtonHoverEffect::Update() {
    const bool selected = world().GetSubsystem<engine::EventSystem>().currentSelectedGameObject() == &gameObject();
    if (selected == selected_ && followed_) return;
    // A button the screen opens with selected (the menu's New game) is lit, not announced.
    if (selected && !hovered_ && followed_) Choose();
    selected_ = selected;
    followed_ = true;
    ShowHighlight();
}

void ButtonHoverEffect::OnPointerEnter(const engine::PointerEventData& /*e*/) {
    hovered_ = true;
    if (!selected_) Choose();
    ShowHighlight();
}

void ButtonHoverEffect::OnPointerExit(const engine::PointerEventData& /*e*/) {
    hovered_ = false;
    ShowHighlight();
}

void ButtonHoverEffect::Choose() {
    if (!audioSource) return;
    audioSource->clip = chooseSound;
    audioSource->Play();
}

void ButtonHoverEffect::ShowHighlight() {
    if (buttonImage) buttonImage->SetEnabled(hovered_ || selected_);
}

void ButtonHoverEffect::ClickAudio() {
    if (audioSource && clickSound) audioSource->PlayOneShot(clickSound);
}

}  // namespace game
