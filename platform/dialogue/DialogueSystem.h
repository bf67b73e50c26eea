#pragma once

#include "platform/dialogue/ConversationView.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueState.h"
#include "platform/dialogue/LuaSandbox.h"
#include "platform/dialogue/ScriptValue.h"
#include "platform/engine/Event.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class GameObject;
class Transform;
class World;

// The conversation system of one World (world.Context<DialogueSystem>()): the database with its
// quests and variables, the Lua sandbox, and the conversation that runs.
//
// Running rules:
// - One conversation at a time. StartConversation while one runs is refused and logged (callers
//   test IsConversationActive first, as the talk triggers do). IsConversationActive is true from
//   the start call on, and false again before the end notices go out, so an end handler may start
//   the next conversation.
// - Start: the view opens, then the participants (the actor's and the conversant's objects) get
//   "OnConversationStart" by name on every component that declares it (no argument, or the other
//   participant's object), then conversationStarted; then the first entry is reached.
// - Reaching an entry runs its script, then its calls in order (to "actor", "conversant" or an
//   object found by name, inactive ones included, through World::SendMessage). An entry with text
//   shows as a subtitle and waits for Continue; one without text moves straight on.
// - Moving on from an entry takes its first link whose condition holds; links to player entries
//   make a response menu of every response whose condition holds, shown at once with the line
//   that asks (if none holds, that line waits for Continue and the conversation then ends). No
//   link left ends the conversation.
// - Choosing a response reaches its entry (script and calls), then raises responseSelected, then
//   moves on from it. The player's line is not shown again as a subtitle.
// - Pause stops the conversation where it is: Continue and ChooseResponse are refused, and an
//   entry without text waits before moving on until Unpause. Unpause with nothing paused does
//   nothing.
// - StepBack shows the previous line (with its menu) or menu again without running anything;
//   moving on from there runs the following entries again. Stepping back to the previous
//   non-player line skips menus that followed entries without text.
// - End (the last entry, StopConversation, or an error): is-running turns false, the view
//   closes, the participants get "OnConversationEnd", then conversationEnded.
// - A script error is logged and the entry goes on as if it had no script; a condition error is
//   logged and counts as false.
class DialogueSystem : private ScriptHost {
public:
    explicit DialogueSystem(World& world);
    ~DialogueSystem() override;
    DialogueSystem(const DialogueSystem&) = delete;
    DialogueSystem& operator=(const DialogueSystem&) = delete;

    // --- database
    struct LoadOptions {
        // Check every call's method name against the classes registered in the World. Tests with
        // no classes may switch it off.
        bool checkMethods = true;
    };
    struct LoadResult {
        bool ok = false;
        std::vector<std::string> errors;
    };
    // On any error nothing changes (every error is logged too). A running conversation is stopped
    // first. Refused while a script runs.
    LoadResult LoadDatabase(const std::vector<DatabaseFile>& files, LoadOptions options);
    LoadResult LoadDatabase(const std::vector<DatabaseFile>& files) {
        return LoadDatabase(files, LoadOptions{});
    }
    // Every *.json of the folder (data/dialogue/ in the game).
    LoadResult LoadDatabaseFolder(const std::filesystem::path& folder, LoadOptions options);
    LoadResult LoadDatabaseFolder(const std::filesystem::path& folder) {
        return LoadDatabaseFolder(folder, LoadOptions{});
    }
    bool HasDatabase() const { return database_ != nullptr; }
    const DialogueDatabase* Database() const { return database_.get(); }
    // Every quest field and variable back to its authored initial value.
    void ResetDatabase();

    // --- quests and variables. Unknown names and wrong types are logged; reads then give an
    // empty value and writes change nothing.
    std::string GetQuestState(std::string_view quest) const;
    bool SetQuestState(std::string_view quest, std::string_view state);
    ScriptValue GetQuestField(std::string_view quest, std::string_view field) const;
    bool SetQuestField(std::string_view quest, std::string_view field, const ScriptValue& value);
    ScriptValue GetVariable(std::string_view name) const;
    bool SetVariable(std::string_view name, const ScriptValue& value);
    // Typed reads: a number read as an integer is cut toward zero, a boolean is 0 or 1; the text
    // read gives other values written out.
    int GetVariableInt(std::string_view name) const;
    double GetVariableNumber(std::string_view name) const;
    bool GetVariableBool(std::string_view name) const;
    std::string GetVariableString(std::string_view name) const;

    // --- game functions that scripts call by name. Register before loading so that the load
    // checks know them. A function may throw to fail the script.
    using ScriptFunction = std::function<ScriptValue(const std::vector<ScriptValue>& args)>;
    void RegisterFunction(const std::string& name, ScriptFunction fn);

    // --- language: texts are shown in this code's language; the empty code (and any language a
    // text lacks) shows the database's default language.
    void SetLanguage(std::string code);
    const std::string& Language() const { return language_; }

    // --- the view
    void SetView(std::shared_ptr<ConversationView> view) { view_ = std::move(view); }
    const std::shared_ptr<ConversationView>& View() const { return view_; }

    // --- the running conversation
    bool StartConversation(std::string_view title, Transform* actor = nullptr,
                           Transform* conversant = nullptr);
    void StopConversation();
    bool IsConversationActive() const { return running_.has_value(); }
    // Title of the running conversation; empty when none runs.
    const std::string& CurrentConversation() const;
    Transform* CurrentActor() const;
    Transform* CurrentConversant() const;
    void Pause();
    void Unpause();
    bool IsPaused() const { return running_ && running_->paused; }
    // Moves on from the subtitle shown; false when no subtitle waits.
    bool Continue();
    // Chooses from the menu shown; false when no menu is shown or the index is outside it.
    bool ChooseResponse(size_t index);
    // False when there is nothing before the current line (or nothing runs).
    bool StepBack(bool toPreviousNonPlayerLine = false);
    // The menu shown; empty when none.
    const std::vector<Response>& CurrentResponses() const;

    Event<const std::string&> conversationStarted;
    Event<const std::string&> conversationEnded;
    Event<DialogueSystem&, const SelectedResponse&> responseSelected;

private:
    enum class Phase { Busy, Subtitle, Menu };
    // A line shown (its menu, if its links lead to responses, comes with it), or a menu that
    // follows an entry without text.
    struct Shown {
        const DialogueEntry* entry;
        bool menuOnly;
    };
    struct Running {
        const Conversation* conversation = nullptr;
        std::string title;
        Ref<Transform> actor;
        Ref<Transform> conversant;
        uint64_t serial = 0;
        Phase phase = Phase::Busy;
        const DialogueEntry* current = nullptr; // the line shown, or the entry whose links made the menu
        std::vector<const DialogueEntry*> options;
        std::vector<Response> responses;
        std::vector<Shown> history;
        bool paused = false;
        const DialogueEntry* pendingFrom = nullptr; // moves on from here once unpaused
    };

    // ScriptHost
    bool ReadVariable(std::string_view name, ScriptValue& out, std::string& error) override;
    bool WriteVariable(std::string_view name, const ScriptValue& value, std::string& error) override;
    bool HasQuest(std::string_view quest) override;
    bool ReadQuestField(std::string_view quest, std::string_view field, ScriptValue& out,
                        std::string& error) override;
    bool WriteQuestField(std::string_view quest, std::string_view field, const ScriptValue& value,
                         std::string& error) override;
    bool CallFunction(std::string_view name, const std::vector<ScriptValue>& args, ScriptValue& result,
                      std::string& error) override;
    void Print(std::string_view text) override;

    void CompileScripts(DialogueDatabase& db, LuaSandbox& sandbox, std::vector<std::string>& errors);
    void CheckNames(const DialogueDatabase& db, std::string_view source, const std::string& where,
                    std::vector<std::string>& errors) const;

    bool Alive(uint64_t serial) const { return running_ && running_->serial == serial; }
    void Enter(const DialogueEntry& entry, uint64_t serial);
    void RunCalls(const DialogueEntry& entry, uint64_t serial);
    GameObject* ResolveTarget(const std::string& name) const;
    bool Passes(const DialogueEntry& entry);
    void MoveOn(const DialogueEntry* from, uint64_t serial);
    void ShowLine(const DialogueEntry& entry, uint64_t serial);
    void ShowMenu(const DialogueEntry& from, std::vector<const DialogueEntry*> options, bool menuOnly);
    // The responses of the entry's links whose conditions hold; false when its links are not
    // responses (or the conversation ended meanwhile).
    bool GatherResponses(const DialogueEntry& from, uint64_t serial, std::vector<const DialogueEntry*>& out);
    void End();
    void Notify(std::string_view method, Transform* actor, Transform* conversant);
    void NotifyObject(GameObject* target, std::string_view method, GameObject* other);
    template <typename F>
    void WithView(std::string_view what, F&& fn);
    std::string Where(const DialogueEntry& entry) const;
    const std::string& TextOf(const LocalizedText& text) const;
    const ScriptValue* ReadLogged(std::string_view name) const;

    World& world_;
    std::unique_ptr<DialogueDatabase> database_;
    std::unique_ptr<DialogueState> state_;
    std::unique_ptr<LuaSandbox> sandbox_;
    std::map<std::string, ScriptFunction, std::less<>> functions_;
    std::shared_ptr<ConversationView> view_;
    std::string language_;
    std::optional<Running> running_;
    uint64_t nextSerial_ = 1;
    int scriptDepth_ = 0;
};

} // namespace vesk
