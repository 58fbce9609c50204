#pragma once
// HWZhuXiao: account deletion: its button asks the host to clear the game's data.
// A publisher element: see HostLabel.
#include "game/publishing/HostLabel.hpp"

#include <string>

namespace game {

class HWZhuXiao : public HostLabel {
    RIPOSTE_COMPONENT(HWZhuXiao)
public:
    /// Set once the button has been wired.
    bool FirstEnable = false;

    void Awake() override;
    void OnEnable() override;
    /// The host's answer to "SetZhuXiao".
    void setZhuXiao(std::string value) { Answer(value); }

protected:
    std::string_view HostMethod() const override { return "SetZhuXiao"; }
    std::string_view CallbackName() const override { return "setZhuXiao"; }
    void OnClick() override;
};

}  // namespace game
