#pragma once
// A channel without payload. The camera-shake channel uses both lists: the ordinary one asks for
// a normal shake, the heavy one for the strong shake after a heavy attack.
#include "engine/core/Event.hpp"

#include <string>

namespace game {

class VoidEvent {
public:
    engine::Event<> OnEventRaised;
    engine::Event<> OnHeavyAttackEventRaised;  // independent of OnEventRaised
    /// Content path of the channel file, set by the content store; names it in traces.
    std::string assetPath;

    /// Calls every handler of OnEventRaised, in the order they were added.
    void RaisedEvent();
    /// Calls every handler of OnHeavyAttackEventRaised.
    void HeavyAttackRaisedEvent();
};

}  // namespace game
