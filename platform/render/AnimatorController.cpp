/*
 * Turns JSON descriptions of animator controllers into checked, immutable objects that are looked
 * up by name. LoadControllers walks the document with a Reader, which adds problems to one shared
 * list, each prefixed with its place, and the Read functions fill plain structs from it. A
 * controller that was read without errors then goes through Validate, which checks names, ranges
 * and cross-references and sorts the events, and only then into the map through Register. A bad
 * controller is left out while its neighbours still load. Stored controllers are shared and const,
 * so replacing one leaves existing holders with the old object.
 */
#include "platform/render/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>

namespace vesk {

namespace {

// Seconds by which an event may lie past the end of its clip, to absorb rounding in hand-written
// times. With a length of 0.5, an event at 0.50005 passes and one at 0.51 is a problem.
constexpr float kTimeSlack = 1e-4f;

bool IsIn(AnimatorConditionMode mode, std::initializer_list<AnimatorConditionMode> allowed) {
    return std::find(allowed.begin(), allowed.end(), mode) != allowed.end();
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// Reads JSON values of one place in the file, adding problems prefixed with that place.
class Reader {
public:
    Reader(std::vector<std::string>& errors, std::string where) : errors_(errors), where_(std::move(where)) {}

    // Goes one level deeper: "controllers" at "controller 'Door'" at "state 'closed'" yields
    // messages that start with "controllers: controller 'Door': state 'closed': ".
    Reader At(const std::string& more) const { return Reader(errors_, where_ + ": " + more); }

    void Error(const std::string& what) { errors_.push_back(where_ + ": " + what); }

    // False both for a non-object and for an unknown key, but only the first makes reading
    // pointless. Callers therefore test is_object again and go on after an unknown key, to report
    // the remaining problems too.
    bool Object(const nlohmann::json& j, std::initializer_list<const char*> keys) {
        if (!j.is_object()) {
            Error("expected an object");
            return false;
        }
        bool ok = true;
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                Error("unknown key \"" + key + "\"");
                ok = false;
            }
        }
        return ok;
    }

    static const nlohmann::json* Find(const nlohmann::json& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    bool String(const nlohmann::json& j, const char* key, std::string& out, bool required) {
        const nlohmann::json* v = Find(j, key);
        if (!v) {
            if (required) {
                Error(std::string(key) + ": missing");
            }
            // An absent optional key counts as success and leaves the default in `out`.
            return !required;
        }
        if (!v->is_string()) {
            Error(std::string(key) + ": expected a string");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }

    bool Number(const nlohmann::json& j, const char* key, float& out, bool required = false) {
        const nlohmann::json* v = Find(j, key);
        if (!v) {
            if (required) {
                Error(std::string(key) + ": missing");
            }
            return !required;
        }
        if (!v->is_number()) {
            Error(std::string(key) + ": expected a number");
            return false;
        }
        // Checked as a double before narrowing, because a value such as 1e39 is a valid double but
        // does not fit a float.
        double d = v->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            Error(std::string(key) + ": number out of range");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Int(const nlohmann::json& j, const char* key, int& out) {
        const nlohmann::json* v = Find(j, key);
        if (!v) {
            return true;
        }
        // A number written with a fraction is refused even when it is whole, so 2.0 is an error
        // here. The range is checked in 64 bits before the cast, so 3000000000 is reported and not
        // wrapped.
        if (!v->is_number_integer() || v->get<int64_t>() < std::numeric_limits<int>::min() ||
            v->get<int64_t>() > std::numeric_limits<int>::max()) {
            Error(std::string(key) + ": expected an integer");
            return false;
        }
        out = static_cast<int>(v->get<int64_t>());
        return true;
    }

    bool Bool(const nlohmann::json& j, const char* key, bool& out) {
        const nlohmann::json* v = Find(j, key);
        if (!v) {
            return true;
        }
        if (!v->is_boolean()) {
            Error(std::string(key) + ": expected true or false");
            return false;
        }
        out = v->get<bool>();
        return true;
    }

    // Absent is an empty list.
    bool List(const nlohmann::json& j, const char* key, const nlohmann::json*& out) {
        out = Find(j, key);
        if (out && !out->is_array()) {
            Error(std::string(key) + ": expected a list");
            out = nullptr;
            return false;
        }
        return true;
    }

private:
    std::vector<std::string>& errors_;
    std::string where_;
};

// The JSON spelling picks the type the event carries: 1 becomes an int, 1.0 a float, and a missing
// or null argument the empty alternative.
bool ReadArg(const nlohmann::json& j, Reader& r, ArgValue& out) {
    const nlohmann::json* v = Reader::Find(j, "arg");
    if (!v || v->is_null()) {
        out = std::monostate{};
    } else if (v->is_boolean()) {
        out = v->get<bool>();
    } else if (v->is_number_integer()) {
        int value = 0;
        if (!r.Int(j, "arg", value)) {
            return false;
        }
        out = value;
    } else if (v->is_number()) {
        float value = 0;
        if (!r.Number(j, "arg", value)) {
            return false;
        }
        out = value;
    } else if (v->is_string()) {
        out = v->get<std::string>();
    } else {
        r.Error("arg: expected a number, bool, string or null");
        return false;
    }
    return true;
}

bool ReadEvent(const nlohmann::json& j, Reader r, AnimationEventDesc& out) {
    bool ok = r.Object(j, {"time", "method", "arg"});
    if (!j.is_object()) {
        return false;
    }
    // The read stands on the left of && here and in the functions below, so it runs even after an
    // earlier failure. Swapping the operands would stop at the first problem and hide the rest.
    ok = r.Number(j, "time", out.time, true) && ok;
    ok = r.String(j, "method", out.method, true) && ok;
    ok = ReadArg(j, r, out.arg) && ok;
    return ok;
}

bool ReadState(const nlohmann::json& j, Reader r, AnimatorStateDesc& out) {
    bool ok = r.Object(j, {"name", "length", "loop", "speed", "hideAtEnd", "events"});
    if (!j.is_object()) {
        return false;
    }
    ok = r.String(j, "name", out.name, true) && ok;
    ok = r.Number(j, "length", out.length) && ok;
    ok = r.Bool(j, "loop", out.loop) && ok;
    ok = r.Number(j, "speed", out.speed) && ok;
    ok = r.Bool(j, "hideAtEnd", out.hideAtEnd) && ok;
    const nlohmann::json* events = nullptr;
    ok = r.List(j, "events", events) && ok;
    if (events) {
        for (size_t i = 0; i < events->size(); ++i) {
            AnimationEventDesc e;
            ok = ReadEvent((*events)[i], r.At("events[" + std::to_string(i) + "]"), e) && ok;
            // Kept even when it was read badly. That does no harm, as the false result makes
            // LoadControllers drop the whole controller.
            out.events.push_back(std::move(e));
        }
    }
    return ok;
}

bool ReadParameter(const nlohmann::json& j, Reader r, AnimatorParameterDesc& out) {
    bool ok = r.Object(j, {"name", "type", "default"});
    if (!j.is_object()) {
        return false;
    }
    ok = r.String(j, "name", out.name, true) && ok;
    std::string type;
    if (r.String(j, "type", type, true)) {
        if (!EnumParse(type, out.type)) {
            r.Error("type: unknown parameter type \"" + type + "\" (float, int, bool or trigger)");
            ok = false;
        }
    } else {
        ok = false;
    }
    // The default can only be read once the type is known. After a failed type, out.type still
    // holds its initial Float, and checking against that would add a misleading second error.
    if (!ok || !Reader::Find(j, "default")) {
        return ok;
    }
    switch (out.type) {
    case AnimatorParameterType::Float:
        return r.Number(j, "default", out.defaultFloat);
    case AnimatorParameterType::Int:
        return r.Int(j, "default", out.defaultInt);
    case AnimatorParameterType::Bool:
        return r.Bool(j, "default", out.defaultBool);
    case AnimatorParameterType::Trigger:
        r.Error("default: a trigger has no default");
        return false;
    }
    return ok;
}

bool ReadCondition(const nlohmann::json& j, Reader r, AnimatorCondition& out) {
    bool ok = r.Object(j, {"parameter", "mode", "threshold"});
    if (!j.is_object()) {
        return false;
    }
    ok = r.String(j, "parameter", out.parameter, true) && ok;
    std::string mode;
    if (r.String(j, "mode", mode, true)) {
        if (!EnumParse(mode, out.mode)) {
            r.Error("mode: unknown condition mode \"" + mode + "\"");
            ok = false;
        }
    } else {
        ok = false;
    }
    ok = r.Number(j, "threshold", out.threshold) && ok;
    return ok;
}

bool ReadTransition(const nlohmann::json& j, Reader r, AnimatorTransition& out) {
    bool ok = r.Object(j, {"from", "to", "conditions", "exitTime"});
    if (!j.is_object()) {
        return false;
    }
    // Optional: an absent "from" stays empty, which means any state. An absent "exitTime" likewise
    // stays at -1, which means none.
    ok = r.String(j, "from", out.from, false) && ok;
    ok = r.String(j, "to", out.to, true) && ok;
    ok = r.Number(j, "exitTime", out.exitTime) && ok;
    const nlohmann::json* conditions = nullptr;
    ok = r.List(j, "conditions", conditions) && ok;
    if (conditions) {
        for (size_t i = 0; i < conditions->size(); ++i) {
            AnimatorCondition c;
            ok = ReadCondition((*conditions)[i], r.At("conditions[" + std::to_string(i) + "]"), c) && ok;
            out.conditions.push_back(std::move(c));
        }
    }
    return ok;
}

// "name" is an accepted key but is not read here, because LoadControllers has already stored it in
// `out` to label its messages.
bool ReadController(const nlohmann::json& j, Reader r, AnimatorController& out) {
    bool ok = r.Object(j, {"name", "defaultState", "parameters", "states", "transitions"});
    if (!j.is_object()) {
        return false;
    }
    ok = r.String(j, "defaultState", out.defaultState, false) && ok;
    const nlohmann::json* list = nullptr;
    ok = r.List(j, "parameters", list) && ok;
    if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            AnimatorParameterDesc p;
            ok = ReadParameter((*list)[i], r.At("parameters[" + std::to_string(i) + "]"), p) && ok;
            out.parameters.push_back(std::move(p));
        }
    }
    ok = r.List(j, "states", list) && ok;
    if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            AnimatorStateDesc s;
            const nlohmann::json& item = (*list)[i];
            // Name the state in messages once its name is known.
            std::string label = "states[" + std::to_string(i) + "]";
            // The const operator[] needs an existing key, so contains must be tested first.
            // Without a usable name the label stays at the index, such as "states[2]".
            if (item.is_object() && item.contains("name") && item["name"].is_string()) {
                label = "state " + Quoted(item["name"].get<std::string>());
            }
            ok = ReadState(item, r.At(label), s) && ok;
            out.states.push_back(std::move(s));
        }
    }
    ok = r.List(j, "transitions", list) && ok;
    if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            AnimatorTransition t;
            ok = ReadTransition((*list)[i], r.At("transitions[" + std::to_string(i) + "]"), t) && ok;
            out.transitions.push_back(std::move(t));
        }
    }
    return ok;
}

} // namespace

// A linear search where the first match wins; Validate refuses duplicates. The pointer leads into
// the `states` vector, so it lasts only as long as the controller lives and that vector is not
// changed.
const AnimatorStateDesc* AnimatorController::FindState(std::string_view state) const {
    for (const auto& s : states) {
        if (s.name == state) {
            return &s;
        }
    }
    return nullptr;
}

const AnimatorParameterDesc* AnimatorController::FindParameter(std::string_view parameter) const {
    for (const auto& p : parameters) {
        if (p.name == parameter) {
            return &p;
        }
    }
    return nullptr;
}

// A named default that does not exist gives null and does not fall back to the first state. Null
// also comes back when there are no states.
const AnimatorStateDesc* AnimatorController::DefaultState() const {
    if (!defaultState.empty()) {
        return FindState(defaultState);
    }
    return states.empty() ? nullptr : &states.front();
}

// Collects all problems in one pass instead of stopping at the first. It is not const because it
// also sorts each state's events, which the struct promises to its users, so a controller built in
// code needs this call as much as a loaded one.
std::vector<std::string> AnimatorController::Validate() {
    std::vector<std::string> problems;
    auto add = [&](const std::string& what) { problems.push_back(what); };
    if (name.empty()) {
        add("the controller has no name");
    }
    if (states.empty()) {
        add("no states");
    }
    std::set<std::string, std::less<>> seen;
    for (auto& s : states) {
        const std::string where = "state " + Quoted(s.name) + ": ";
        if (s.name.empty()) {
            add("a state has no name");
        } else if (!seen.insert(s.name).second) {
            add(where + "declared twice");
        }
        if (s.length < 0) {
            add(where + "length: must not be negative");
        }
        if (s.speed < 0) {
            add(where + "speed: must not be negative");
        }
        if (s.hideAtEnd && s.loop) {
            add(where + "hideAtEnd: a looping clip never ends");
        }
        for (const auto& e : s.events) {
            if (e.method.empty()) {
                add(where + "an event has no method");
            }
            if (e.time < 0 || e.time > s.length + kTimeSlack) {
                add(where + "event " + e.method + ": time " + std::to_string(e.time) + " outside the clip");
            }
        }
        // Stable, so events at the same time keep the order they were listed in: times 0.3 (A),
        // 0.1 (B), 0.3 (C) become B, A, C.
        std::stable_sort(
            s.events.begin(), s.events.end(),
            [](const AnimationEventDesc& a, const AnimationEventDesc& b) { return a.time < b.time; });
    }
    if (!defaultState.empty() && !FindState(defaultState)) {
        add("defaultState: no state " + Quoted(defaultState));
    }
    // States and parameters have separate name spaces, so a state and a parameter may both be
    // called "open".
    seen.clear();
    for (const auto& p : parameters) {
        if (p.name.empty()) {
            add("a parameter has no name");
        } else if (!seen.insert(p.name).second) {
            add("parameter " + Quoted(p.name) + ": declared twice");
        }
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = "transition " + std::to_string(i) + " (" +
                                  (t.from.empty() ? std::string("any state") : Quoted(t.from)) + " to " +
                                  Quoted(t.to) + "): ";
        if (!t.from.empty() && !FindState(t.from)) {
            add(where + "from: no such state");
        }
        if (!FindState(t.to)) {
            add(where + "to: no such state");
        }
        // An exit time is measured in the clip of the source state, and here no single source
        // state is given.
        if (t.from.empty() && t.exitTime >= 0) {
            add(where + "exitTime: a transition from any state has none");
        }
        // With neither, nothing would hold the transition back and its source state would be left
        // at once.
        if (t.conditions.empty() && t.exitTime < 0) {
            add(where + "needs a condition or an exit time");
        }
        for (const auto& c : t.conditions) {
            const AnimatorParameterDesc* p = FindParameter(c.parameter);
            if (!p) {
                add(where + "no parameter " + Quoted(c.parameter));
                continue;
            }
            using M = AnimatorConditionMode;
            // Each parameter type allows only the modes that make sense for it: a trigger can only
            // be tested for being set, and a float has no equality modes, since exact matches on
            // computed floats are unreliable.
            bool fits = false;
            switch (p->type) {
            case AnimatorParameterType::Trigger:
                fits = c.mode == M::If;
                break;
            case AnimatorParameterType::Bool:
                fits = IsIn(c.mode, {M::If, M::IfNot});
                break;
            case AnimatorParameterType::Int:
                fits = IsIn(c.mode, {M::Greater, M::Less, M::Equals, M::NotEqual});
                break;
            case AnimatorParameterType::Float:
                fits = IsIn(c.mode, {M::Greater, M::Less});
                break;
            }
            if (!fits) {
                add(where + "mode " + std::string(EnumName(c.mode)) + " does not fit the " +
                    std::string(EnumName(p->type)) + " parameter " + Quoted(c.parameter));
            }
        }
    }
    return problems;
}

bool AnimatorControllers::Register(AnimatorController controller, std::vector<std::string>* errors) {
    std::vector<std::string> problems = controller.Validate();
    if (!problems.empty()) {
        if (errors) {
            for (auto& p : problems) {
                errors->push_back("controller " + Quoted(controller.name) + ": " + p);
            }
        }
        return false;
    }
    // Copied first, because the right side of the assignment is evaluated before the left, and by
    // then the move has emptied controller.name.
    std::string key = controller.name;
    controllers_[key] = std::make_shared<const AnimatorController>(std::move(controller));
    return true;
}

// The returned pointer shares ownership, so the controller stays alive for its holder even after
// Register puts another under the same name. Null when the name is unknown.
std::shared_ptr<const AnimatorController> AnimatorControllers::Find(std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimatorControllers::LoadControllers(const nlohmann::json& j,
                                                              std::string_view source) {
    std::vector<std::string> errors;
    Reader top(errors, std::string(source));
    // A bare list is used as it is; for an object, List redirects the pointer to its "controllers"
    // entry.
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        bool ok = top.Object(j, {"controllers"});
        ok = top.List(j, "controllers", list) && ok;
        if (ok && !list) {
            top.Error("controllers: missing");
        }
        // An unknown key at the top level rejects the entire document, unlike a fault inside one
        // controller, which costs only that one.
        if (!ok || !list) {
            return errors;
        }
    } else if (!j.is_array()) {
        top.Error("expected {\"controllers\": [...]} or a list of controllers");
        return errors;
    }
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        AnimatorController c;
        std::string label = "controllers[" + std::to_string(i) + "]";
        bool named = false;
        if (item.is_object() && item.contains("name") && item["name"].is_string()) {
            c.name = item["name"].get<std::string>();
            label = "controller " + Quoted(c.name);
            named = true;
        }
        Reader r = top.At(label);
        if (!named) {
            r.Error("name: missing or not a string");
            continue;
        }
        // The name is claimed before the controller is read, so a second "Door" is refused even
        // when the first one turns out broken. The set covers this call only: a later load may
        // replace "Door".
        if (!names.insert(c.name).second) {
            r.Error("declared twice");
            continue;
        }
        if (!ReadController(item, r, c)) {
            continue;
        }
        // Validated here and not just in Register, so that the messages carry the source and
        // controller prefix. Register then repeats the checks on a controller that has already
        // passed, which is why its result is not looked at.
        std::vector<std::string> problems = c.Validate();
        for (const auto& p : problems) {
            r.Error(p);
        }
        if (problems.empty()) {
            Register(std::move(c));
        }
    }
    return errors;
}

} // namespace vesk
