#pragma once
// The health channel: every fighter's Data raises it with itself when its health changes; the
// receivers read the health fields of the Data they are given.
#include "engine/core/Event.hpp"

namespace game {

class Data;

class DataEvent {
public:
    engine::Event<Data*> onEventRaised;

    /// Calls every handler with `data` (the channel copies nothing).
    void OnHealthChange(Data* data) { onEventRaised.Invoke(data); }
};

}  // namespace game
