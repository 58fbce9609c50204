#pragma once
// BattleWinFont: the victory banner. SetupBattlewinFont (the boss's death) shows the two
// characters 得 and 胜 with the `information` and `bossName` objects, slows the world to a
// tenth, and after 5 s of real time hides them all and sets the time scale back to 1, whatever
// set it in between.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace game {

class BattleWinFont : public engine::Component {
    RIPOSTE_COMPONENT(BattleWinFont)
public:
    engine::Graphic* de = nullptr;     // 得
    engine::Graphic* sheng = nullptr;  // 胜
    engine::GameObject* information = nullptr;
    engine::GameObject* bossName = nullptr;

    /// Hides the two characters.
    void Start() override;
    /// Logs "启动得胜字体", shows the banner and slows time to 0.1 for 5 s of real time.
    void SetupBattlewinFont();

private:
    engine::Routine WaitDeshengDisappear();
    void Show(bool shown);
};

}  // namespace game
