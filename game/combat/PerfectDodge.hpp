#pragma once
// PerfectDodge: on a fighter's dodge trigger. Every physics step in which an attack overlaps the
// trigger counts as a perfect dodge, so the reaction repeats for as long as the overlap lasts.
#include "engine/core/Component.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class PerfectDodge : public engine::Component {
    RIPOSTE_COMPONENT(PerfectDodge)
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void Dodge(engine::Collider2D& other);
};

}  // namespace game
