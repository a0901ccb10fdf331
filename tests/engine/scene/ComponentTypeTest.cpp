/*
 * Checks the type descriptions that the engine keeps for component classes: fields, operations,
 * overridden steps, contact handlers and creation by type. RegisterComponent fills in the name,
 * fields and operations that content may use, while steps and contact handlers are found from the
 * C++ class itself. Descriptions live for the whole process, so tests share them, and registering
 * a type again replaces its lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/content/IdScope.h"
#include "engine/scene/types/FieldError.h"
#include "engine/scene/types/TypeBuilder.h"
#include "tests/engine/scene/TestComponents.h"

namespace ec::test {
namespace {

// An abstract base: it can be described and registered but not created, and its Update must also
// count for classes derived from it.
class Shape : public Component {
public:
    virtual float Area() const = 0;
    float density = 1;
    void Update() override {}
    void Poke() {}
};

// Adds a field and a Start of its own, and inherits density, Update and Poke from Shape.
class Square : public Shape {
public:
    float side = 2;
    float Area() const override { return side * side; }
    void Start() override {}
};

class TriggerWatcher : public Component {
public:
    void OnTriggerExit(Collider&) override {}
};

// Handles only the end of a collision, to show that a single contact handler is enough.
class LandingWatcher : public Component {
public:
    void OnCollisionExit(const Collision&) override {}
};

// Overrides nothing itself, so its contact handler can only be found through its base.
class QuietLandingWatcher : public LandingWatcher {};

class ComponentTypes : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestComponents(); }
};

TEST_F(ComponentTypes, ListFieldsInDeclarationOrderWithTheirKinds) {
    const ComponentType& gadget = ComponentType::Of<Gadget>();
    // Comparing addresses works because there is one description for each type, whether it is
    // looked up by class or by name.
    EXPECT_EQ(ComponentType::Find("Gadget"), &gadget);
    struct Expected {
        const char* name;
        FieldKind kind;
        bool list;
    };
    const std::vector<Expected> expected = {
        {"flag", FieldKind::Bool, false},          {"count", FieldKind::Int, false},
        {"speed", FieldKind::Float, false},        {"label", FieldKind::String, false},
        {"sprite", FieldKind::String, false},      {"offset", FieldKind::Vector2, false},
        {"anchor", FieldKind::Vector3, false},     {"tint", FieldKind::Color, false},
        {"mood", FieldKind::Enum, false},          {"target", FieldKind::ObjectRef, false},
        {"probe", FieldKind::ComponentRef, false}, {"targets", FieldKind::ObjectRef, true},
        {"weights", FieldKind::Float, true},
    };
    // ASSERT stops the test here on a mismatch, since the loop indexes both lists by the same
    // position.
    ASSERT_EQ(gadget.fields().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gadget.fields()[i].name, expected[i].name);
        EXPECT_EQ(gadget.fields()[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(gadget.fields()[i].list, expected[i].list) << expected[i].name;
    }
    // Both fields are of kind String; only the separate assetKey mark tells a key from plain text.
    EXPECT_TRUE(gadget.FindField("sprite")->assetKey);
    EXPECT_FALSE(gadget.FindField("label")->assetKey);
    EXPECT_EQ(gadget.FindOperation("Say")->argument, MessageArg::Kind::String);
    EXPECT_EQ(gadget.FindOperation("Take")->argument, MessageArg::Kind::Object);
    // An unknown name gives a null pointer and no exception.
    EXPECT_EQ(gadget.FindOperation("Nope"), nullptr);
}

TEST_F(ComponentTypes, KnowWhichStepsATypeOverrides) {
    const ComponentType& probe = ComponentType::Of<Probe>();
    EXPECT_TRUE(probe.HasStart());
    EXPECT_TRUE(probe.HasStep(Step::Update));
    EXPECT_TRUE(probe.HasStep(Step::FixedUpdate));
    EXPECT_TRUE(probe.HasStep(Step::LateUpdate));
    const ComponentType& counter = ComponentType::Of<Counter>();
    EXPECT_FALSE(counter.HasStart());
    EXPECT_TRUE(counter.HasStep(Step::Update));
    EXPECT_FALSE(counter.HasStep(Step::LateUpdate));
    const ComponentType& quiet = ComponentType::Of<Quiet>();
    EXPECT_FALSE(quiet.HasStep(Step::Update));
    // Overrides in a base count for the derived type.
    const ComponentType& square = ComponentType::Of<Square>();
    EXPECT_TRUE(square.HasStep(Step::Update));
    // Start comes from Square itself and Update from Shape, and both count alike.
    EXPECT_TRUE(square.HasStart());
}

// Contact delivery passes over the types this says false for, so any one handler must count.
TEST_F(ComponentTypes, KnowWhichTypesHandleContacts) {
    // TriggerWatcher is never registered, so this answer can come only from the handlers its class
    // overrides.
    EXPECT_TRUE(ComponentType::Of<TriggerWatcher>().HandlesContacts());
    EXPECT_TRUE(ComponentType::Of<LandingWatcher>().HandlesContacts());
    EXPECT_TRUE(ComponentType::Of<QuietLandingWatcher>().HandlesContacts());  // the base's handler
    EXPECT_FALSE(ComponentType::Of<Square>().HandlesContacts());
    EXPECT_FALSE(ComponentType::Of<Quiet>().HandlesContacts());
}

TEST_F(ComponentTypes, DerivedTypesTakeOverTheirBasesTable) {
    RegisterComponent<Shape>("Shape").Field("density", &Shape::density).Operation("Poke", &Shape::Poke);
    // Shape is registered first so that Base can take over a filled table.
    RegisterComponent<Square>("Square").Base<Shape>().Field("side", &Square::side);
    const ComponentType& square = ComponentType::Of<Square>();
    // One field from Shape and one from Square, with the base's first.
    ASSERT_EQ(square.fields().size(), 2u);
    EXPECT_EQ(square.fields()[0].name, "density");
    EXPECT_NE(square.FindOperation("Poke"), nullptr);
    // Shape has a pure virtual method, so there is nothing to construct and Create throws.
    EXPECT_FALSE(ComponentType::Of<Shape>().CanCreate());
    EXPECT_THROW(ComponentType::Of<Shape>().Create(), std::runtime_error);

    std::unique_ptr<Component> made = square.Create();
    EXPECT_EQ(&made->type(), &square);
    // The field info inherited from Shape writes into a Square. An empty IdScope is enough because
    // a number refers to no other object.
    square.FindField("density")->access->Read(*made, 3.5, IdScope());
    // 3.5 has an exact float form, so plain equality is sound here.
    EXPECT_EQ(static_cast<Square&>(*made).density, 3.5f);
}

TEST_F(ComponentTypes, RegisteringAgainReplacesTheListsAndNamesStayUnique) {
    RegisterTestComponents();
    // Still 13 fields after a second registration, not 26.
    EXPECT_EQ(ComponentType::Of<Gadget>().fields().size(), 13u);
    // The name belongs to another type already, so Quiet cannot take it.
    EXPECT_THROW(RegisterComponent<Quiet>("Gadget"), std::runtime_error);
    // The same field name twice within one registration is refused as well.
    EXPECT_THROW(RegisterComponent<Counter>("Counter")
                     .Field("updates", &Counter::updates)
                     .Field("updates", &Counter::updates),
                 std::runtime_error);
    // The refused registration has not cost Quiet the name it had.
    EXPECT_EQ(ComponentType::Find("Quiet"), &ComponentType::Of<Quiet>());
}

class Jukebox : public Component {
public:
    std::vector<std::string> tunes;
};

TEST_F(ComponentTypes, AListOfAssetKeysIsAnAssetFieldWhoseElementsAreCheckedOneByOne) {
    RegisterComponent<Jukebox>("Jukebox").AssetField("tunes", &Jukebox::tunes);
    const FieldInfo& tunes = *ComponentType::Of<Jukebox>().FindField("tunes");
    EXPECT_EQ(tunes.kind, FieldKind::String);
    EXPECT_TRUE(tunes.list);
    EXPECT_TRUE(tunes.assetKey);

    std::vector<std::string> ids;
    try {
        // Check looks at the JSON alone, without a component. "a.wav" passes and the number 7 at
        // index 1 fails.
        tunes.access->Check(nlohmann::json::parse(R"(["a.wav", 7])"), ids);
        ADD_FAILURE() << "a number passed as an asset key";
    } catch (const FieldError& error) {
        // The error carries the position inside the value, and At puts the field's name in front:
        // "tunes" and [1] make "tunes[1]".
        EXPECT_EQ(error.At("tunes"), "tunes[1]: expected a text");
    }
    std::unique_ptr<Component> jukebox = ComponentType::Of<Jukebox>().Create();
    tunes.access->Read(*jukebox, nlohmann::json::parse(R"(["a.wav", "b.wav"])"), IdScope());
    EXPECT_EQ(static_cast<Jukebox&>(*jukebox).tunes, (std::vector<std::string>{"a.wav", "b.wav"}));
}

class Unnamed : public Component {};

TEST_F(ComponentTypes, UnregisteredTypesGetTheirCppNameButAreNotFoundByIt) {
    // The name is the bare class name, without its namespaces.
    EXPECT_EQ(ComponentType::Of<Unnamed>().name(), "Unnamed");
    EXPECT_EQ(ComponentType::Find("Unnamed"), nullptr) << "content can name only registered types";
}

}  // namespace
}  // namespace ec::test
