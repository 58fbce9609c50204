#pragma once
// SceneManager: loads scene files into the world and unloads them.
//
// Requests are carried out at the end of the first frame that begins after the request (never
// inside the request itself), after that frame's pending destroys; their `completed` event is
// raised right then, on the main thread. A single-mode load replaces every loaded scene except
// the persistent one ("DontDestroyOnLoad"); an additive load joins the loaded scenes. A scene
// whose file has errors is refused whole: its errors are logged, the operation completes with
// `succeeded` false and nothing is added.
#include "engine/assets/Assets.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

/// A load or unload in progress.
class SceneOperation {
public:
    std::string path;            // content path of the scene file
    Scene* scene = nullptr;      // a load's new scene (null when refused); an unload's scene until it is done
    bool isDone = false;
    bool succeeded = false;      // false: refused, not listed, or nothing to unload
    int priority = 0;            // among loads due at one frame's end, higher ones go first
    std::vector<LoadError> errors;
    /// Raised once, at the end of the frame that carried the operation out.
    Event<SceneOperation&> completed;
};
using SceneOperationHandle = std::shared_ptr<SceneOperation>;

class SceneManager final : public Subsystem {
public:
    explicit SceneManager(World& world);

    /// Loads the project's scene `name` (content/project.json); an unknown name completes failed.
    SceneOperationHandle LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads the project's scene with build index `buildIndex`.
    SceneOperationHandle LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads the scene file at content path `path` (listed in the project or not).
    SceneOperationHandle LoadScenePathAsync(std::string_view path, LoadSceneMode mode = LoadSceneMode::Additive,
                                            int priority = 0);
    /// Unloads `scene` (its objects get OnDisable and OnDestroy); the persistent scene stays.
    SceneOperationHandle UnloadSceneAsync(Scene& scene);
    /// Unloads the loaded scene that came from content path `path`; completes failed when none did.
    SceneOperationHandle UnloadScenePathAsync(std::string_view path);

    /// Builds the scene at `path` and places it at once (start-up, tools); null when refused,
    /// with the reasons in `errors`.
    Scene* LoadSceneNow(std::string_view path, LoadSceneMode mode, std::vector<LoadError>& errors);
    /// The loaded scene that came from content path `path`, or null.
    Scene* FindLoaded(std::string_view path) const;
    /// Operations asked for and not yet done.
    size_t pendingCount() const { return queued_.size() + due_.size(); }
    /// Raised for each load refused (its errors logged), just before its `completed`: a runner
    /// that cannot go on without the scene (a headless run) ends there.
    Event<const SceneOperation&> loadRefused;

    void Input() override;
    void EndOfFrame() override;

private:
    struct Loaded {
        Scene* scene;
        std::string path;
    };
    struct Request {
        SceneOperationHandle operation;
        bool unload;
        LoadSceneMode mode;
    };

    SceneOperationHandle Queue(std::string path, bool unload, LoadSceneMode mode, int priority, Scene* scene);
    void Carry(Request& request);
    Scene* Place(std::string_view path, LoadSceneMode mode, std::vector<LoadError>& errors);
    void Forget(Scene& scene);

    Assets& assets_;
    std::vector<Loaded> loaded_;
    std::vector<Request> queued_;  // asked during this frame: due from the next one
    std::vector<Request> due_;     // carried out at this frame's end
};

}  // namespace engine
