/*
 * Holds the values that scripts and game code change, apart from the database they were authored
 * in. The constructor copies names, types and initial values into slots, so nothing here points
 * back into the database. Writes look up an existing slot and go through Store, which converts to
 * the slot's type; Reset copies the initial values back. The set of names is fixed at
 * construction: a write to an unknown name fails instead of adding it.
 */
#include "platform/dialogue/DialogueState.h"

namespace vesk {

DialogueState::DialogueState(const DialogueDatabase& db) {
    for (const auto& v : db.Variables()) {
        variables_.emplace(v.name, Slot{v.type, v.initial, v.initial});
    }
    for (const auto& q : db.Quests()) {
        Slots& fields = quests_[q.name];
        // "State" goes in first: emplace leaves an existing key alone, so an entry of that name
        // among the further fields would not replace it.
        fields.emplace("State", Slot{VariableType::String, q.state, q.state});
        for (const auto& [name, value] : q.fields) {
            VariableType type = VariableType::String;
            TypeOfValue(value, type);
            fields.emplace(name, Slot{type, value, value});
        }
    }
}

void DialogueState::Reset() {
    for (auto& [name, slot] : variables_) {
        slot.value = slot.initial;
    }
    for (auto& [quest, fields] : quests_) {
        for (auto& [name, slot] : fields) {
            slot.value = slot.initial;
        }
    }
}

bool DialogueState::HasQuestField(std::string_view quest, std::string_view field) const {
    return QuestField(quest, field) != nullptr;
}

// The pointer leads into a map node and stays good while this object lives, since no slot is
// removed; a later write or Reset changes the value seen through it.
const ScriptValue* DialogueState::Variable(std::string_view name) const {
    auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : &it->second.value;
}

const ScriptValue* DialogueState::QuestField(std::string_view quest, std::string_view field) const {
    auto q = quests_.find(quest);
    if (q == quests_.end()) {
        return nullptr;
    }
    auto f = q->second.find(field);
    return f == q->second.end() ? nullptr : &f->second.value;
}

bool DialogueState::Store(Slot& slot, const ScriptValue& value, std::string& error) {
    // Converted into a temporary, so that a refused value leaves the slot as it was.
    ScriptValue converted;
    if (!ConvertForType(slot.type, value, converted, error)) {
        return false;
    }
    slot.value = std::move(converted);
    return true;
}

bool DialogueState::SetVariable(std::string_view name, const ScriptValue& value, std::string& error) {
    auto it = variables_.find(name);
    if (it == variables_.end()) {
        error = "unknown variable \"" + std::string(name) + "\"";
        return false;
    }
    if (!Store(it->second, value, error)) {
        error = "variable \"" + std::string(name) + "\": " + error;
        return false;
    }
    return true;
}

bool DialogueState::SetQuestField(std::string_view quest, std::string_view field, const ScriptValue& value,
                                  std::string& error) {
    auto q = quests_.find(quest);
    if (q == quests_.end()) {
        error = "unknown quest \"" + std::string(quest) + "\"";
        return false;
    }
    auto f = q->second.find(field);
    if (f == q->second.end()) {
        error = "quest \"" + std::string(quest) + "\" has no field \"" + std::string(field) + "\"";
        return false;
    }
    // The slot's type only asks for a text, so the state words are checked before Store; a word
    // such as "done" stops here.
    if (field == "State") {
        const std::string* state = std::get_if<std::string>(&value);
        if (!state || !IsQuestState(*state)) {
            error = "quest \"" + std::string(quest) + "\": " + DescribeValue(value) +
                    " is not a quest state (unassigned, active, success, grantable, returnToNPC)";
            return false;
        }
    }
    if (!Store(f->second, value, error)) {
        error = "quest \"" + std::string(quest) + "\" field \"" + std::string(field) + "\": " + error;
        return false;
    }
    return true;
}

} // namespace vesk
