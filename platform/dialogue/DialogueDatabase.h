#pragma once

#include "platform/dialogue/ScriptValue.h"
#include "platform/engine/Binding.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The conversation database: JSON files under data/dialogue/, loaded together. Each file is one
// object with any of the members below; names (actors, quests, variables, titles) are unique
// across all the files, and an unknown member anywhere is an error.
//
//   "settings": {"defaultLanguage": "ko", "languages": ["ko", "en", "ja", "es", "it", "tw", "cn"]}
//       Exactly once among the files. Texts are maps from these codes to text; each text has the
//       default language. The empty code (and a code whose text is missing) shows the default text.
//   "actors": [{"name": "OldMan", "player": false, "displayName": {"ko": "...", "en": "..."}}]
//       "player" (default false) marks the player: that speaker's entries are responses.
//       "displayName" defaults to the name.
//   "quests": [{"name": "part1MainQuest", "State": "unassigned", "fields": {"Group": "Part1"}}]
//       State is one of "unassigned", "active", "success", "grantable", "returnToNPC". "fields"
//       (optional) holds further fields: text, integer, number or boolean, keeping that type.
//   "variables": [{"name": "oldManIndex", "type": "int", "initial": 0}]
//       type is "bool", "int", "number" or "string"; the initial value must have that type.
//   "conversations": [{"title": "checkBed", "actor": "OldMan", "conversant": "Player",
//       "entries": [
//         {"id": 0, "links": [1, 2]},
//         {"id": 1, "speaker": "OldMan", "text": {"ko": "...", "en": "..."},
//          "condition": "Variable['isBed'] and Quest['part1MainQuest'].State == 'active'",
//          "script": "Variable['oldManIndex'] = 1",
//          "calls": [{"target": "actor", "method": "SetBedItem"},
//                    {"target": "GameManager", "method": "SetEscapeShip", "arg": 1}],
//          "links": [3]}]}]
//       The first entry is where the conversation starts; ids are unique within the conversation
//       and links name ids of the same conversation. "speaker" is an actor name (required when
//       the entry has text). A condition is a Lua expression, a script Lua statements. A call is
//       addressed to "actor", "conversant" or an object by name; "arg" is an integer, a number, a
//       boolean, a text or {"object": name} ("actor" and "conversant" work there too). The links
//       of one entry lead either all to player entries (a response menu) or all to others.
//
// An error names the file and the item (and the conversation and entry); nothing is defaulted
// that the schema does not say is optional.

struct LocalizedText {
    std::map<std::string, std::string, std::less<>> byLanguage;
    bool Empty() const { return byLanguage.empty(); }
    // The text in `language`, else in `fallback`; empty when neither has one.
    const std::string& Get(std::string_view language, std::string_view fallback) const;
};

struct DialogueActor {
    std::string name;
    bool isPlayer = false;
    LocalizedText displayName;
};

struct QuestDefinition {
    std::string name;
    std::string state; // initial "State"
    std::map<std::string, ScriptValue, std::less<>> fields;
};

struct VariableDefinition {
    std::string name;
    VariableType type = VariableType::Int;
    ScriptValue initial;
};

struct EntryCall {
    std::string target; // "actor", "conversant" or an object name
    std::string method;
    ArgKind argKind = ArgKind::None;
    ScriptValue value;      // Int, Float, Bool, String arguments
    std::string objectName; // Object arguments
};

struct DialogueEntry {
    int id = 0;
    std::string speaker; // actor name; may be empty for an entry without text
    bool isPlayer = false;
    LocalizedText text;
    std::string condition;
    std::string script;
    std::vector<EntryCall> calls;
    std::vector<int> links;
    // Compiled by the conversation system when the database loads; -1: none.
    int conditionChunk = -1;
    int scriptChunk = -1;
    bool HasText() const { return !text.Empty(); }
};

struct Conversation {
    std::string title;
    std::string actor;
    std::string conversant;
    std::string file;
    std::vector<DialogueEntry> entries;
    const DialogueEntry* Find(int id) const;
};

struct DatabaseFile {
    std::string name; // for messages
    std::string text;
};

bool IsQuestState(std::string_view state);

class DialogueDatabase {
public:
    static constexpr size_t kMaxFileBytes = size_t{32} << 20;

    struct ParseResult;
    // Checks the structure, the names and the links, and, when `methods` is given, that every
    // call names a method some registered class declares with a fitting argument. Scripts and
    // conditions are compiled by the conversation system.
    static ParseResult Parse(const std::vector<DatabaseFile>& files, const ClassRegistry* methods);
    // Every *.json file of the folder, in name order. An unreadable file is an error.
    static bool ReadFolder(const std::filesystem::path& folder, std::vector<DatabaseFile>& files,
                           std::vector<std::string>& errors);

    const std::string& DefaultLanguage() const { return defaultLanguage_; }
    const std::vector<std::string>& Languages() const { return languages_; }
    const std::vector<DialogueActor>& Actors() const { return actors_; }
    const std::vector<QuestDefinition>& Quests() const { return quests_; }
    const std::vector<VariableDefinition>& Variables() const { return variables_; }
    const std::vector<Conversation>& Conversations() const { return conversations_; }
    // For the conversation system, which stores the compiled chunks in the entries.
    std::vector<Conversation>& MutableConversations() { return conversations_; }

    const DialogueActor* FindActor(std::string_view name) const;
    const QuestDefinition* FindQuest(std::string_view name) const;
    const VariableDefinition* FindVariable(std::string_view name) const;
    const Conversation* FindConversation(std::string_view title) const;
    bool HasLanguage(std::string_view code) const;

private:
    friend class DatabaseParser;
    using Index = std::map<std::string, size_t, std::less<>>;
    template <typename T>
    static const T* Lookup(const std::vector<T>& items, const Index& index, std::string_view name);

    std::string defaultLanguage_;
    std::vector<std::string> languages_;
    std::vector<DialogueActor> actors_;
    std::vector<QuestDefinition> quests_;
    std::vector<VariableDefinition> variables_;
    std::vector<Conversation> conversations_;
    Index actorIndex_, questIndex_, variableIndex_, conversationIndex_;
};

struct DialogueDatabase::ParseResult {
    std::optional<DialogueDatabase> database; // set when there are no errors
    std::vector<std::string> errors;
};

} // namespace vesk
