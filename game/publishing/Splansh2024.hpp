#pragma once
// Splansh2024: the splash screen. On the first splash of the process it shows its "policy"
// child 3 seconds of game time after its first frame; a later splash in the same run hides
// itself at once. It switches the log off for the rest of the run (MyHelper::SwitchLogOff).
#include "engine/core/Component.hpp"

namespace game {

class Splansh2024 : public engine::Component {
    RIPOSTE_COMPONENT(Splansh2024)
public:
    /// The splash has run once in this process.
    static inline bool isNoFirst = false;
    static constexpr float kPolicyDelay = 3.0f;  // game seconds

    void Start() override;
    /// Shows the direct child "policy".
    void policyShow();

private:
    engine::Routine ShowPolicyLater();
};

}  // namespace game
