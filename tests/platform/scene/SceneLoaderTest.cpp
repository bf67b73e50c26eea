/*
 * Loads scenes from data folders and from inline JSON, and checks the objects, values and errors
 * that come out. The YardScene tests share a fixture that loads the data folder, starts scene
 * "Yard" and runs a frame before each test body, so they look at a scene that is already awake.
 * The SceneFiles tests check whole folders with CheckContent or build from inline text with
 * BuildScene. Errors are mostly compared as text, so their wording, file paths and order all
 * count.
 */
#include "platform/scene/SceneLoader.h"
#include "SceneComponents.h"
#include "platform/engine/Transform.h"
#include "platform/render/AnimatorController.h"
#include "platform/scene/ContentLoader.h"
#include "support/ContentErrorText.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace vesk::testing {
namespace {

// Holds both the good folder "data" and the faulty one "broken-data".
const std::filesystem::path kFixtures = std::filesystem::path(VESK_TEST_FIXTURES) / "scenes";

using testing::Describe;

// The Yard fixture, loaded through the data folder as the game loads its scenes.
class YardScene : public ::testing::Test {
protected:
    // The order matters: component classes first, since the content names them, then the data
    // folder, then the scene, then a frame. A failed ASSERT in SetUp keeps the test body from
    // running, so the tests can take a loaded Yard for granted.
    void SetUp() override {
        RegisterSceneTestClasses(world);
        ContentErrors errors = LoadContent(world, kFixtures / "data");
        ASSERT_TRUE(errors.empty()) << Describe(errors);
        world.LoadScene("Yard");
        world.Frames(1);
        // The failures are looked at after the frame. TakeFailures is called only when the
        // assertion fails, because the streamed text is not evaluated otherwise.
        ASSERT_FALSE(world.Context<SceneContent>().HasFailures())
            << Describe(world.Context<SceneContent>().TakeFailures());
    }
    // Also reaches inactive objects; the tests use it for World/Shed and Canvas/Row, which are
    // both switched off.
    GameObject& Object(std::string_view path) {
        GameObject* o = world.FindObject(path, true);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Here nth counts from 0, while references in scene files count from 1:
    // Get<Keeper>("World/Door", 1) is the component that "#door:Keeper#2" names. An nth past the
    // end is reported with the path, then at() throws. Disabled components are counted too.
    template <typename T>
    T& Get(std::string_view path, int nth = 0) {
        auto all = Object(path).GetComponents<T>();
        EXPECT_LT(nth, static_cast<int>(all.size())) << path;
        return *all.at(static_cast<size_t>(nth));
    }
    // The log belongs to the world, and each test has its own world, so calls from one test do not
    // show up in another.
    std::vector<std::string>& Calls() { return world.Context<CallLog>().lines; }

    TestWorld world;
};

TEST_F(YardScene, AnimatorControllersOfTheDataFolderAreRegistered) {
    auto gate = world.Context<AnimatorControllers>().Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->FindState("open"), nullptr);
}

// One hero object carries a value for each field that Keeper binds. References are compared by
// address, so they must reach the very object in the scene and not one that merely looks the same.
TEST_F(YardScene, EveryFieldKindAndCrossFileReference) {
    GameObject& hero = Object("World/Hero");
    EXPECT_EQ(hero.tag(), "Player");
    // Compared through the layer's name, so the test does not depend on which number a layer has.
    EXPECT_EQ(hero.layer(), world.NameToLayer("Water"));
    EXPECT_EQ(Object("Canvas").layer(), world.NameToLayer("UI"));
    EXPECT_EQ(hero.transform().localPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(hero.transform().localEulerAngles, (Vector3{0, 0, 90}));
    EXPECT_EQ(hero.transform().localScale, (Vector3{2, 2, 1}));

    Keeper& k = Get<Keeper>("World/Hero");
    EXPECT_EQ(k.count, 3);
    EXPECT_FLOAT_EQ(k.speed, 1.5f);
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.label, "hero");
    EXPECT_EQ(k.size, (Vector2{4, 5}));
    EXPECT_EQ(k.offset, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(k.tint.r, 1);
    EXPECT_FLOAT_EQ(k.tint.g, 0);
    EXPECT_FLOAT_EQ(k.tint.a, 0.5f);
    EXPECT_EQ(k.facing, Facing::Right);
    EXPECT_EQ(k.target.Get(), &Object("World/Door"));
    EXPECT_EQ(k.partner.Get(), &Get<Keeper>("World/Door"));
    // A reference list reaching a child, an object in the other file, and null.
    ASSERT_EQ(k.items.size(), 3u);
    EXPECT_EQ(k.items[0].Get(), &Object("World/Hero/Bag"));
    EXPECT_EQ(k.items[1].Get(), &Object("Canvas/Play"));
    EXPECT_EQ(k.items[2].Get(), nullptr);
    EXPECT_EQ(k.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k.sprite, "hero_idle");

    // "#door:Keeper#2" is the second Keeper; "#1" the first. The second was authored disabled.
    Keeper& second = Get<Keeper>("World/Door", 1);
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(second.partner.Get(), &Get<Keeper>("World/Door"));
    // Shed points at the second Keeper of Door. Had the number in the reference been ignored, it
    // would have got the first.
    EXPECT_EQ(Get<Keeper>("World/Shed").partner.Get(), &second);
    EXPECT_EQ(Get<Keeper>("World/Door").facing, Facing::Left);
    EXPECT_FALSE(Object("World/Shed").ActiveSelf());
}

TEST_F(YardScene, EverythingWakesAfterEveryValueIsSet) {
    // Hero wakes before Door yet already sees Door's label; inactive Shed has not woken.
    EXPECT_EQ(Get<Keeper>("World/Hero").partnerLabelAtAwake, "door");
    // Hero and Door name each other as partner. If each object woke as soon as its own values were
    // set, whichever came first would read an empty label, so both lines can hold only when all
    // values are set before the first Awake.
    EXPECT_EQ(Get<Keeper>("World/Door").partnerLabelAtAwake, "hero");
    // This is the field's starting value. An Awake without a partner would have written "(none)",
    // so the two cases can be told apart.
    EXPECT_EQ(Get<Keeper>("World/Shed").partnerLabelAtAwake, "(not awake)");
    EXPECT_EQ(world.ActiveScene(), "Yard");
}

TEST_F(YardScene, ListenersCallTypedMethodsAndTwoButtonsShareOneList) {
    Clicker& play = Get<Clicker>("Canvas/Play");
    Clicker& also = Get<Clicker>("Canvas/Also");
    play.Click();
    // The whole log is compared, so this also shows that loading the scene called none of these
    // methods. The order is the order of the listeners in the file.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hero.Add:2", "Hero.Mark:go", "Hero.Grab:World/Hero/Bag",
                                                 "Hero.Ping"}));
    // "Also" names Play's list before Play's own values load: still the one filled list.
    EXPECT_EQ(also.onClick, play.onClick);
    // A listener added in code through Play must fire when Also is clicked, which shows that the
    // two hold one list and not two equal ones.
    int runtime = 0;
    play.onClick->AddListener([&] { runtime++; });
    also.Click();
    EXPECT_EQ(runtime, 1);
    // Each of the two clicks ran Add with 2, so the total is 2 + 2 = 4.
    EXPECT_EQ(Get<Counter>("World/Hero").total, 4);
}

TEST_F(YardScene, TemplateStaysInactiveAndInstantiatesTwiceWithItsOwnCopies) {
    GameObject& templ = Object("Canvas/Row");
    EXPECT_FALSE(templ.ActiveSelf());
    EXPECT_EQ(Get<Keeper>("Canvas/Rows").target.Get(), &templ);
    ASSERT_TRUE(world.HasPrefab("row"));

    GameObject* rows = &Object("Canvas/Rows");
    // Two copies under the same parent, so that anything the copies wrongly share shows up as a
    // difference between them below.
    GameObject* a = world.InstantiatePrefab("row", rows);
    GameObject* b = world.InstantiatePrefab("row", rows);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    for (GameObject* copy : {a, b}) {
        // The template is inactive but its copies are not. This also needs Rows and the objects
        // above it to be active.
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_EQ(copy->parent(), rows);
        auto* k = copy->GetComponent<Keeper>();
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->label, "row");
        EXPECT_EQ(k->count, 7);
        // Inside the copy: its own child; outside: the same Door.
        EXPECT_EQ(k->target.Get(), copy->FindChild("Icon"));
        EXPECT_EQ(k->partner.Get(), &Get<Keeper>("World/Door"));
        // The copy's references were already in place when it woke, just as with objects loaded
        // from the scene.
        EXPECT_EQ(k->partnerLabelAtAwake, "door");
    }
    // Each copy's listener reaches its own Icon; the template's list is untouched.
    a->GetComponent<Clicker>()->Click();
    // Two clicks on a and one on b give the counts 2, 1 and 0. If the copies shared one Icon, a
    // single counter would stand at 3.
    a->GetComponent<Clicker>()->Click();
    b->GetComponent<Clicker>()->Click();
    EXPECT_EQ(a->FindChild("Icon")->GetComponent<Counter>()->total, 2);
    EXPECT_EQ(b->FindChild("Icon")->GetComponent<Counter>()->total, 1);
    EXPECT_EQ(templ.FindChild("Icon")->GetComponent<Counter>()->total, 0);
    // onClick is a shared_ptr, so copying the member as it is would leave the copy and the
    // template with the same list. A copy has to get a list of its own.
    EXPECT_NE(a->GetComponent<Clicker>()->onClick, templ.GetComponent<Clicker>()->onClick);
}

// Crate1 is placed with overrides, Crate2 shows the prefab's own values. Both contain the same
// ids, which must neither clash nor lead from one crate into the other.
TEST_F(YardScene, PlacedPrefabsTakeOverridesAndKeepTheirIdsApart) {
    Keeper& crate1 = Get<Keeper>("Canvas/Crate1");
    EXPECT_EQ(Object("Canvas/Crate1").transform().localPosition, (Vector3{5, 0, 0}));
    EXPECT_EQ(crate1.label, "crate");
    EXPECT_EQ(crate1.target.Get(), &Object("World/Hero")); // overridden with a scene id
    ASSERT_EQ(crate1.items.size(), 2u);
    EXPECT_EQ(crate1.items[0].Get(), &Object("Canvas/Crate1/Lid")); // "./" from the placed copy
    EXPECT_EQ(crate1.items[1].Get(), &Object("Canvas"));
    EXPECT_EQ(Get<Keeper>("Canvas/Crate1/Lid").label, "open");

    // The second copy: prefab values, its own "#lid" and "./Lid".
    Keeper& crate2 = Get<Keeper>("Canvas/Crate2");
    EXPECT_EQ(crate2.target.Get(), &Object("Canvas/Crate2/Lid"));
    EXPECT_EQ(crate2.partner.Get(), &Get<Keeper>("Canvas/Crate2/Lid"));
    EXPECT_EQ(Get<Keeper>("Canvas/Crate2/Lid").label, "shut");

    // And at run time, by name.
    GameObject* loose = world.InstantiatePrefab("Crate");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetComponent<Keeper>()->target.Get(), loose->FindChild("Lid"));
    // "shut" is the label the prefab gives its Lid. The "open" set on Crate1 changed that placed
    // copy only, not the prefab.
    EXPECT_EQ(loose->GetComponent<Keeper>()->partnerLabelAtAwake, "shut");
}

// Starts from the running Yard and then loads a scene made of one good file and one faulty file.
TEST_F(YardScene, ASceneWithErrorsLoadsNothingAndIsReported) {
    const std::filesystem::path dir = kFixtures / "data" / "scenes";
    RegisterSceneFiles(world, "Mixed",
                       {dir / "Title.json", kFixtures / "broken-data" / "scenes" / "Cellar.json"});
    // Taken before the load, so that calls logged earlier do not matter. An unchanged size means
    // that nothing from Title.json logged a call.
    size_t before = world.Context<CallLog>().lines.size();
    world.LoadScene("Mixed");
    world.Frames(1);
    // The good file's objects went too, before anything of them woke.
    EXPECT_EQ(world.FindObject("Title", true), nullptr);
    // No roots at all: Yard has gone as well, so a failed load does not keep the scene that was
    // there before.
    EXPECT_EQ(world.Roots().size(), 0u);
    EXPECT_EQ(world.Context<CallLog>().lines.size(), before);
    ContentErrors failures = world.Context<SceneContent>().TakeFailures();
    // The same three errors of Cellar.json that the CheckContent test below lists by text.
    EXPECT_EQ(failures.size(), 3u) << Describe(failures);
    EXPECT_TRUE(world.log().Contains("Scene Mixed: "));
}

TEST(SceneFiles, CheckContentReportsEveryErrorOfEveryFile) {
    ContentCheckOptions options;
    // CheckContent calls this to make the component types known; without it the good folder would
    // report unknown types as well.
    options.setUpWorld = RegisterSceneTestClasses;
    int extraRan = 0;
    // An extra check gets a path and returns errors that join the common list. The counter is
    // captured by reference to show how often the check ran.
    options.extraChecks.push_back([&](const std::filesystem::path&) {
        extraRan++;
        return ContentErrors{{"dialogue/Database.json", "", "", "", "stand-in"}};
    });
    // The good folder must give no errors. This call has its own options without the extra check,
    // so it does not add to extraRan.
    EXPECT_EQ(Describe(CheckContent(kFixtures / "data", {RegisterSceneTestClasses, {}, {}})), "");

    ContentErrors errors = CheckContent(kFixtures / "broken-data", options);
    std::vector<std::string> lines;
    for (const auto& e : errors) {
        lines.push_back(e.ToString());
    }
    // The order is fixed: animators and files that cannot be read as prefab or scene come first,
    // then errors inside scenes, then those inside prefabs, then the extra checks. Within
    // Cellar.json the unknown and missing fields come before the bad value of facing.
    EXPECT_THAT(
        lines,
        ::testing::ElementsAre(
            ::testing::StartsWith("animators/Bad.json: "),
            "prefabs/Broken.json: a prefab file is {\"object\": {...}}",
            ::testing::StartsWith("scenes/Attic/b.json: not valid JSON: parse error at line 2, column 9: "),
            "scenes/Cellar.json: Cellar: Keeper.cuont: unknown field",
            "scenes/Cellar.json: Stairs: Needy.target: missing required field",
            "scenes/Cellar.json: Cellar: Keeper.facing: unknown enumeration member \"Sideways\"",
            "prefabs/Barrel.json: Barrel: Keg: unknown component type Keg",
            "dialogue/Database.json: stand-in"));
    EXPECT_EQ(extraRan, 1);
}

// The check is registered under "Component.field" before the build. It returns an empty string to
// accept a value, or the message to report.
TEST(SceneFiles, ValueChecksOfModulesSeeTheirFields) {
    TestWorld world;
    RegisterSceneTestClasses(world);
    world.Context<SceneContent>().AddValueCheck("Keeper.sprite", [](const nlohmann::json& v) {
        return v == "hero_idle" ? std::string() : "no sprite named " + v.get<std::string>();
    });
    const SceneSource source{"s.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Keeper", "fields": {"sprite": "hero_idle"}},
        {"type": "Keeper", "fields": {"sprite": "hero_idel"}}]}]})"};
    // The braces make a view from a pointer and a count, here a single file. The source has to
    // live until the call returns.
    BuildResult r = BuildScene(world, "S", {&source, 1});
    ASSERT_EQ(r.errors.size(), 1u);
    // The first Keeper passes, so the error belongs to the second, and "Keeper#2" says which of
    // the two it is.
    EXPECT_EQ(r.errors[0].ToString(), "s.json: A: Keeper#2.sprite: no sprite named hero_idel");
}

TEST(SceneFiles, AFileCanPlaceItsObjectsUnderAnObjectOfAnEarlierFile) {
    TestWorld world;
    RegisterSceneTestClasses(world);
    // The first two files are good and the last two are not, so one array serves both builds: a
    // count of 2 takes the good part, a count of 4 takes them all.
    const SceneSource sources[] = {
        {"a.json", R"({"objects": [{"name": "Canvas", "id": "canvas", "children": [{"name": "BG"}]}]})"},
        {"b.json", R"({"parent": "#canvas/BG", "objects": [{"name": "Panel"}, {"name": "Other"}]})"},
        {"c.json", R"({"parent": "#nowhere", "objects": [{"name": "Lost"}]})"},
        {"d.json", R"({"parent": "#canvas/Missing", "objects": []})"},
    };
    BuildResult good = BuildScene(world, "S", {sources, 2});
    ASSERT_TRUE(good.Ok()) << Describe(good.errors);
    // Only Canvas is a root. Panel and Other hang under BG, so they are not listed.
    EXPECT_EQ(good.roots.size(), 1u);
    GameObject* panel = world.FindObject("Canvas/BG/Panel", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent()->name(), "BG");

    // A second world, because the first already holds the objects built from these files.
    TestWorld other;
    RegisterSceneTestClasses(other);
    BuildResult bad = BuildScene(other, "S", {sources, 4});
    std::vector<std::string> lines;
    for (const auto& e : bad.errors) {
        lines.push_back(e.ToString());
    }
    // A parent is looked up only among earlier files, so the order of the files matters. d.json
    // has no objects to place, yet its parent is still checked.
    EXPECT_THAT(lines, ::testing::ElementsAre(
                           "c.json: parent: no object with id nowhere in the files before this one",
                           "d.json: parent: #canvas/Missing names no object"));
}

// A file read again is parsed again only when its text changed; what a kept tree gives must
// follow the text, errors and duplicate-id places included.
TEST(SceneFiles, AFileLoadedAgainFollowsItsText) {
    TestWorld world;
    RegisterSceneTestClasses(world);
    // Each build uses the same world and the same path, so only the text tells one from the next.
    // The result holds either errors or one line for each root, since a failed build returns no
    // roots.
    auto build = [&](std::string text) {
        const SceneSource source{"s.json", std::move(text)};
        BuildResult r = BuildScene(world, "S", {&source, 1});
        std::vector<std::string> lines;
        for (const auto& e : r.errors) {
            lines.push_back(e.ToString());
        }
        // Needs a Keeper on each root. The text with the duplicate id has none, but its build
        // fails and the loop is not entered. Destroying the roots at once leaves nothing behind
        // for the next build.
        for (GameObject* o : r.roots) {
            lines.push_back(o->name() + " " + std::to_string(o->GetComponent<Keeper>()->count));
            world.DestroyImmediate(o);
        }
        return lines;
    };
    const std::string one =
        R"({"objects": [{"name": "A", "components": [{"type": "Keeper", "fields": {"count": 1}}]}]})";
    const std::string two =
        R"({"objects": [{"name": "B", "components": [{"type": "Keeper", "fields": {"count": 2}}]}]})";
    const std::string twice =
        R"({"objects": [{"name": "A", "id": "a", "children": [{"name": "C", "id": "a"}]}]})";
    EXPECT_THAT(build(one), ::testing::ElementsAre("A 1"));
    EXPECT_THAT(build(one), ::testing::ElementsAre("A 1"));
    EXPECT_THAT(build(two), ::testing::ElementsAre("B 2"));
    EXPECT_THAT(build("{\"objects\": ["),
                ::testing::ElementsAre(::testing::StartsWith("s.json: not valid JSON: ")));
    // The first text again, after a different one and a broken one: neither may leave its objects
    // or its error behind.
    EXPECT_THAT(build(one), ::testing::ElementsAre("A 1"));
    // The second pass gets unchanged text. It must give the same error again, including the place
    // where the id was first used.
    for (int i = 0; i < 2; ++i) {
        EXPECT_THAT(build(twice),
                    ::testing::ElementsAre("s.json: A/C: id: duplicate id a (also on s.json: A)"));
    }
}

} // namespace
} // namespace vesk::testing
