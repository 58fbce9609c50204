#pragma once
// homeSrc: the rewards screen's start button: opens the level after the stored "Level" (scene
// "1" when none is stored), replacing every loaded scene.
#include "engine/core/Component.hpp"

namespace game {

class homeSrc : public engine::Component {
    RIPOSTE_COMPONENT(homeSrc)
public:
    void 开始游戏();
};

}  // namespace game
