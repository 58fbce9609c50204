#pragma once
// UIFadeIn: fades the text label on its own object in from transparent over `fadeDuration`
// seconds of game time (a menu title appearing), starting on the first frame. Under a time
// scale of 0 the label stays transparent until time runs.
#include "engine/core/Component.hpp"

namespace engine {
class Text;
}

namespace game {

class UIFadeIn : public engine::Component {
    RIPOSTE_COMPONENT(UIFadeIn)
public:
    float fadeDuration = 1.0f;

    void Start() override;

private:
    engine::Routine FadeIn();
    void SetAlpha(float alpha);

    engine::Text* targetText_ = nullptr;
};

}  // namespace game
