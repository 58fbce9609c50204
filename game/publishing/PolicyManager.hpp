#pragma once
// PolicyManager: the privacy policy: its button asks the host to show it.
// A publisher element: see HostLabel.
#include "game/publishing/HostLabel.hpp"

#include <string>

namespace game {

class PolicyManager : public HostLabel {
    RIPOSTE_COMPONENT(PolicyManager)
public:
    /// Set once the button has been wired.
    bool FirstEnable = false;

    void Awake() override;
    void OnEnable() override;
    /// Asks the host for its "Policy" screen.
    void Policy();
    /// The host's answer to "SetPolicy".
    void setPolicy(std::string value) { Answer(value); }

protected:
    std::string_view HostMethod() const override { return "SetPolicy"; }
    std::string_view CallbackName() const override { return "setPolicy"; }
    void OnClick() override;
};

}  // namespace game
