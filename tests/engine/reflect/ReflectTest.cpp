/*
 * Tests how JSON content is loaded into component fields by name, and how events and messages call
 * component operations by name. The fixture builds a small world with a Sample on the player and a
 * Target on its child, and Read feeds JSON text through ReadFields into the Sample. Errors gather
 * in a list that the load context was built with, and the tests compare their text. Target logs
 * the calls it receives, which shows who was called, in what order and with which arguments. The
 * last test copies the whole tree and checks where the references in the copy lead.
 */
#include "engine/reflect/Reflect.hpp"

#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LoadContext;
using engine::LoadError;
using nlohmann::json;

namespace {

enum class Stance { Low, High };

class Target : public engine::Component {
    RIPOSTE_COMPONENT(Target)
public:
    std::vector<std::string> calls;
    // The cast to int keeps the log short: std::to_string on the float 3.0f would give "3.000000"
    // instead of "3".
    void Hit(int damage, float force) { calls.push_back("Hit " + std::to_string(damage) + " " + std::to_string(static_cast<int>(force))); }
    void Ping() { calls.push_back("Ping"); }
    void Heal(float amount) { calls.push_back("Heal " + std::to_string(static_cast<int>(amount))); }
};

// Holds one field for each kind of value the loader is tested with. The starting values of speed
// and share are checked again after a failed load, so changing them here breaks that test.
class Sample : public engine::Component {
    RIPOSTE_COMPONENT(Sample)
public:
    float speed = 1;
    int count = 0;
    bool on = false;
    std::string label;
    engine::Vec2 offset;
    engine::Color tint;
    engine::LayerMask mask;
    Stance stance = Stance::Low;
    engine::GameObject* other = nullptr;
    Target* target = nullptr;
    engine::Component* any = nullptr;  // takes any component: content must name it
    std::vector<int> steps;
    float share = 0.5f;
    engine::Event<int, float> onHit;
};

// The names are what content writes, and their order shows up in the error text "expected one of
// Low, High (Stance)".
RIPOSTE_ENUM(Stance, {"Low", Stance::Low}, {"High", Stance::High});
// The order of registration matters to the tests: an unknown operation is reported with the list
// "Hit, Ping, Heal".
RIPOSTE_REFLECT(Target, t) {
    t.Operation("Hit", &Target::Hit);
    t.Operation("Ping", &Target::Ping);
    t.Operation("Heal", &Target::Heal);
}
// The strings are the JSON keys. A key that is not registered here is reported as an error rather
// than skipped, as "nope" shows below.
RIPOSTE_REFLECT(Sample, t) {
    t.Field("speed", &Sample::speed);
    t.Field("count", &Sample::count);
    t.Field("on", &Sample::on);
    t.Field("label", &Sample::label);
    t.Field("offset", &Sample::offset);
    t.Field("tint", &Sample::tint);
    t.Field("mask", &Sample::mask);
    t.Field("stance", &Sample::stance);
    t.Field("other", &Sample::other);
    t.Field("target", &Sample::target);
    t.Field("any", &Sample::any);
    t.Field("steps", &Sample::steps);
    // The range is checked on load: 2 is refused with "expected a number from 0 to 1" and the
    // field keeps its old value.
    t.Field("share", &Sample::share, engine::reflect::InRange(0.0, 1.0));
    t.Field("onHit", &Sample::onHit);
}

// Looks "@Path" up among the world's loaded scenes.
struct WorldScope : engine::ObjectScope {
    // Has no default value; the fixture's constructor sets it before a load can call FindObject.
    engine::World* world;
    engine::GameObject* FindObject(std::string_view path) const override { return world->Find(path); }
    // This text ends the message for a dangling reference: no object "Nobody" in the test world.
    std::string Describe() const override { return "the test world"; }
};

// Members are initialised in the order they are declared, and the order counts: errors must come
// before ctx, world before the objects, and player before box, its child. Target sits on the box
// and Sample on the player, so "@Player" has no Target, which the error cases use.
struct ReflectFixture : ::testing::Test {
    engine::World world;
    WorldScope scope;
    std::vector<LoadError> errors;
    LoadContext ctx{"test.json", errors};
    engine::GameObject& player = world.CreateObject("Player");
    engine::GameObject& box = world.CreateObject("SlashBox", &player);
    Target& target = box.AddComponent<Target>();
    Sample& sample = player.AddComponent<Sample>();

    ReflectFixture() {
        world.project.layers[8] = "Player";
        world.project.layers[9] = "Enemy";
        scope.world = &world;
        ctx.world = &world;
        ctx.scope = &scope;
    }
    // Loads into the same Sample each time and returns false when a value was refused. Errors from
    // earlier calls stay in the list, so a test that reads more than once must clear it. Malformed
    // JSON does not end up there, since json::parse throws.
    bool Read(const char* text) {
        return engine::reflect::ReadFields(sample, json::parse(text), ctx);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (auto& e : errors) out.push_back(e.ToString());
        return out;
    }
};

}  // namespace

TEST_F(ReflectFixture, FieldsOfEveryKindAreSetByName) {
    // "other" and "target" hold the same path, and the field's type decides whether the object or
    // its Target component is stored. The non-ASCII label checks that UTF-8 text comes through
    // whole.
    ASSERT_TRUE(Read(R"({ "speed": 2.5, "count": 3, "on": true, "label": "刀", "offset": [1, -2],
        "tint": "#ff000080", "mask": ["Player", "Enemy"], "stance": "High", "other": "@Player/SlashBox",
        "target": "@Player/SlashBox", "steps": [4, 5, 6] })"))
        << testing::PrintToString(Messages());
    EXPECT_FLOAT_EQ(sample.speed, 2.5f);
    EXPECT_EQ(sample.count, 3);
    EXPECT_TRUE(sample.on);
    EXPECT_EQ(sample.label, "刀");
    EXPECT_EQ(sample.offset, (engine::Vec2{1, -2}));
    EXPECT_FLOAT_EQ(sample.tint.r, 1.0f);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(sample.tint.a, 0.5f, 0.01f);
    // Layer names become bits through the project's table, here 8 and 9, which gives 256 + 512 =
    // 768.
    EXPECT_EQ(sample.mask.bits, (1u << 8) | (1u << 9));
    EXPECT_EQ(sample.stance, Stance::High);
    EXPECT_EQ(sample.other, &box);
    EXPECT_EQ(sample.target, &target);
    EXPECT_EQ(sample.steps, (std::vector<int>{4, 5, 6}));
}

TEST_F(ReflectFixture, EventsCallWiredOperationsInOrderWithTheirArguments) {
    // The first target is written without "@" and the second with it; both must resolve to the
    // same object.
    ASSERT_TRUE(Read(R"({ "onHit": [
        { "target": "Player/SlashBox", "component": "Target", "operation": "Hit" },
        { "target": "@Player/SlashBox", "component": "Target", "operation": "Ping" } ] })"))
        << testing::PrintToString(Messages());
    engine::TraceBuffer trace;
    {
        // Tracing covers this block alone. Within it the name hides the fixture's own scope.
        engine::TraceScope scope(&trace);
        sample.onHit.Invoke(7, 3.0f);
    }
    // Ping takes no arguments and may still be wired to an event that passes two.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Hit 7 3", "Ping"}));
    // There is one line for each handler called. It gives the handler's place in the JSON file,
    // the target as the content spelled it, and the event's arguments, even for Ping, which takes
    // none.
    EXPECT_EQ(trace.text,
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"event\",\"file\":\"test.json\",\"path\":\"/onHit/0\","
              "\"target\":\"Player/SlashBox\",\"operation\":\"Hit\",\"args\":[7,3]}\n"
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"event\",\"file\":\"test.json\",\"path\":\"/onHit/1\","
              "\"target\":\"@Player/SlashBox\",\"operation\":\"Ping\",\"args\":[7,3]}\n");
}

TEST_F(ReflectFixture, EveryWrongValueIsReportedWithItsPath) {
    // A single load must report all eleven mistakes, so a wrong value does not stop the fields
    // after it from being checked.
    EXPECT_FALSE(Read(R"({ "speed": "fast", "count": 1.5, "stance": "Middle", "nope": 1, "mask": ["Water"],
        "other": "@Nobody", "target": "@Player", "offset": [1], "share": 2,
        "onHit": [ { "target": "@Player/SlashBox", "component": "Target", "operation": "Heal" },
                   { "target": "@Player/SlashBox", "component": "Target", "operation": "Jump" } ] })"));
    std::vector<std::string> expected = {
        "test.json: /speed: expected a number, got \"fast\"",
        "test.json: /count: expected a whole number, got 1.5",
        "test.json: /stance: expected one of Low, High (Stance), got \"Middle\"",
        "test.json: /nope: expected a field of Sample",
        "test.json: /mask/0: expected a layer of the project, \"Water\" is none",
        "test.json: /other: dangling reference: no object \"Nobody\" in the test world",
        "test.json: /target: expected an object with a Target component, \"@Player\" has none",
        "test.json: /offset: expected [x, y], got a list [1]",
        "test.json: /share: expected a number from 0 to 1, got 2",
        "test.json: /onHit/0/operation: Target.Heal(float) does not fit the arguments of Event<int, float>",
        "test.json: /onHit/1/operation: expected an operation of Target (it has: Hit, Ping, Heal), \"Jump\" is none",
    };
    auto got = Messages();
    // With equal counts, finding each expected message also means that no unexpected one was
    // added.
    ASSERT_EQ(got.size(), expected.size()) << testing::PrintToString(got);
    // JSON objects iterate in key order: match each expected message to one reported message.
    for (auto& want : expected) {
        bool found = false;
        for (auto& g : got) found = found || g.starts_with(want);
        EXPECT_TRUE(found) << want << "\n in " << testing::PrintToString(got);
    }
    EXPECT_FLOAT_EQ(sample.speed, 1.0f);  // wrong values leave the field alone
    EXPECT_FLOAT_EQ(sample.share, 0.5f);
}

// A component reference reaches a component of the field's type, or the load says why not.
TEST_F(ReflectFixture, ComponentReferencesReachTheDeclaredTypeOrAreRefused) {
    struct Row {
        const char* fields;
        const char* error;  // empty: the reference lands on the box's Target
    };
    // A plain path lets the field's type pick the component, while the object form names it. "any"
    // accepts several types, so a plain path is refused there. The expected errors are prefixes,
    // and the one ending in "/component: " checks little more than the place of the error.
    const Row rows[] = {
        {R"({"target": {"target": "@Player/SlashBox", "component": "Target"}})", ""},
        {R"({"target": "@Player/SlashBox"})", ""},
        {R"({"any": {"target": "@Player/SlashBox", "component": "Target"}})", ""},
        {R"({"target": "@Player"})",
         "test.json: /target: expected an object with a Target component, \"@Player\" has none"},
        {R"({"target": {"target": "@Player", "component": "Sample"}})",
         "test.json: /target/component: expected a Target, the Sample of @Player is not one"},
        {R"({"target": {"target": "@Player", "component": "Target"}})",
         "test.json: /target/component: expected a Target component on @Player, it has none"},
        {R"({"target": {"target": "@Player/SlashBox", "component": "Shield"}})",
         "test.json: /target/component: expected a registered component type, \"Shield\" is none"},
        {R"({"any": "@Player/SlashBox"})",
         "test.json: /any: expected the component named, { \"target\": \"@Player/SlashBox\", \"component\": \"Type\" }"},
        {R"({"target": "@Nobody"})",
         "test.json: /target: dangling reference: no object \"Nobody\" in the test world"},
        {R"({"target": {"target": "@Nobody", "component": "Target"}})",
         "test.json: /target/target: dangling reference: no object \"Nobody\""},
        {R"({"target": {"target": "@Player/SlashBox"}})", "test.json: /target/component: "},
        {R"({"target": 3})", "test.json: /target: expected a reference \"@Path\" to an object with a Target"},
    };
    for (const Row& row : rows) {
        // Clears what the row before left behind, so that an old error or pointer cannot pass for
        // this row's result.
        errors.clear();
        sample.target = nullptr;
        sample.any = nullptr;
        const bool ok = Read(row.fields);
        // A row fills one of the two fields at most, so the one that is set is the result.
        engine::Component* got = sample.target ? sample.target : sample.any;
        if (*row.error == '\0') {
            EXPECT_TRUE(ok) << row.fields << testing::PrintToString(Messages());
            EXPECT_EQ(got, &target) << row.fields;
        } else {
            EXPECT_FALSE(ok) << row.fields;
            EXPECT_EQ(got, nullptr) << row.fields;
            // Exactly one error is wanted, and stopping here keeps the next line from indexing an
            // empty list.
            ASSERT_EQ(errors.size(), 1u) << row.fields << testing::PrintToString(Messages());
            EXPECT_TRUE(Messages()[0].starts_with(row.error)) << Messages()[0];
        }
    }
}

TEST_F(ReflectFixture, OperationsAreCalledByNameOnEveryComponentOfAnObject) {
    EXPECT_EQ(engine::reflect::SendMessage(box, "Ping"), 1);
    EXPECT_EQ(engine::reflect::SendMessage(box, "Hit"), 0);  // takes arguments: not an animation event
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(ReflectFixture, CopiesOfATreePointAtTheirOwnParts) {
    // Created without a parent, so it is not part of the tree copied below.
    engine::GameObject& outsider = world.CreateObject("Outsider");
    Target& outside = outsider.AddComponent<Target>();
    ASSERT_TRUE(Read(R"({ "other": "@Player/SlashBox", "target": "@Player/SlashBox",
        "onHit": [ { "target": "@Player/SlashBox", "component": "Target", "operation": "Hit" },
                   { "target": "@Outsider", "component": "Target", "operation": "Ping" } ] })"));
    // The copy takes in the child and the wired events. References into the player's tree must
    // then lead to the matching parts of the copy.
    engine::GameObject& copy = world.Instantiate(player);
    auto* s = copy.GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    Target* own = copy.Find("SlashBox")->GetComponent<Target>();
    EXPECT_EQ(s->other, copy.Find("SlashBox"));
    EXPECT_EQ(s->target, own);
    // The copy's event calls the copy's own part; a handler outside the tree stays where it was.
    s->onHit.Invoke(4, 2.0f);
    EXPECT_EQ(own->calls, (std::vector<std::string>{"Hit 4 2"}));
    // The original's Target stays silent, so the copied handler was moved to the copy's part and
    // not just added beside the old one.
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(outside.calls, (std::vector<std::string>{"Ping"}));
}
