#pragma once

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/ScriptValue.h"

#include <map>
#include <string>
#include <string_view>

namespace vesk {

// The current quest fields and variables of a loaded database. Every value keeps the type it was
// authored with; a quest's "State" takes only the five state words. Reset goes back to the
// authored initial values.
class DialogueState {
public:
    explicit DialogueState(const DialogueDatabase& db);

    void Reset();

    bool HasVariable(std::string_view name) const { return variables_.count(name) > 0; }
    bool HasQuest(std::string_view quest) const { return quests_.count(quest) > 0; }
    bool HasQuestField(std::string_view quest, std::string_view field) const;

    // Null for an unknown name.
    const ScriptValue* Variable(std::string_view name) const;
    const ScriptValue* QuestField(std::string_view quest, std::string_view field) const;

    // False with a reason for an unknown name or a value of the wrong type.
    bool SetVariable(std::string_view name, const ScriptValue& value, std::string& error);
    bool SetQuestField(std::string_view quest, std::string_view field, const ScriptValue& value,
                       std::string& error);

private:
    struct Slot {
        VariableType type;
        ScriptValue initial;
        ScriptValue value;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    static bool Store(Slot& slot, const ScriptValue& value, std::string& error);

    Slots variables_;
    std::map<std::string, Slots, std::less<>> quests_;
};

} // namespace vesk
