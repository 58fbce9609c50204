#include "engine/core/World.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
World::ReferenceRemapper referenceRemapper = nullptr;
}  // namespace

void World::SetReferenceRemapper(ReferenceRemapper remapper) { referenceRemapper = remapper; }

GameObject* CloneMap::Map(GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

Component* CloneMap::Map(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

const void* CloneMap::MapAny(const void* original) const {
    // Lookups only compare addresses; nothing is read through the pointer.
    if (auto it = objects_.find(static_cast<const GameObject*>(original)); it != objects_.end()) return it->second;
    if (auto it = components_.find(static_cast<const Component*>(original)); it != components_.end()) return it->second;
    return original;
}

World::World(uint64_t seed) : seed_(seed) {
    Time::state() = Time::State{};
    scenes_.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1));
    persistent_ = scenes_.back().get();
}

World::~World() {
    // Objects go first, so their components can still reach routines and subsystems.
    for (auto& s : scenes_) s->roots_.clear();
    // Subsystems go in reverse order of making, so one that uses another made before it goes
    // first; the rest can still be found while one goes.
    ordered_.clear();
    while (!subsystems_.empty()) {
        Subsystem* going = subsystems_.back().get();
        subsystems_.back().reset();
        std::replace(byId_.begin(), byId_.end(), going, static_cast<Subsystem*>(nullptr));
        subsystems_.pop_back();
    }
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    Scene& s = *scenes_.back();
    if (!active_) active_ = &s;
    return s;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    AnyScene([&](Scene& s) { return out.push_back(&s), false; });
    return out;
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name == name) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == persistent_ || !scene.loaded_) return;
    scene.loaded_ = false;
    for (auto& r : scene.roots_) Destroy(*r);
    pendingUnloads_.push_back(&scene);
    if (active_ == &scene) {
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_ && s.get() != persistent_) active_ = s.get();
    }
}

GameObject& World::CreateObject(std::string name, GameObject* parent, Scene* scene) {
    if (parent) {
        auto o = std::make_unique<GameObject>(*this, std::move(name));
        GameObject& ref = *o;
        ref.parent_ = parent;
        parent->children_.push_back(std::move(o));
        ref.TreeChanged();
        ref.RefreshActive();
        return ref;
    }
    return Place(CreateTemplate(std::move(name)), scene);
}

std::unique_ptr<GameObject> World::CreateTemplate(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& World::Place(std::unique_ptr<GameObject> object, Scene* scene) {
    if (!scene) scene = active_ ? active_ : &CreateScene("Untitled");
    GameObject& ref = *object;
    ref.scene_ = scene;
    scene->roots_.push_back(std::move(object));
    ref.TreeChanged();
    ref.RefreshActive();
    return ref;
}

std::unique_ptr<GameObject> World::CloneTree(const GameObject& src, CloneMap& map, std::vector<NewComponent>& made) {
    auto copy = CreateTemplate(src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->activeSelf_ = src.activeSelf_;
    copy->transform.CopyLocal(src.transform);
    map.objects_[&src] = copy.get();
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        auto cc = c->Clone();
        map.components_[c.get()] = cc.get();
        made.push_back(NewComponent{copy.get(), std::move(cc)});
    }
    for (auto& child : src.children_) {
        auto cc = CloneTree(*child, map, made);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<NewComponent> made;
    auto copy = CloneTree(original, map, made);
    // References are mended before anything wakes, so Awake already sees the copy's own parts.
    for (auto& m : made) {
        if (referenceRemapper) referenceRemapper(*m.component, map);
        m.component->RemapReferences(map);
    }
    for (auto& m : made) {
        m.component->gameObject_ = m.owner;
        m.owner->components_.push_back(std::move(m.component));
    }
    if (parent) {
        GameObject& ref = *copy;
        ref.parent_ = parent;
        parent->children_.push_back(std::move(copy));
        ref.TreeChanged();
        ref.RefreshActive();
        return ref;
    }
    return Place(std::move(copy));
}

void World::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    MarkDestroyed(object);
    pendingObjectDestroys_.push_back(&object);
}

void World::MarkDestroyed(GameObject& o) {
    o.destroyed_ = true;
    for (auto& c : o.children_) MarkDestroyed(*c);
}

void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    if (component.gameObject_) component.gameObject_->TreeChanged();
    // One whose object already goes is freed with it; a pending entry would outlive it.
    if (component.gameObject_ && component.gameObject_->destroyed_) return;
    pendingComponentDestroys_.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_ || !root->scene_) return;
    Scene* from = root->scene_;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
    persistent_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    root->scene_ = persistent_;
}

namespace {
GameObject* FirstWithTag(GameObject& o, std::string_view tag) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.tag == tag && !o.destroyed()) return &o;
    for (auto& c : o.children())
        if (GameObject* f = FirstWithTag(*c, tag)) return f;
    return nullptr;
}
}  // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    AnyScene([&](const Scene& s) {
        for (auto& r : s.roots())
            if ((found = FirstWithTag(*r, tag))) return true;
        return false;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyed() && o.tag == tag) out.push_back(&o);
    });
    return out;
}

namespace {
bool TreeHolds(const GameObject& root, const GameObject* object) {
    if (&root == object) return true;
    for (auto& c : root.children())
        if (TreeHolds(*c, object)) return true;
    return false;
}
}  // namespace

bool World::Contains(const GameObject* object) const {
    // A walk of the live trees without a list of its own: callers ask after every free.
    if (!object) return false;
    for (auto& s : scenes_) {
        if (s.get() != persistent_ && !s->loaded_) continue;
        for (auto& r : s->roots_)
            if (TreeHolds(*r, object)) return true;
    }
    return false;
}

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    GameObject* found = nullptr;
    AnyScene([&](const Scene& s) {
        for (auto& r : s.roots()) {
            if (r->name != rootName || !r->activeInHierarchy()) continue;
            GameObject* f = slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
            if (f && f->activeInHierarchy()) return (found = f), true;
        }
        return false;
    });
    return found;
}

size_t World::NextSubsystemId() {
    static std::atomic<size_t> next{0};  // balance runs make worlds on several threads
    return next++;
}

void World::AddSubsystem(size_t id, std::unique_ptr<Subsystem> s) {
    Subsystem* raw = s.get();
    if (byId_.size() <= id) byId_.resize(id + 1, nullptr);
    byId_[id] = raw;
    subsystems_.push_back(std::move(s));
    // Made during a phase (a scene loaded at the frame's end wakes components that ask for
    // one): it joins the order once the phase has finished with the list.
    if (phaseDepth_ > 0) {
        joining_.push_back(raw);
        return;
    }
    InsertOrdered(raw);
}

void World::InsertOrdered(Subsystem* raw) {
    auto at = std::upper_bound(ordered_.begin(), ordered_.end(), raw,
                               [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
    ordered_.insert(at, raw);
}

void World::Enabled(Component& c) {
    // Only the phases the component's class has code for: most components have none.
    const unsigned phases = c.RunPhases();
    for (size_t p = 0; p < kPhases; ++p) {
        if (!(phases & (1u << p))) continue;
        c.phaseSlots_[p] = static_cast<int>(phases_[p].components.size());
        phases_[p].components.push_back(&c);
    }
    if (!c.started_) pendingStart_.push_back(&c);
}

void World::Disabled(Component& c) {
    for (size_t p = 0; p < kPhases; ++p) {
        if (c.phaseSlots_[p] < 0) continue;
        phases_[p].components[static_cast<size_t>(c.phaseSlots_[p])] = nullptr;
        c.phaseSlots_[p] = -1;
        ++phases_[p].holes;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    CompactRunning();
}

void World::CompactRunning() {
    if (iterating_ > 0) return;
    for (size_t p = 0; p < kPhases; ++p) {
        PhaseList& list = phases_[p];
        if (list.holes == 0) continue;
        size_t w = 0;
        for (Component* c : list.components) {
            if (!c) continue;
            c->phaseSlots_[p] = static_cast<int>(w);
            list.components[w++] = c;
        }
        list.components.resize(w);
        list.holes = 0;
    }
}

void World::RunStarts() {
    // A component enabled by another's Start also starts this frame (index loop sees additions).
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->running_) continue;
        c->started_ = true;
        Component::ActingScope acting(c);
        c->Start();
    }
    pendingStart_.clear();
}

template <class M>
void World::RunAll(Component::Phase phase, M method) {
    ++iterating_;
    std::vector<Component*>& list = phases_[static_cast<size_t>(phase)].components;
    const size_t n = list.size();  // components enabled during the pass join next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_) {
            Component::ActingScope acting(c);
            (c->*method)();
        }
    }
    --iterating_;
    CompactRunning();
}

void World::RequestQuit() {
    if (!quitRequested_) RIPOSTE_TRACE("quit");
    quitRequested_ = true;
}

void World::Tick(float realDt) {
    Time::State& t = Time::state();
    // The game speed scales the frame as a whole: game and real time of the world alike.
    const float dt = std::clamp(realDt, 0.0f, kMaxFrameTime) * t.gameSpeed;
    t.unscaledDeltaTime = dt;
    t.realtime += dt;

    EachSubsystem([&](Subsystem& s) { s.Input(); });
    EachSubsystem([&](Subsystem& s) { s.Messages(); });

    // Start comes before a component's first FixedUpdate as well as its first Update.
    RunStarts();

    // Fixed steps on game time: the accumulator takes this frame's scaled time, and each step
    // reads the step length afresh, since slow motion may change it from inside a step.
    t.fixedAccumulator += static_cast<double>(dt) * Time::frameScale();
    int steps = 0;
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        const float step = t.fixedDeltaTime;
        t.fixedAccumulator -= step;
        t.inFixedStep = true;
        RunAll(Component::Phase::FixedUpdate, &Component::FixedUpdate);
        EachSubsystem([&](Subsystem& s) { s.FixedStep(step); });
        t.inFixedStep = false;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) t.fixedAccumulator = 0.0;

    // Game time of the frame uses the time scale as it stands after the fixed steps (and a hold
    // begun in them: a hit-stop starts on the frame of its blow).
    t.deltaTime = dt * Time::frameScale();
    t.time += t.deltaTime;

    RunStarts();
    RunAll(Component::Phase::Update, &Component::Update);
    routines_.Resume();
    EachSubsystem([&](Subsystem& s) { s.Animate(t.deltaTime); });
    RunAll(Component::Phase::LateUpdate, &Component::LateUpdate);
    EachSubsystem([&](Subsystem& s) { s.LateFrame(t.deltaTime); });
    if (!headless)
        EachSubsystem([&](Subsystem& s) { s.Render(); });

    FlushDestroys();
    EachSubsystem([&](Subsystem& s) { s.EndOfFrame(); });
    ++t.frameCount;
}

void World::DestroyNow(GameObject& o) {
    // OnDisable over the whole tree first, then OnDestroy from the object down.
    if (o.activeInHierarchy_) o.Deactivate();
    DestroyTree(o);
}

void World::DestroyTree(GameObject& g) {
    for (auto& c : g.components_) {
        routines_.StopAll(c.get());
        Component::ActingScope acting(c.get());
        if (c->awoken_) c->OnDestroy();
        routines_.StopAll(c.get());  // OnDestroy must not leave a routine behind
    }
    // The last child first: the order in which destroy callbacks have always come.
    for (size_t i = g.children_.size(); i-- > 0;) DestroyTree(*g.children_[i]);
}

void World::FlushDestroys() {
    // Destroys asked for during OnDestroy are handled in the same flush.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // The lists trade buffers with scratch ones instead of being moved out, so a steady game
        // keeps every buffer's capacity (a flush from inside an OnDestroy gets empty scratch).
        std::vector<Component*> components;
        components.swap(flushingComponents_);
        components.clear();
        components.swap(pendingComponentDestroys_);
        for (Component* c : components) {
            GameObject& o = *c->gameObject_;
            if (o.destroyed_) continue;  // goes with its object below
            {
                Component::ActingScope acting(c);
                if (c->running_) {
                    c->running_ = false;
                    c->OnDisable();
                    Disabled(*c);
                }
                routines_.StopAll(c);
                if (c->awoken_) c->OnDestroy();
                routines_.StopAll(c);
            }
            std::erase_if(o.components_, [c](auto& p) { return p.get() == c; });
            o.TreeChanged();
            ++freedCount_;
        }
        std::vector<GameObject*> objects;
        objects.swap(flushingObjects_);
        objects.clear();
        objects.swap(pendingObjectDestroys_);
        // An object whose parent also goes is handled with its parent.
        std::erase_if(objects, [](GameObject* o) { return o->parent_ && o->parent_->destroyed_; });
        for (GameObject* o : objects) {
            DestroyNow(*o);
            std::unique_ptr<GameObject> gone = o->DetachFromOwner();
            ++freedCount_;
        }
        components.clear();
        flushingComponents_.swap(components);
        objects.clear();
        flushingObjects_.swap(objects);
    }
    for (Scene* s : pendingUnloads_)
        std::erase_if(scenes_, [s](auto& p) { return p.get() == s; });
    pendingUnloads_.clear();
}

}  // namespace engine
