/*
 * Feeds JSON to AnimatorControllers::LoadControllers and checks both of its results: the
 * controllers that can then be found by name, and the list of error messages it returns. Faulty
 * content has to give a message naming the place and leave that controller out, without holding
 * back a good one in the same list. The last test swaps handwritten input for random trees and
 * asks only that loading never throws. Each test, case or random tree gets a registry of its own,
 * so names from one load cannot clash with another.
 */
#include "platform/render/AnimatorController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <random>

namespace vesk::testing {
namespace {

// Ends each message with a newline, so one string comparison covers their number, order and text.
// An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l + "\n";
    }
    return out;
}

TEST(AnimatorControllers, ReadsStatesParametersAndTransitions) {
    AnimatorControllers registry;
    // The events are written out of time order, with a different kind of argument each, to test
    // sorting and typing together. The second argument is the name that error messages begin with.
    auto errors = registry.LoadControllers(nlohmann::json::parse(R"([
      {"name": "Door",
       "parameters": [{"name": "open", "type": "bool", "default": true}, {"name": "n", "type": "int", "default": 3}],
       "states": [
         {"name": "closed", "length": 0.5, "loop": false, "speed": 2, "hideAtEnd": true,
          "events": [{"time": 0.4, "method": "B", "arg": 1.5}, {"time": 0.1, "method": "A", "arg": 7},
                     {"time": 0.2, "method": "C", "arg": "x"}, {"time": 0.3, "method": "D", "arg": false},
                     {"time": 0.5, "method": "E"}]},
         {"name": "open", "length": 0}],
       "transitions": [{"from": "closed", "to": "open", "exitTime": 0.5,
                        "conditions": [{"parameter": "open", "mode": "if"}, {"parameter": "n", "mode": "equals", "threshold": 3}]}]}
    ])"),
                                           "door.json");
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    auto door = registry.Find("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->DefaultState()->name, "closed"); // the first state when none is named
    const AnimatorStateDesc* closed = door->FindState("closed");
    ASSERT_NE(closed, nullptr);
    EXPECT_FLOAT_EQ(closed->length, 0.5f);
    EXPECT_FLOAT_EQ(closed->speed, 2);
    EXPECT_TRUE(closed->hideAtEnd);
    ASSERT_EQ(closed->events.size(), 5u);
    // Sorted by time, arguments typed as written.
    EXPECT_EQ(closed->events[0].method, "A");
    // By time the order is A 0.1, C 0.2, D 0.3, B 0.4, E 0.5. A 7 without a decimal point must
    // arrive as an int; std::get throws if the variant holds another type.
    EXPECT_EQ(std::get<int>(closed->events[0].arg), 7);
    EXPECT_EQ(std::get<std::string>(closed->events[1].arg), "x");
    EXPECT_EQ(std::get<bool>(closed->events[2].arg), false);
    EXPECT_FLOAT_EQ(std::get<float>(closed->events[3].arg), 1.5f);
    // E has no arg and so holds monostate. Its time, 0.5, equals the clip's length, which shows
    // that the very end still counts as inside.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(closed->events[4].arg));
    EXPECT_TRUE(door->FindParameter("open")->defaultBool);
    EXPECT_EQ(door->FindParameter("n")->defaultInt, 3);
    ASSERT_EQ(door->transitions.size(), 1u);
    // Conditions keep the order they are written in: index 1 is the one on n.
    EXPECT_EQ(door->transitions[0].conditions[1].mode, AnimatorConditionMode::Equals);
    EXPECT_FLOAT_EQ(door->transitions[0].exitTime, 0.5f);
}

TEST(AnimatorControllers, BadContentIsNamedAndNotRegistered) {
    // error is a part of the expected text, not the whole, so a case can leave out the file name
    // or the controller.
    struct Case {
        const char* json;
        const char* error;
    };
    // The cases go from the outer shape through single fields to references between parts. Some
    // depend on limits: 1e40 is a valid JSON number but too large for a float (about 3.4e38), and
    // an event at time 2 falls outside a clip that gives no length.
    const Case cases[] = {
        {R"(42)", "c.json: expected {\"controllers\": [...]} or a list of controllers"},
        {R"({"controlers": []})", "c.json: unknown key \"controlers\""},
        {R"({"controllers": {}})", "c.json: controllers: expected a list"},
        {R"([{"states": []}])", "c.json: controllers[0]: name: missing or not a string"},
        {R"([{"name": "X", "lenght": 1, "states": [{"name": "a"}]}])",
         "controller 'X': unknown key \"lenght\""},
        {R"([{"name": "X", "states": []}])", "controller 'X': no states"},
        {R"([{"name": "X", "states": [{"name": "a", "length": "1"}]}])",
         "controller 'X': state 'a': length: expected a number"},
        {R"([{"name": "X", "states": [{"name": "a", "length": -1}]}])",
         "controller 'X': state 'a': length: must not be negative"},
        {R"([{"name": "X", "states": [{"name": "a"}, {"name": "a"}]}])",
         "controller 'X': state 'a': declared twice"},
        {R"([{"name": "X", "states": [{"name": "a", "loop": true, "hideAtEnd": true}]}])",
         "state 'a': hideAtEnd: a looping clip never ends"},
        {R"([{"name": "X", "states": [{"name": "a", "events": [{"time": "soon", "method": "M"}]}]}])",
         "controller 'X': state 'a': events[0]: time: expected a number"},
        {R"([{"name": "X", "states": [{"name": "a", "events": [{"time": 0.1}]}]}])",
         "state 'a': events[0]: method: missing"},
        {R"([{"name": "X", "states": [{"name": "a", "events": [{"time": 2, "method": "M"}]}]}])",
         "state 'a': event M: time 2.000000 outside the clip"},
        {R"([{"name": "X", "states": [{"name": "a", "events": [{"time": 0, "method": "M", "arg": [1]}]}]}])",
         "events[0]: arg: expected a number, bool, string or null"},
        {R"([{"name": "X", "states": [{"name": "a", "events": [{"time": 0, "method": "M", "arg": 1e40}]}]}])",
         "events[0]: arg: number out of range"},
        {R"([{"name": "X", "defaultState": "b", "states": [{"name": "a"}]}])", "defaultState: no state 'b'"},
        {R"([{"name": "X", "parameters": [{"name": "p", "type": "double"}], "states": [{"name": "a"}]}])",
         "parameters[0]: type: unknown parameter type \"double\""},
        {R"([{"name": "X", "parameters": [{"name": "t", "type": "trigger", "default": true}], "states": [{"name": "a"}]}])",
         "parameters[0]: default: a trigger has no default"},
        {R"([{"name": "X", "states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]}])",
         "transition 0 ('a' to 'b'): to: no such state"},
        {R"([{"name": "X", "states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]}])",
         "needs a condition or an exit time"},
        {R"([{"name": "X", "states": [{"name": "a"}], "transitions": [{"to": "a", "exitTime": 1}]}])",
         "transition 0 (any state to 'a'): exitTime: a transition from any state has none"},
        {R"([{"name": "X", "parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "a"}, {"name": "c"}],
             "transitions": [{"from": "a", "to": "c", "conditions": [{"parameter": "b", "mode": "greater"}]}]}])",
         "mode greater does not fit the bool parameter 'b'"},
        {R"([{"name": "X", "states": [{"name": "a"}, {"name": "c"}],
             "transitions": [{"from": "a", "to": "c", "conditions": [{"parameter": "q", "mode": "if"}]}]}])",
         "no parameter 'q'"},
        {R"([{"name": "X", "states": [{"name": "a"}, {"name": "c"}],
             "transitions": [{"from": "a", "to": "c", "conditions": [{"parameter": "q", "mode": "sometimes"}]}]}])",
         "conditions[0]: mode: unknown condition mode \"sometimes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AnimatorControllers registry;
        // The text itself is well-formed JSON throughout, so what gets refused is the content and
        // not the syntax.
        nlohmann::json j = nlohmann::json::parse(c.json);
        std::vector<std::string> errors = registry.LoadControllers(j, "c.json");
        ASSERT_FALSE(errors.empty());
        // Looks for the message anywhere in the output, so further messages about the same input
        // do no harm.
        EXPECT_NE(Joined(errors).find(c.error), std::string::npos) << Joined(errors);
        // An error must not leave a half-read controller behind.
        EXPECT_EQ(registry.Count(), 0u);
    }
}

TEST(AnimatorControllers, AGoodControllerLoadsBesideABadOne) {
    AnimatorControllers registry;
    // Uses the object form with a "controllers" key, where the first test passes a bare list; both
    // are accepted.
    auto errors = registry.LoadControllers(nlohmann::json::parse(R"({"controllers": [
      {"name": "Bad", "states": [{"name": "a", "length": -1}]},
      {"name": "Good", "states": [{"name": "a"}]},
      {"name": "Good", "states": [{"name": "b"}]}]})"),
                                           "mixed.json");
    // Compares the full text, so there must be exactly these two messages, in the order of the
    // list.
    EXPECT_EQ(Joined(errors), "mixed.json: controller 'Bad': state 'a': length: must not be negative\n"
                              "mixed.json: controller 'Good': declared twice\n");
    EXPECT_FALSE(registry.Find("Bad"));
    ASSERT_TRUE(registry.Find("Good"));
    // State "a" belongs to the first Good. The second, with state "b", is reported and must not
    // replace it.
    EXPECT_NE(registry.Find("Good")->FindState("a"), nullptr);
}

// Random trees of the right keys and the wrong types: every one is either loaded or refused with
// a message, and nothing throws.
TEST(AnimatorControllers, ArbitraryShapesNeverThrow) {
    // A fixed seed gives the same engine output on each run, so a failure can be repeated. The
    // real-number distributions may still differ between standard libraries.
    std::mt19937 rng(7);
    const char* keys[] = {"controllers", "name", "defaultState", "parameters", "states",   "transitions",
                          "length",      "loop", "speed",        "hideAtEnd",  "events",   "time",
                          "method",      "arg",  "type",         "default",    "from",     "to",
                          "conditions",  "mode", "threshold",    "exitTime",   "parameter"};
    // Mixes valid type and mode names with plain ones and the empty string, so some trees get past
    // the first checks.
    const char* words[] = {"a", "b", "if", "float", "trigger", "greater", ""};
    // A std::function, because the lambda has to call itself by name.
    std::function<nlohmann::json(int)> make = [&](int depth) -> nlohmann::json {
        // At depth 0 only cases 0 to 5 can come up, all of them plain values, which ends the
        // recursion. Above that, 6 and 7 add lists and objects.
        switch (rng() % (depth > 0 ? 8 : 6)) {
        case 0:
            return nullptr;
        case 1:
            // Gives -1 to 3. The cast comes before the subtraction, since 0 - 1 in the engine's
            // unsigned type would wrap to a huge number.
            return static_cast<int>(rng() % 5) - 1;
        case 2:
            // Nearly all of these are beyond the range of a float and test the number limits; case
            // 5 supplies ordinary small values.
            return std::uniform_real_distribution<double>(-1e40, 1e40)(rng);
        case 3:
            return rng() % 2 == 0;
        case 4:
            return words[rng() % std::size(words)];
        case 5:
            return std::uniform_real_distribution<double>(-2, 2)(rng);
        case 6: {
            nlohmann::json list = nlohmann::json::array();
            for (unsigned i = rng() % 4; i > 0; --i) {
                list.push_back(make(depth - 1));
            }
            return list;
        }
        default: {
            nlohmann::json object = nlohmann::json::object();
            // Draws up to five members; a key drawn twice overwrites the earlier value, so the
            // object may end up smaller.
            for (unsigned i = rng() % 6; i > 0; --i) {
                object[keys[rng() % std::size(keys)]] = make(depth - 1);
            }
            return object;
        }
        }
    };
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        nlohmann::json j = make(5);
        AnimatorControllers registry;
        std::vector<std::string> errors;
        // Prints the offending tree if loading throws, so it can be turned into a case of its own.
        ASSERT_NO_THROW(errors = registry.LoadControllers(j)) << j.dump();
        refused += !errors.empty();
    }
    // Guards against a loader that accepts anything. About three quarters of the trees are a bare
    // value at the root, such as the 42 refused above.
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace vesk::testing
