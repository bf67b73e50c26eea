/*
 * Builds small scenes from JSON text held in the tests and compares the errors that come back with
 * exact expectations. A table pairs faulty input with the one ContentError it must give; the first
 * test takes each row into a new world, builds scene "S" from it and checks the error part by
 * part. The other two tests cover several errors in one build, and input that nests too deep or
 * places itself. In all three a failed build must leave the world without objects.
 */
#include "SceneComponents.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

// One object "Root" (id "root") with the given components, as the text of a scene file.
std::string RootWith(const std::string& components) {
    // The argument is pasted between the brackets as it stands, so two components are passed as
    // one string with a comma between them. The child Kid lets "#root/Kid" name a real object, so
    // rows can tell a missing child ("#root/Kid/Nope") from a missing component on a child that
    // exists.
    return R"({"objects": [{"name": "Root", "id": "root", "children": [{"name": "Kid"}], "components": [)" +
           components + "]}]}";
}

// One row of the table: input files and the single error they must produce. A row that would give
// two errors does not fit here, because the test insists on exactly one.
struct BrokenCase {
    // Used for the trace only, so that a failure inside the loop tells which row it came from.
    const char* what;
    // Each entry is a path and the file's text. The path is the name the error has to show, and
    // rows with two entries depend on their order: the duplicate id is blamed on b.json, the later
    // file, and the message points back to a.json.
    std::vector<SceneSource> files;
    // In the order file, object, component, field, message. The object is a path of names, not an
    // id: an override on the Lid of a placed "B" is expected at "B/Lid". The message is compared
    // as a prefix, the other four parts in full.
    ContentError expected;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Counts in references and messages start at 1: "#root:Keeper#2" asks for a second Keeper where
// Root has one, and "listener 2" is the second entry of the onClick list.
const std::vector<BrokenCase>& Cases() {
    // Some rows rest on exact sizes. In the "not JSON" row the text is 13 characters long, so the
    // parser stops at column 14, just past the end; what follows that prefix is the parser's own
    // wording. The "nested too deep" row opens 300 brackets to pass the limit of 256 levels.
    static const std::vector<BrokenCase> cases = {
        {"unknown field",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"cuont": 1}})")}},
         {"a.json", "Root", "Keeper", "cuont", "unknown field"}},
        {"unknown component type",
         {{"a.json", RootWith(R"({"type": "Keepr"})")}},
         {"a.json", "Root", "Keepr", "", "unknown component type Keepr"}},
        {"bad enum name",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"facing": "Sideways"}})")}},
         {"a.json", "Root", "Keeper", "facing", "unknown enumeration member \"Sideways\""}},
        {"unresolved id",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"target": "#nobody"}})")}},
         {"a.json", "Root", "Keeper", "target", "unresolved reference \"#nobody\": no object has id nobody"}},
        {"unresolved child path",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"target": "#root/Kid/Nope"}})")}},
         {"a.json", "Root", "Keeper", "target",
          "unresolved reference \"#root/Kid/Nope\": Root has no child Kid/Nope"}},
        {"missing component on the object",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"partner": "#root/Kid"}})")}},
         {"a.json", "Root", "Keeper", "partner",
          "unresolved reference \"#root/Kid\": Root/Kid has no Keeper"}},
        {"second component that is not there",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"partner": "#root:Keeper#2"}})")}},
         {"a.json", "Root", "Keeper", "partner",
          "unresolved reference \"#root:Keeper#2\": Root has no component 2 of type Keeper"}},
        {"a name is not a reference",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"target": "Root"}})")}},
         {"a.json", "Root", "Keeper", "target",
          "\"Root\": not a reference (write \"#id\", \"#id/Child\", \"#id:Type\" or null)"}},
        {"component where an object is wanted",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"target": "#root:Keeper"}})")}},
         {"a.json", "Root", "Keeper", "target",
          "wrong kind: \"#root:Keeper\" is a component, expected an object reference"}},
        {"component of the wrong type",
         {{"a.json",
           RootWith(R"({"type": "Counter"}, {"type": "Keeper", "fields": {"partner": "#root:Counter"}})")}},
         {"a.json", "Root", "Keeper", "partner",
          "wrong kind: \"#root:Counter\" is a Counter, expected Keeper"}},
        {"string for an int",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"count": "three"}})")}},
         {"a.json", "Root", "Keeper", "count", "expected an integer"}},
        {"fraction for an int",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"count": 1.5}})")}},
         {"a.json", "Root", "Keeper", "count", "expected an integer"}},
        {"short vector",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"size": [1]}})")}},
         {"a.json", "Root", "Keeper", "size", "expected [x, y]"}},
        {"bad item in a reference list",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"items": ["#root", 4]}})")}},
         {"a.json", "Root", "Keeper", "items", "expected a reference \"#id...\" or null"}},
        {"missing required field",
         {{"a.json", RootWith(R"({"type": "Needy"})")}},
         {"a.json", "Root", "Needy", "target", "missing required field"}},
        {"duplicate id across the files of a scene",
         {{"a.json", RootWith("")}, {"b.json", R"({"objects": [{"name": "Other", "id": "root"}]})"}},
         {"b.json", "Other", "", "id", "duplicate id root (also on a.json: Root)"}},
        {"unresolved reference into the other file",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"target": "#othr"}})")},
          {"b.json", R"({"objects": [{"name": "Other", "id": "other"}]})"}},
         {"a.json", "Root", "Keeper", "target", "unresolved reference \"#othr\": no object has id othr"}},
        {"listener method missing",
         {{"a.json", RootWith(R"({"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": [
             {"target": "#root:Counter", "method": "Add", "arg": 1},
             {"target": "#root:Counter", "method": "Nope"}]}})")}},
         {"a.json", "Root", "Clicker", "onClick", "listener 2: Counter has no method Nope"}},
        {"listener object target without the method",
         {{"a.json",
           RootWith(
               R"({"type": "Clicker", "fields": {"onClick": [{"target": "#root", "method": "Add", "arg": 1}]}})")}},
         {"a.json", "Root", "Clicker", "onClick",
          "unresolved reference \"#root\": Root has no component with method Add"}},
        {"listener argument of the wrong kind",
         {{"a.json", RootWith(R"({"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": [
             {"target": "#root:Counter", "method": "Add", "arg": "two"}]}})")}},
         {"a.json", "Root", "Clicker", "onClick", "listener 1: Add takes an int argument"}},
        {"listener argument for a method that takes none",
         {{"a.json", RootWith(R"({"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": [
             {"target": "#root:Counter", "method": "Ping", "arg": 1}]}})")}},
         {"a.json", "Root", "Clicker", "onClick", "listener 1: Ping takes no argument"}},
        {"listener unknown key",
         {{"a.json", RootWith(R"({"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": [
             {"target": "#root:Counter", "method": "Ping", "args": 1}]}})")}},
         {"a.json", "Root", "Clicker", "onClick", "listener 1: unknown key \"args\""}},
        {"shared list that shares another",
         {{"a.json", R"({"objects": [
             {"name": "A", "id": "a", "components": [{"type": "Clicker", "fields": {"onClick": "#b:Clicker.onClick"}}]},
             {"name": "B", "id": "b", "components": [{"type": "Clicker", "fields": {"onClick": "#c:Clicker.onClick"}}]},
             {"name": "C", "id": "c", "components": [{"type": "Clicker"}]}]})"}},
         {"a.json", "A", "Clicker", "onClick",
          "\"#b:Clicker.onClick\" shares a list that is itself shared; name the list it shares"}},
        {"shared list field that is not a list",
         {{"a.json",
           RootWith(
               R"({"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": "#root:Counter.total"}})")}},
         {"a.json", "Root", "Clicker", "onClick", "Counter has no listener list total"}},
        {"unknown object key",
         {{"a.json", R"({"objects": [{"name": "Root", "colour": 1}]})"}},
         {"a.json", "Root", "", "colour", "unknown key"}},
        {"unknown layer",
         {{"a.json", R"({"objects": [{"name": "Root", "layer": "Sky"}]})"}},
         {"a.json", "Root", "", "layer", "unknown layer \"Sky\""}},
        {"object without a name",
         {{"a.json", R"({"objects": [{"name": "Root", "children": [{"id": "x"}]}]})"}},
         {"a.json", "Root/?", "", "name", "every object needs a name, without '/'"}},
        {"Transform as a component",
         {{"a.json", RootWith(R"({"type": "Transform"})")}},
         {"a.json", "Root", "Transform", "",
          "every object has its Transform; set it through position, rotation and scale"}},
        {"prefab reference outside a prefab",
         {{"a.json", RootWith(R"({"type": "Keeper", "fields": {"target": "./Kid"}})")}},
         {"a.json", "Root", "Keeper", "target", "\"./Kid\": \"./\" references work only inside a prefab"}},
        {"file of another scene",
         {{"a.json", R"({"scene": "Other", "objects": []})"}},
         {"a.json", "", "", "scene", "this file is loaded as part of scene S, not \"Other\""}},
        {"unknown prefab",
         {{"a.json", R"({"objects": [{"prefab": "Nope", "name": "N"}]})"}},
         {"a.json", "N", "", "prefab", "unknown prefab Nope"}},
        {"override of a field the component does not have",
         {{"a.json",
           R"({"objects": [{"prefab": "Box", "name": "B", "overrides": {"Lid:Keeper.colour": 1}}]})"}},
         {"a.json", "B/Lid", "Keeper", "colour", "unknown field"}},
        {"override of a child that is not there",
         {{"a.json",
           R"({"objects": [{"prefab": "Box", "name": "B", "overrides": {"Cap:Keeper.label": "x"}}]})"}},
         {"a.json", "B", "", "overrides.Cap:Keeper.label", "B has no child Cap"}},
        {"override with a bad value",
         {{"a.json",
           R"({"objects": [{"prefab": "Box", "name": "B", "overrides": {"Keeper.count": true}}]})"}},
         {"a.json", "B", "Keeper", "count", "expected an integer"}},
        {"two templates with one name",
         {{"a.json", R"({"objects": [{"name": "T", "template": true}, {"name": "T", "template": true}]})"}},
         {"a.json", "T", "", "template", "a second template named T (the first is a.json: T)"}},
        {"not JSON",
         {{"a.json", R"({"objects": [)"}},
         {"a.json", "", "", "", "not valid JSON: parse error at line 1, column 14: "}},
        {"nested too deep",
         {{"a.json", std::string(300, '[')}},
         {"a.json", "", "", "", "nested deeper than 256 levels"}},
        {"objects not a list",
         {{"a.json", R"({"objects": {}})"}},
         {"a.json", "", "", "objects", "expected a list of root objects"}},
    };
    return cases;
}

// All rows run inside one test. A failed ASSERT returns from it and so skips the rows after it,
// while a failed EXPECT lets the loop go on.
TEST(BrokenScenes, EachGivesItsPreciseErrorAndCreatesNothing) {
    for (const BrokenCase& c : Cases()) {
        // Adds the row's description to each failure reported until the end of this pass of the
        // loop.
        SCOPED_TRACE(c.what);
        // A new world for each row keeps ids, templates and objects of one row away from the next,
        // and lets the object count below start from zero.
        TestWorld world;
        // Has to come before the build. Without it "Keeper" would itself be an unknown component
        // type, and rows about its fields would fail for the wrong reason.
        RegisterSceneTestClasses(world);
        // Kept apart from the build's errors, so a mistake in the Box prefab shows up here and is
        // not mistaken for the error a row expects.
        ContentErrors prefabErrors;
        // A prefab "Box" (root Keeper, child "Lid" with a Keeper) for the override cases.
        world.Context<SceneContent>().AddPrefab(ParsePrefab(
            "Box", {"prefabs/Box.json", R"({"object": {"name": "Box", "components": [{"type": "Keeper"}],
                                     "children": [{"name": "Lid", "components": [{"type": "Keeper"}]}]}})"},
            prefabErrors));
        ASSERT_TRUE(prefabErrors.empty());

        // The scene name matters to one row: a file that says it belongs to "Other" must be
        // refused with a message that names scene S.
        BuildResult r = BuildScene(world, "S", c.files);
        // Exactly one error means that a single fault brings no follow-on errors, and it
        // guarantees that r.errors[0] exists below. The lambda runs only when the assertion fails;
        // it then lists the errors that did come, one to a line.
        ASSERT_EQ(r.errors.size(), 1u) << [&] {
            std::string all;
            for (const auto& e : r.errors) {
                all += e.ToString() + "\n";
            }
            return all;
        }();
        const ContentError& e = r.errors[0];
        // Compared part by part rather than as one line of text, so a failure shows which part of
        // the error is off.
        EXPECT_EQ(e.file, c.expected.file);
        EXPECT_EQ(e.object, c.expected.object);
        EXPECT_EQ(e.component, c.expected.component);
        EXPECT_EQ(e.field, c.expected.field);
        // A prefix is enough, because the invalid JSON row can only fix the text up to the
        // position; the parser words the rest.
        EXPECT_THAT(e.message, ::testing::StartsWith(c.expected.message));
        // No roots may be handed back, and the object count then catches objects that were made
        // but not returned.
        EXPECT_TRUE(r.roots.empty());
        EXPECT_EQ(world.ObjectCount(), 0u);
        // Matters for the row with two templates named T. The first of them is fine on its own,
        // yet it must not be registered as a prefab when the build fails.
        EXPECT_FALSE(world.HasPrefab("T"));
    }
}

// Spreads five faults over two files and two components, so a build that gave up at the first bad
// field, component or file would return too few lines.
TEST(BrokenScenes, AllErrorsAreReportedNotOnlyTheFirst) {
    TestWorld world;
    RegisterSceneTestClasses(world);
    const std::vector<SceneSource> files = {
        {"a.json", RootWith(R"({"type": "Keeper", "fields": {"count": "x", "facing": "Nope", "cuont": 1}},
                               {"type": "Keepr"})")},
        {"b.json",
         R"({"objects": [{"name": "B", "components": [{"type": "Keeper", "fields": {"target": "#c"}}]}]})"},
    };
    BuildResult r = BuildScene(world, "S", files);
    // ToString joins the parts as "file: object: Component.field: message" and leaves out a part
    // that is not there, as in "a.json: Root: Keepr: ...", which has no field.
    std::vector<std::string> lines;
    for (const auto& e : r.errors) {
        lines.push_back(e.ToString());
    }
    // The order is part of the check and is not the order of the text. The unknown field cuont
    // stands last in its component but comes first here, and the unknown type Keepr also comes
    // before the bad values of count and facing. The dangling reference in b.json closes the list.
    EXPECT_THAT(lines,
                ::testing::ElementsAre("a.json: Root: Keeper.cuont: unknown field",
                                       "a.json: Root: Keepr: unknown component type Keepr",
                                       "a.json: Root: Keeper.count: expected an integer",
                                       "a.json: Root: Keeper.facing: unknown enumeration member \"Nope\"",
                                       "b.json: B: Keeper.target: unresolved reference \"#c\": no object "
                                       "has id c"));
    // Root and B are well-formed objects in themselves, but errors elsewhere in the scene keep
    // them from being created.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// Two inputs that could make a recursive build run on and on: objects nested very deep, and a
// prefab that contains itself. Both must end in one plain error. They share a world, so the first
// half has to leave it empty for the last count to hold.
TEST(BrokenScenes, HostileInputIsRefusedWithinLimits) {
    TestWorld world;
    RegisterSceneTestClasses(world);
    // Objects nested past the limit: one error, no recursion without end.
    std::string deep = R"({"name": "n"})";
    // Each pass wraps the text in one more parent, giving 71 objects inside one another, 7 past
    // the limit of 64. In JSON terms that is only 143 levels (1 + 70 * 2 for the objects, 2 for
    // the outer object and list), so the limit of 256 JSON levels is not what stops it.
    for (int i = 0; i < 70; ++i) {
        deep = R"({"name": "n", "children": [)" + deep + "]}";
    }
    const std::vector<SceneSource> files = {{"deep.json", R"({"objects": [)" + deep + "]}"}};
    BuildResult r = BuildScene(world, "S", files);
    // One error in total, not one for each of the levels past the limit.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].message, "objects nest deeper than 64");
    EXPECT_EQ(world.ObjectCount(), 0u);

    // A prefab that places itself.
    ContentErrors errors;
    // The child of the prefab's root places the same prefab by name, so expanding it in full would
    // have no end.
    world.Context<SceneContent>().AddPrefab(ParsePrefab(
        "Loop", {"Loop.json", R"({"object": {"name": "L", "children": [{"prefab": "Loop"}]}})"}, errors));
    // Parsing the prefab does not follow the prefabs it places, so the loop is no error yet. It
    // shows only when a scene places Loop.
    ASSERT_TRUE(errors.empty());
    const std::vector<SceneSource> loop = {{"s.json", R"({"objects": [{"prefab": "Loop"}]})"}};
    r = BuildScene(world, "S", loop);
    ASSERT_EQ(r.errors.size(), 1u);
    // The error names the prefab's file and not s.json, because the placement at fault stands
    // there. "L" is the prefab's root, and the unnamed child appears under the name of the prefab
    // it places.
    EXPECT_EQ(r.errors[0].ToString(), "Loop.json: L/Loop: prefab: prefab Loop places itself");
    EXPECT_EQ(world.ObjectCount(), 0u);
}

} // namespace
} // namespace vesk::testing
