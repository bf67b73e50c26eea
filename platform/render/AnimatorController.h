#pragma once

#include "platform/engine/Binding.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class World;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A call made when a clip passes `time` (seconds from the clip's start): `method` by name on every
// component of the animator's object that has it.
struct AnimationEventDesc {
    float time = 0;
    std::string method;
    ArgValue arg;
};

struct AnimatorStateDesc {
    std::string name;
    float length = 1; // seconds; 0 is a pose that ends at once
    bool loop = false;
    float speed = 1;
    // The object is hidden when the clip reaches its end (non-looping clips only).
    bool hideAtEnd = false;
    std::vector<AnimationEventDesc> events; // sorted by time
};

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// An instant switch to `to` when every condition holds; from one state, or from any state when
// `from` is empty. With an exit time (normalized, >= 0) it waits until the clip has got that far.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;
};

// A set of states and parameters that animators name. Shared by every animator that uses it.
struct AnimatorController {
    std::string name;
    std::string defaultState; // the first state when empty
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorStateDesc* FindState(std::string_view state) const;
    const AnimatorParameterDesc* FindParameter(std::string_view parameter) const;
    const AnimatorStateDesc* DefaultState() const;
    // Problems that would make the controller misbehave (names are checked, events sorted).
    std::vector<std::string> Validate();
};

// The controllers of one World, by name. Content registers them; animators look them up.
class AnimatorControllers {
public:
    // Replaces a controller of the same name; animators already using the old one keep it.
    // False (nothing registered) when it does not validate; the problems go to `errors`.
    bool Register(AnimatorController controller, std::vector<std::string>* errors = nullptr);
    std::shared_ptr<const AnimatorController> Find(std::string_view name) const;
    size_t Count() const { return controllers_.size(); }

    // Reads {"controllers": [ ... ]} or a bare list of controllers. Each good controller is
    // registered; every problem is returned, naming the source, controller, state and key.
    //   {"name": "Door", "defaultState": "closed",
    //    "parameters": [{"name": "open", "type": "bool", "default": false}],
    //    "states": [{"name": "closed", "length": 0.5, "loop": false, "speed": 1, "hideAtEnd": false,
    //                "events": [{"time": 0.3, "method": "Creak", "arg": 1}]}],
    //    "transitions": [{"from": "closed", "to": "opening", "exitTime": 1,
    //                     "conditions": [{"parameter": "open", "mode": "if", "threshold": 0}]}]}
    std::vector<std::string> LoadControllers(const nlohmann::json& j,
                                             std::string_view source = "controllers");

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::AnimatorParameterType, "float", "int", "bool", "trigger");
VESK_ENUM_NAMES(vesk::AnimatorConditionMode, "if", "ifNot", "greater", "less", "equals", "notEqual");
