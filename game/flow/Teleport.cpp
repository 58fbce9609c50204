/*
 * Gives a scene's buttons their navigation: each reflected operation picks one of the scene fields
 * and a fade flag, and Go turns the pair into a request on the channel.
 */
#include "game/flow/Teleport.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/SceneLoadEvent.hpp"
#include "game/publishing/ADSS.hpp"

namespace game {

// Go is not registered: it is private and takes arguments that the public operations fill in.
RIPOSTE_REFLECT(Teleport, t) {
    t.Field("sceneLoadEvent", &Teleport::sceneLoadEvent);
    t.Field("sceneToGo", &Teleport::sceneToGo);
    t.Field("sceneToBack", &Teleport::sceneToBack);
    t.Field("mainScene", &Teleport::mainScene);
    t.Field("menuScene", &Teleport::menuScene);
    t.Field("trainScene", &Teleport::trainScene);
    t.Field("guideScene", &Teleport::guideScene);
    t.Operation("Transition", &Teleport::Transition);
    t.Operation("BackToPreviousScene", &Teleport::BackToPreviousScene);
    t.Operation("GoToMainScene", &Teleport::GoToMainScene);
    t.Operation("GoToMenu", &Teleport::GoToMenu);
    t.Operation("GoToTrain", &Teleport::GoToTrain);
    t.Operation("GoToGuide", &Teleport::GoToGuide);
}

// Returns nothing, so a caller cannot tell that a request was dropped because another load was
// running.
void Teleport::Go(GameSceneEvent* destination, bool fade) {
    // Only the channel is checked here; an unset destination is passed on as null.
    if (sceneLoadEvent) sceneLoadEvent->RaiseLoadRequestEvent(destination, fade);
    // Every navigation is a moment for the host's advert, whether or not the loader took it.
    ADSS::Ins(world()).ShowCustomAd();
}

}  // namespace game
