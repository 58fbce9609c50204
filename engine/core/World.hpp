#pragma once
// World: owns the scenes, their objects, the routines and the subsystems, and runs one frame.
//
// World::Tick(realDt) runs a frame of `realDt` real seconds (clamped to 1/3 s):
//   1 input, 2 host messages, 3 fixed steps (FixedUpdate, physics, triggers),
//   4 Start then Update, 5 routines, 6 animators, 7 LateUpdate then tweens and camera,
//   8 render (not headless), 9 pending destroys and scene-load completions.
// The game clock (Time) belongs to the world running on this thread; making a world resets it.
#include "engine/core/GameObject.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Subsystem.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// Pairs of originals and copies made by World::Instantiate; components with references inside
/// their own tree use it to point at the copy's parts.
class CloneMap {
public:
    GameObject* Map(GameObject* original) const;
    Component* Map(Component* original) const;
    /// An object or a component of the original tree mapped to its copy; anything else unchanged.
    const void* MapAny(const void* original) const;
    template <class T>
    T* MapAs(T* original) const { return static_cast<T*>(Map(static_cast<Component*>(original))); }

private:
    friend class World;
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

class World {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // real seconds; longer frames are cut
    static constexpr int kMaxFixedStepsPerFrame = 400;    // guard against a tiny step length

    explicit World(uint64_t seed = 0);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// Runs one frame of `realDt` real seconds.
    void Tick(float realDt);
    /// Headless worlds skip the render phase.
    bool headless = true;
    /// Asks whoever runs the world (the window loop, a headless run) to end the run after this
    /// frame, as a player quitting the game does; the process then exits with status 0.
    void RequestQuit();
    bool quitRequested() const { return quitRequested_; }
    /// Set by a runner that opens some scenes in a world of their own (the window: each battle a
    /// fight of its own, recorded from its first frame). Given a scene's content path, true when
    /// the runner takes that load over: it ends this world after the frame and opens the scene in
    /// a new one. Unset (headless runs, tests): every scene loads in place.
    std::function<bool(const std::string& scenePath)> sceneHandOff;
    /// Asks whoever runs the world for something beyond it, by name, after this frame ("replays":
    /// the player's recorded fights; "watchAgain": the fight just played). A runner that offers
    /// nothing of the kind lets it go.
    void AskRunner(std::string request) { runnerRequest_ = std::move(request); }
    /// The request of this frame, now taken; empty when none.
    std::string TakeRunnerRequest() { return std::exchange(runnerRequest_, std::string()); }
    /// Scene list, tags, layers and collision matrix (content/project.json).
    ProjectSettings project;

    // --- scenes ---
    /// A new empty scene; the first one made becomes the active scene.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene& activeScene() const { return *active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    /// The scene of objects that survive scene loads.
    Scene& persistentScene() const { return *persistent_; }
    /// Destroys the scene's objects (end of frame) and removes it.
    void UnloadScene(Scene& scene);
    /// The loaded scenes in search order: the persistent scene last.
    std::vector<Scene*> scenes() const;
    /// Calls `fn(Scene&)` on the loaded scenes in search order until it returns true; true when
    /// one did. Builds no list (the searches below run every frame).
    template <class F>
    bool AnyScene(F&& fn) const {
        for (auto& s : scenes_)
            if (s.get() != persistent_ && s->loaded_ && fn(*s)) return true;
        return fn(*persistent_);
    }
    Scene* FindScene(std::string_view name) const;

    // --- objects ---
    /// A new active object: a root of `scene` (default the active scene), or a child of `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr);
    /// An object in no scene (a template); it never runs until copied with Instantiate.
    std::unique_ptr<GameObject> CreateTemplate(std::string name);
    /// Places a template object made by CreateTemplate as a root of `scene` and wakes it.
    GameObject& Place(std::unique_ptr<GameObject> object, Scene* scene = nullptr);
    /// Copies `original` and its whole tree (a template or a live object) under `parent` or as
    /// a root of the active scene; the copy wakes at once when active.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Removes the object and its children at the end of the frame (OnDisable, OnDestroy first).
    void Destroy(GameObject& object);
    /// Removes one component at the end of the frame.
    void Destroy(Component& component);
    /// Carries out the pending destroys and scene unloads now instead of at the frame's end (the
    /// scene manager does, so that an old scene is gone before the new one wakes). Not during
    /// a component pass.
    void FlushDestroys();
    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    /// The first active object with `tag`, in scene and tree order; null when none.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// A root of any loaded scene by name, or a path from it ("Canvas/Menu"); active objects only.
    GameObject* Find(std::string_view path) const;
    /// Every live component of type T on active objects (or all objects), in scene and tree order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectOfType<T>([&](T& t) { return out.push_back(&t), false; }, includeInactive);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return FindObjectOfType<T>([](T&) { return true; }, includeInactive);
    }
    /// The first such component that `accept(T&)` takes, with no list built.
    template <class T, class P>
    T* FindObjectOfType(P&& accept, bool includeInactive = false) const {
        T* found = nullptr;
        AnyScene([&](const Scene& s) {
            for (auto& r : s.roots())
                if ((found = r->FindInChildren<T>([&](T& t) { return (includeInactive || t.enabled()) && accept(t); },
                                                   includeInactive)))
                    return true;
            return false;
        });
        return found;
    }
    /// True while `object` is an object of a loaded scene. Compares addresses only, so it may be
    /// asked about a pointer whose object has been freed.
    bool Contains(const GameObject* object) const;
    /// Calls `fn(GameObject&)` on every object of every loaded scene (tree order).
    template <class F>
    void ForEachObject(F&& fn) const {
        AnyScene([&](const Scene& s) {
            for (auto& r : s.roots()) VisitTree(*r, fn);
            return false;
        });
    }

    // --- randomness ---
    uint64_t seed() const { return seed_; }
    /// A generator of its own for `stream` ("enemy.ai"), derived from the world seed.
    Random MakeRandom(std::string_view stream) const { return Random(Random::Derive(seed_, stream)); }

    RoutineScheduler& routines() { return routines_; }

    /// Counts the objects and components freed so far. A component that keeps plain pointers
    /// to others checks them again when this has moved on since it last looked.
    uint64_t freedCount() const { return freedCount_; }

    /// Called on every component copied by Instantiate, before its own RemapReferences; the
    /// content registry installs it to mend the references it knows of (engine/reflect).
    using ReferenceRemapper = void (*)(Component& copy, const CloneMap& map);
    static void SetReferenceRemapper(ReferenceRemapper remapper);

    /// The world's subsystem of type T, made on first use with T(World&).
    template <class T>
    T& GetSubsystem() {
        if (T* found = FindSubsystem<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        AddSubsystem(SubsystemId<T>(), std::move(made));
        return ref;
    }
    /// Null until something made it. Per-frame code may ask freely: it is an index, not a search.
    template <class T>
    T* FindSubsystem() const {
        const size_t id = SubsystemId<T>();
        return id < byId_.size() ? static_cast<T*>(byId_[id]) : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;

    // A tree version no object of this world has had yet (GameObject::treeVersion).
    uint64_t NextTreeVersion() { return ++treeVersions_; }

    template <class F>
    static void VisitTree(GameObject& o, F& fn) {
        fn(o);
        for (size_t i = 0; i < o.childCount(); ++i) VisitTree(*o.GetChild(i), fn);
    }
    // A number for each subsystem class, the same in every world of the process (given on first use).
    static size_t NextSubsystemId();
    template <class T>
    static size_t SubsystemId() {
        static const size_t id = NextSubsystemId();
        return id;
    }
    void AddSubsystem(size_t id, std::unique_ptr<Subsystem> s);
    template <class F>
    void EachSubsystem(F&& fn) {
        ++phaseDepth_;
        for (Subsystem* s : ordered_) fn(*s);
        if (--phaseDepth_ == 0) {
            for (Subsystem* s : joining_) InsertOrdered(s);
            joining_.clear();
        }
    }
    void InsertOrdered(Subsystem* s);
    struct NewComponent {
        GameObject* owner;
        std::unique_ptr<Component> component;
    };
    std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map, std::vector<NewComponent>& made);

    // Lifecycle bookkeeping called by GameObject and Component.
    void Enabled(Component& c);    // after OnEnable: joins the running list, Start pending
    void Disabled(Component& c);   // after OnDisable: leaves the running list and the pending starts
    void RunStarts();
    template <class M>
    void RunAll(Component::Phase phase, M method);
    void DestroyNow(GameObject& o);
    void DestroyTree(GameObject& o);     // OnDestroy of a whole tree
    static void MarkDestroyed(GameObject& o);
    void CompactRunning();

    uint64_t seed_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;  // in making order
    std::vector<Subsystem*> byId_;                   // by SubsystemId, null where not made
    std::vector<Subsystem*> ordered_;              // subsystems by Order(), then creation
    std::vector<Subsystem*> joining_;              // made during a phase, not yet in ordered_
    int phaseDepth_ = 0;
    // Per phase, the enabled components of active objects whose class has code for it, in
    // enabling order; a component that leaves leaves a hole until the pass is over.
    static constexpr size_t kPhases = Component::kPhaseCount;
    struct PhaseList {
        std::vector<Component*> components;
        size_t holes = 0;
    };
    std::array<PhaseList, kPhases> phases_;
    int iterating_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<Scene*> pendingUnloads_;
    std::vector<GameObject*> flushingObjects_;     // scratch of FlushDestroys
    std::vector<Component*> flushingComponents_;
    uint64_t freedCount_ = 0;
    uint64_t treeVersions_ = 0;
    bool quitRequested_ = false;
    std::string runnerRequest_;
};

}  // namespace engine
