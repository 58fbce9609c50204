#pragma once
// Wiring: every event connection a scene's content makes, read from the scene file and the
// templates it places (with their instance's settings and overrides replacing the template's
// lists, as loading does). `riposte --check --wiring SCENE` prints it, so a reader finds who calls
// an operation without searching the content by hand.
#include "engine/reflect/LoadContext.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;

struct Connection {
    std::string source;     // path of the raising object in the scene ("Player")
    std::string component;  // its component ("Character")
    std::string event;      // the event field ("skillBall")
    std::string target;     // path of the called object in the scene, or "asset:…" for a channel
    std::string targetComponent;
    std::string operation;
    std::string file;       // where the connection is written, and its JSON path
    std::string path;
    /// "Player Character.skillBall → UI/QueueMobile SpawnerMobile.Check".
    std::string ToString() const;
};

/// The connections of the scene at content path `scene`, in file order; unreadable files and
/// malformed connections are reported into `errors` (loading the scene reports the rest).
std::vector<Connection> SceneWiring(Assets& assets, std::string_view scene, std::vector<LoadError>& errors);

}  // namespace engine
