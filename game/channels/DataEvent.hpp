#pragma once
// The health channel: every fighter's Data raises it with itself when its health changes; the
// receivers read the health fields of the Data they are given.
#include "engine/core/Event.hpp"

#include <string>

namespace game {

class Data;

class DataEvent {
public:
    engine::Event<Data*> onEventRaised;
    /// Content path of the channel file, set by the content store; names it in traces.
    std::string assetPath;

    /// Calls every handler with `data` (the channel copies nothing).
    void OnHealthChange(Data* data);
};

}  // namespace game
