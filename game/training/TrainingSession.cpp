/*
 * Reflects practiseCombo alone, so the panel's options stay plain members, and leaves finding or
 * making the session to MyHelper::Create.
 */
#include "game/training/TrainingSession.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/publishing/MyHelper.hpp"

namespace game {

RIPOSTE_REFLECT(TrainingSession, t) { t.Field("practiseCombo", &TrainingSession::practiseCombo); }

TrainingSession& TrainingSession::Of(engine::World& world) { return MyHelper::Create<TrainingSession>(world); }

}  // namespace game
