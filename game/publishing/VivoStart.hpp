#pragma once
// VivoStart: the privacy-policy prompt of the first launch. With `m_index` 0 (the start-up
// screen) it opens the scene "Policy" 2 seconds of game time after its first frame, unless the
// player agreed on an earlier launch. The start-up screen's own way on (`startUp`, the battle
// flow's first load) is saved inactive and let go only when no prompt is due, so the prompt
// comes before the menu. Headless runs (tools, the bot, tests of the flow) have no player to
// ask: no prompt is due there. In the policy
// scene (`m_index` 1) its Agree button stores the agreement as "PolicyAgreed" and opens build
// index 2, the main menu.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class VivoStart : public engine::Component {
    RIPOSTE_COMPONENT(VivoStart)
public:
    /// 0: this screen opens the policy scene.
    int m_index = 0;
    /// Saved inactive; activated when this wakes and no prompt is due (may be null).
    engine::GameObject* startUp = nullptr;

    static constexpr float kPolicyDelay = 2.0f;  // game seconds
    static constexpr const char* kAgreedKey = "PolicyAgreed";
    static constexpr int kMenuBuildIndex = 2;

    void Awake() override;
    void Start() override;
    /// Opens the scene "Policy", replacing every loaded scene.
    void OpenPolicy();
    /// The player agreed: kept for later launches; opens the main menu.
    void Agree();
    /// The player refused: the prompt stays.
    void Refuse() {}
    /// Whether the player agreed on this or an earlier launch.
    bool Agreed();
    /// Whether this start-up screen is to open the prompt.
    bool PromptDue();

private:
    engine::Routine OpenPolicyLater();
};

}  // namespace game
