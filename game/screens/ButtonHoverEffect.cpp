#include "game/screens/ButtonHoverEffect.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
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

void ButtonHoverEffect::OnPointerEnter(const engine::PointerEventData& /*e*/) {
    if (buttonImage) buttonImage->SetEnabled(true);
    if (!audioSource) return;
    audioSource->clip = chooseSound;
    audioSource->Play();
}

void ButtonHoverEffect::OnPointerExit(const engine::PointerEventData& /*e*/) {
    if (buttonImage) buttonImage->SetEnabled(false);
}

void ButtonHoverEffect::ClickAudio() {
    if (audioSource && clickSound) audioSource->PlayOneShot(clickSound);
}

}  // namespace game
