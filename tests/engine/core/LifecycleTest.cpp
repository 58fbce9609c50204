/*
 * Drives a World by hand, tick by tick, and checks which component calls happen, in what order,
 * and when objects really go away. Probe components write into a journal owned by the test;
 * comparing the whole journal catches a missing call as well as an extra one. Setup calls such as
 * AddComponent and SetActive act at once, whereas destroys are carried out inside the next Tick.
 * Other tests cover cloning, searches, scene unloading, reparenting and the phase mask of a
 * component class.
 */
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Writes every lifecycle call into a shared journal as "name:Call".
class Probe : public Component {
    RIPOSTE_COMPONENT(Probe)
public:
    Probe(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal_->push_back(name_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;
}  // namespace

// Awake and OnEnable run inside AddComponent on an active object, so both pairs are in the journal
// before the first Tick. Start is left for that Tick, and each phase goes through both probes
// before the next phase begins.
TEST(Lifecycle, FirstFrameOrderAndActivationChanges) {
    World world;
    Journal j;
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    parent.AddComponent<Probe>(&j, "p");
    child.AddComponent<Probe>(&j, "c");
    EXPECT_EQ(j, (Journal{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));

    j.clear();
    world.Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(j, (Journal{"p:Start", "c:Start", "p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:Update",
                          "p:LateUpdate", "c:LateUpdate"}));
    // Start runs once: a deactivate / activate cycle gives OnDisable / OnEnable only.
    j.clear();
    // The change reaches the child through the tree: its OnDisable runs although its own flag
    // stays true, which is why activeInHierarchy and activeSelf differ below.
    parent.SetActive(false);
    EXPECT_EQ(j, (Journal{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    j.clear();
    world.Tick(0.0f);
    EXPECT_TRUE(j.empty());
    parent.SetActive(true);
    // Zero time gives no fixed step, so FixedUpdate is absent from the expected journal while
    // Update and LateUpdate still run.
    world.Tick(0.0f);
    EXPECT_EQ(j, (Journal{"p:OnEnable", "c:OnEnable", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    World world;
    Journal j;
    GameObject& o = world.CreateObject("Sleeper");
    o.SetActive(false);
    auto& probe = o.AddComponent<Probe>(&j, "s");
    probe.SetEnabled(false);
    EXPECT_TRUE(j.empty());
    o.SetActive(true);  // Awake runs even for a disabled component; OnEnable waits for enabling
    EXPECT_EQ(j, (Journal{"s:Awake"}));
    probe.SetEnabled(true);
    world.Tick(0.0f);
    EXPECT_EQ(j, (Journal{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    World world;
    Journal j;
    GameObject& parent = world.CreateObject("Parent");
    // The child's probe joins before the parent's, so that the order of updates can be told from
    // the order of the tree.
    world.CreateObject("Child", &parent).AddComponent<Probe>(&j, "c");
    auto& p = parent.AddComponent<Probe>(&j, "p");
    world.Tick(0.0f);
    j.clear();
    world.Destroy(parent);
    EXPECT_TRUE(parent.destroyed());
    EXPECT_TRUE(p.destroyed());
    EXPECT_EQ(world.Find("Parent"), &parent);  // still there for the rest of the frame
    world.Tick(0.0f);
    // Updates follow the order in which the probes were added, c then p, and the teardown goes
    // from the destroyed object down, p then c. Both OnDisable calls come before the first
    // OnDestroy.
    EXPECT_EQ(j, (Journal{"c:Update", "p:Update", "c:LateUpdate", "p:LateUpdate", "p:OnDisable", "c:OnDisable",
                          "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(world.Find("Parent"), nullptr);
    EXPECT_TRUE(world.activeScene().roots().empty());
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    World world;
    Journal j;
    GameObject& o = world.CreateObject("O");
    auto& a = o.AddComponent<Probe>(&j, "a");
    o.AddComponent<Probe>(&j, "b");
    world.Destroy(a);
    // Component a is now marked twice, by itself and through its object, and the counts below must
    // still be one.
    world.Destroy(o.components()[0]->gameObject());  // and then the object too: each once
    world.Tick(0.0f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:OnDestroy"), 1);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Adder : Component {
        RIPOSTE_COMPONENT(Adder)
    public:
        explicit Adder(Journal* j) : j(j) {}
        void Update() override {
            if (!added) gameObject().AddComponent<Probe>(j, "late");
            added = true;
        }
        Journal* j;
        bool added = false;
    };
    World world;
    Journal j;
    world.CreateObject("O").AddComponent<Adder>(&j);
    world.Tick(0.0f);
    // Awake and OnEnable ran inside the AddComponent call, but the newcomer takes no part in the
    // pass that was under way, nor in that tick's LateUpdate.
    EXPECT_EQ(j, (Journal{"late:Awake", "late:OnEnable"}));
    world.Tick(0.0f);
    EXPECT_EQ(j, (Journal{"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST(Lifecycle, InstantiateCopiesTheTreeAndMendsReferences) {
    struct Holder : Component {
        RIPOSTE_COMPONENT(Holder)
    public:
        GameObject* part = nullptr;
        GameObject* outside = nullptr;
        int value = 0;
        // Copied pointers would otherwise still lead into the template. Map turns a pointer to an
        // object inside the cloned tree into its copy and returns the pointer to an outside object
        // as it is, so part changes and outside does not.
        void RemapReferences(const CloneMap& map) override {
            part = map.Map(part);
            outside = map.Map(outside);
        }
    };
    World world;
    GameObject& other = world.CreateObject("Other");
    auto tmpl = world.CreateTemplate("Fighter");
    GameObject& box = world.CreateObject("SlashBox", tmpl.get());
    box.SetActive(false);
    box.tag = "Slash";
    auto& h = tmpl->AddComponent<Holder>();
    h.part = &box;
    h.outside = &other;
    h.value = 5;
    EXPECT_FALSE(tmpl->activeInHierarchy());  // templates never run

    GameObject& copy = world.Instantiate(*tmpl);
    auto* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 5);
    EXPECT_EQ(ch->part, copy.Find("SlashBox"));
    EXPECT_NE(ch->part, &box);
    EXPECT_EQ(ch->outside, &other);
    // The copy is active although the template it came from is not, while the box keeps its own
    // switched-off flag and its tag.
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(ch->part->activeSelf());
    EXPECT_EQ(ch->part->tag, "Slash");
}

TEST(Lifecycle, FindsByTagTypeAndTree) {
    World world;
    Journal j;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B", &a);
    GameObject& c = world.CreateObject("C", &b);
    b.tag = c.tag = "Enemy";
    c.AddComponent<Probe>(&j, "c");
    a.AddComponent<Probe>(&j, "a");
    EXPECT_EQ(world.FindWithTag("Enemy"), &b);
    // The search upwards begins with the object itself: C finds its own probe, and B, which has
    // none, goes on to its parent's.
    EXPECT_EQ(c.GetComponentInParent<Probe>(), c.GetComponent<Probe>());
    EXPECT_EQ(b.GetComponentInParent<Probe>(), a.GetComponent<Probe>());
    // Switching off B takes C with it, so only the probe on A is left for searches that are not
    // told to include inactive ones.
    b.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);  // active objects only
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(a.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(a.GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(world.Find("A/B/C"), nullptr);
    EXPECT_EQ(a.Find("B/C"), &c);
}

TEST(Lifecycle, SearchesTakeLoadedScenesBeforeTheKeptOnesAndSkipWhatIsOff) {
    World world;
    Journal j;
    Scene& battle = world.CreateScene("Battle", 1);
    // Created first but placed in the persistent scene, so it can only come later in the results
    // if the scene order decides and not the age.
    GameObject& kept = world.CreateObject("Kept", nullptr, &world.persistentScene());
    GameObject& off = world.CreateObject("Off", nullptr, &battle);
    GameObject& on = world.CreateObject("On", nullptr, &battle);
    kept.tag = on.tag = "Enemy";
    Probe& inKept = kept.AddComponent<Probe>(&j, "k");
    Probe& switchedOff = off.AddComponent<Probe>(&j, "off");
    switchedOff.SetEnabled(false);
    Probe& inOn = on.AddComponent<Probe>(&j, "on");

    EXPECT_EQ(world.FindWithTag("Enemy"), &on);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &inOn);  // a switched-off one does not hide the next
    EXPECT_EQ(world.FindObjectOfType<Probe>(true), &switchedOff);
    EXPECT_EQ(world.FindObjectOfType<Probe>([&](Probe& p) { return &p != &inOn; }), &inKept);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(), (std::vector<Probe*>{&inOn, &inKept}));
    EXPECT_EQ(world.Find("Kept"), &kept);
    on.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Enemy"), &kept);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &inKept);
}

TEST(Lifecycle, SurvivesSceneUnloadWhenKeptAcrossLoads) {
    World world;
    Journal j;
    Scene& battle = world.CreateScene("Battle", 1);
    GameObject& keeper = world.CreateObject("Audio", nullptr, &battle);
    keeper.AddComponent<Probe>(&j, "k");
    world.CreateObject("Arena", nullptr, &battle).AddComponent<Probe>(&j, "a");
    // Must come before the unload: it takes the keeper out of the scene, so that unloading
    // destroys only the Arena.
    world.DontDestroyOnLoad(keeper);
    world.UnloadScene(battle);
    world.Tick(0.0f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:OnDestroy"), 0);
    EXPECT_EQ(world.Find("Audio"), &keeper);
    EXPECT_EQ(world.FindScene("Battle"), nullptr);
}

TEST(Lifecycle, SetParentKeepsWorldPlacementWhenAsked) {
    World world;
    GameObject& a = world.CreateObject("A");
    a.transform.localPosition = {10, 0};
    a.transform.localScale = {-2, 2};
    GameObject& b = world.CreateObject("B");
    b.transform.localPosition = {4, 6};
    // Keeping a world position of (4, 6) under a parent at (10, 0) scaled by (-2, 2) gives a local
    // position of (3, 3), since (4 - 10) / -2 = 3 and 6 / 2 = 3. The local x scale becomes -0.5,
    // and -0.5 * -2 gives back the world scale of 1.
    b.SetParent(&a, true);
    Vec2 p = b.transform.position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 6, 1e-4);
    EXPECT_NEAR(b.transform.lossyScale().x, 1, 1e-4);
    EXPECT_EQ(a.transform.TransformPoint({1, 0}).x, 8);  // a mirrored parent faces left
}

TEST(Lifecycle, ComponentDestroyedFromItsObjectsOnDestroyGoesWithTheObject) {
    // An OnDestroy that tidies up a sibling component while the whole object goes: the sibling
    // is freed with its object and must not be visited again by the next round of destroys.
    struct Tidier : Component {
        RIPOSTE_COMPONENT(Tidier)
    public:
        Component* sibling = nullptr;
        void OnDestroy() override { world().Destroy(*sibling); }
    };
    World world;
    Journal j;
    GameObject& o = world.CreateObject("O");
    auto& tidier = o.AddComponent<Tidier>();
    tidier.sibling = &o.AddComponent<Probe>(&j, "s");
    world.Destroy(o);
    world.Tick(0.0f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "s:OnDestroy"), 1);
    EXPECT_TRUE(world.activeScene().roots().empty());
}

namespace {
// Per-frame methods on some classes only; the world runs a component in the phases its class has.
class LateOnly : public Component {
    RIPOSTE_COMPONENT(LateOnly)
public:
    int* calls = nullptr;
    void LateUpdate() override { ++*calls; }
};
class Idle : public Component {
    RIPOSTE_COMPONENT(Idle)
};
class TickingBase : public Component {
public:
    // An empty body still counts as an override, which is what puts Ticking in the Update phase.
    void Update() override {}
};
class Ticking : public TickingBase {
    RIPOSTE_COMPONENT(Ticking)
};
}  // namespace

TEST(Lifecycle, ComponentsRunInThePhasesTheirClassesOverride) {
    using P = Component::Phase;
    // Gives each phase its own bit in the mask, so a phase with value 2 becomes 1 << 2 = 4.
    const auto bit = [](P p) { return 1u << static_cast<unsigned>(p); };
    EXPECT_EQ(LateOnly().RunPhases(), bit(P::LateUpdate));
    EXPECT_EQ(Idle().RunPhases(), 0u);
    EXPECT_EQ(Ticking().RunPhases(), bit(P::Update));  // inherited from its base
    EXPECT_EQ(Probe(nullptr, "").RunPhases(), bit(P::FixedUpdate) | bit(P::Update) | bit(P::LateUpdate));

    // Leaving and joining again mid-pass keeps each list whole.
    World world;
    int calls = 0;
    GameObject& o = world.CreateObject("O");
    o.AddComponent<Idle>();
    auto& late = o.AddComponent<LateOnly>();
    late.calls = &calls;
    world.Tick(1.0f / 60);
    late.SetEnabled(false);
    world.Tick(1.0f / 60);
    late.SetEnabled(true);
    world.Tick(1.0f / 60);
    // The first and the third tick count; the second ran while the component was disabled.
    EXPECT_EQ(calls, 2);
}
