/*
 * Scales the touch controls and sets their opacity from the settings, on enabling and whenever one
 * of those two settings changes. Awake has to note the unscaled places before Apply first runs,
 * since Apply works from them.
 */
#include "game/touch/TouchControlsLook.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/settings/GameSettings.hpp"

namespace game {

RIPOSTE_REFLECT(TouchControlsLook, t) {
    t.Field("controls", &TouchControlsLook::controls);
    t.Field("group", &TouchControlsLook::group);
}

void TouchControlsLook::Awake() {
    homes_.clear();
    // A null control still gets an entry, so that homes_ and controls share their indexes.
    for (engine::GameObject* c : controls) homes_.push_back(c ? c->transform.localPosition : engine::Vec2{});
}

void TouchControlsLook::OnEnable() {
    GameSettings::Of(world()).onChanged.Add(this, &TouchControlsLook::OnSettingChanged);
    Apply();
}

void TouchControlsLook::OnDisable() { GameSettings::Of(world()).onChanged.Remove(this, &TouchControlsLook::OnSettingChanged); }

void TouchControlsLook::OnSettingChanged(std::string_view key) {
    if (key == setting_keys::kTouchSize || key == setting_keys::kTouchOpacity) Apply();
}

void TouchControlsLook::Apply() {
    const GameSettings& settings = GameSettings::Of(world());
    const float size = settings.Fraction(setting_keys::kTouchSize);
    for (size_t i = 0; i < controls.size() && i < homes_.size(); ++i) {
        if (!controls[i]) continue;
        // Computed from the noted place, so repeated changes do not add up: (200, 100) at 0.5 is
        // always (100, 50).
        controls[i]->transform.localPosition = homes_[i] * size;
        controls[i]->transform.localScale = {size, size};
    }
    if (group) group->alpha = settings.Fraction(setting_keys::kTouchOpacity);
}

}  // namespace game
