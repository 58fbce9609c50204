#pragma once
// VivoStart: the privacy-policy prompt of the first launch. With `m_index` 0 (the start-up
// screen) it opens the scene "Policy" 2 seconds of game time after its first frame, unless the
// player agreed on an earlier launch; in the policy scene (`m_index` 1) its Agree button stores
// the agreement as "PolicyAgreed" and opens build index 2, the main menu.
#include "engine/core/Component.hpp"

namespace game {

class VivoStart : public engine::Component {
    RIPOSTE_COMPONENT(VivoStart)
public:
    /// 0: this screen opens the policy scene.
    int m_index = 0;

    static constexpr float kPolicyDelay = 2.0f;  // game seconds
    static constexpr const char* kAgreedKey = "PolicyAgreed";
    static constexpr int kMenuBuildIndex = 2;

    void Start() override;
    /// Opens the scene "Policy", replacing every loaded scene.
    void OpenPolicy();
    /// The player agreed: kept for later launches; opens the main menu.
    void Agree();
    /// The player refused: the prompt stays.
    void Refuse() {}
    /// Whether the player agreed on this or an earlier launch.
    bool Agreed();

private:
    engine::Routine OpenPolicyLater();
};

}  // namespace game
