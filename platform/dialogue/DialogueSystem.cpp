/*
 * Loads the conversation database, compiles its scripts and runs one conversation at a time.
 * Loading builds a database, a Lua sandbox and a state side by side and swaps them in together
 * once there are no errors. A run lives in running_: Enter performs an entry's script and calls,
 * MoveOn picks what follows, and ShowLine or ShowMenu hands it to the view and waits for Continue
 * or ChooseResponse. Views, scripts, messages and events can call back in and stop the
 * conversation, so each run has a serial number, and Alive(serial) is asked after such calls
 * before running_ or an entry is used again.
 */
#include "platform/dialogue/DialogueSystem.h"

#include "platform/dialogue/ScriptScan.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

namespace {

// Entries without text that follow one another; more means the links go round in a circle.
constexpr int kMaxSilentSteps = 1000;

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

} // namespace

DialogueSystem::DialogueSystem(World& world) : world_(world) {}

DialogueSystem::~DialogueSystem() {
    // Closing the Lua state runs script finalizers, which may still call back into this object.
    sandbox_.reset();
}

// ---------------------------------------------------------------- database

DialogueSystem::LoadResult DialogueSystem::LoadDatabase(const std::vector<DatabaseFile>& files,
                                                        LoadOptions options) {
    LoadResult result;
    // A running script executes inside sandbox_, and a load would destroy that sandbox under it.
    // Enter and Passes raise scriptDepth_ around their Lua calls, so entries also stay valid until
    // those calls return.
    if (scriptDepth_ > 0) {
        result.errors.push_back("the conversation database cannot be reloaded from a script");
        world_.log().Error("Dialogue: " + result.errors.back());
        return result;
    }
    auto parsed = DialogueDatabase::Parse(files, options.checkMethods ? &world_.classes() : nullptr);
    result.errors = std::move(parsed.errors);
    // The new database and sandbox stay local until everything has passed. A load that fails
    // leaves the old database, its values and a running conversation untouched.
    std::unique_ptr<DialogueDatabase> db;
    std::unique_ptr<LuaSandbox> sandbox;
    if (parsed.database) {
        db = std::make_unique<DialogueDatabase>(std::move(*parsed.database));
        ScriptHost& host = *this;
        sandbox = std::make_unique<LuaSandbox>(host);
        if (!sandbox->Ok()) {
            result.errors.push_back("the Lua sandbox could not start: " + sandbox->InitError());
        } else {
            CompileScripts(*db, *sandbox, result.errors);
        }
    }
    // Errors from parsing and from compiling arrive in the same list, so an author sees them
    // together; a single one is enough to refuse the whole load.
    if (!result.errors.empty()) {
        for (const auto& e : result.errors) {
            world_.log().Error("Dialogue: " + e);
        }
        return result;
    }
    // running_ holds pointers to entries of the old database (the current entry, the options, the
    // history), so the conversation has to end before that database is freed.
    if (running_) {
        world_.log().Warning("Dialogue: " + Quote(running_->title) + " stopped to load a new database");
        StopConversation();
    }
    // The state is built while db still owns the database; after the move below, db is null.
    // Database and sandbox are replaced as a pair because the chunk numbers stored in the entries
    // belong to this sandbox. Quests and variables start again from their authored values.
    state_ = std::make_unique<DialogueState>(*db);
    database_ = std::move(db);
    sandbox_ = std::move(sandbox);
    // The chosen language outlives a load, so it is compared with the new database's languages. A
    // mismatch is only a warning, since TextOf falls back to the default language.
    if (!language_.empty() && !database_->HasLanguage(language_)) {
        world_.log().Warning("Dialogue: the database has no language " + Quote(language_) +
                             "; texts show in " + Quote(database_->DefaultLanguage()));
    }
    result.ok = true;
    return result;
}

DialogueSystem::LoadResult DialogueSystem::LoadDatabaseFolder(const std::filesystem::path& folder,
                                                              LoadOptions options) {
    std::vector<DatabaseFile> files;
    LoadResult result;
    // Logged here because LoadDatabase, which logs its own errors, is not reached when reading
    // fails.
    if (!DialogueDatabase::ReadFolder(folder, files, result.errors)) {
        for (const auto& e : result.errors) {
            world_.log().Error("Dialogue: " + e);
        }
        return result;
    }
    return LoadDatabase(files, options);
}

// Makes the registered functions known to the sandbox, then compiles each condition and script and
// stores its chunk number in the entry. A failure is added to `errors` and the loop goes on, so
// one load reports the problems of many entries. Names are checked only in source that compiled.
void DialogueSystem::CompileScripts(DialogueDatabase& db, LuaSandbox& sandbox,
                                    std::vector<std::string>& errors) {
    for (const auto& [name, fn] : functions_) {
        std::string error;
        if (!sandbox.RegisterFunction(name, error)) {
            errors.push_back("function " + Quote(name) + ": " + error);
        }
    }
    for (Conversation& conv : db.MutableConversations()) {
        for (DialogueEntry& entry : conv.entries) {
            const std::string where =
                conv.file + ": conversation " + Quote(conv.title) + ", entry " + std::to_string(entry.id);
            // The chunk label is shorter than the place used in load errors: entry 1 of "checkBed"
            // gives "checkBed/1 condition" and "checkBed/1 script".
            const std::string chunk = conv.title + "/" + std::to_string(entry.id);
            std::string error;
            if (!entry.condition.empty()) {
                entry.conditionChunk = sandbox.CompileCondition(entry.condition, chunk + " condition", error);
                if (entry.conditionChunk < 0) {
                    errors.push_back(where + ", condition: " + error);
                } else {
                    CheckNames(db, entry.condition, where + ", condition", errors);
                }
            }
            if (!entry.script.empty()) {
                entry.scriptChunk = sandbox.CompileScript(entry.script, chunk + " script", error);
                if (entry.scriptChunk < 0) {
                    errors.push_back(where + ", script: " + error);
                } else {
                    CheckNames(db, entry.script, where + ", script", errors);
                }
            }
        }
    }
}

// Finds misspelt names at load time by scanning the source, rather than when a player reaches the
// entry. If the scan itself fails, its error is reported and the name checks are skipped.
void DialogueSystem::CheckNames(const DialogueDatabase& db, std::string_view source, const std::string& where,
                                std::vector<std::string>& errors) const {
    ScriptNames names = ScanScriptNames(source);
    if (!names.error.empty()) {
        errors.push_back(where + ": " + names.error);
        return;
    }
    const auto& standard = LuaSandbox::StandardGlobals();
    for (const auto& g : names.globals) {
        // Game functions must be registered before the database is loaded: a script that names one
        // missing from functions_ at this point makes the load fail.
        if (std::find(standard.begin(), standard.end(), g) == standard.end() && !functions_.count(g)) {
            errors.push_back(where + ": unknown name " + Quote(g) +
                             " (scripts reach Variable, Quest, the game's functions and the base, string, "
                             "math and table libraries)");
        }
    }
    for (const auto& v : names.variables) {
        if (!db.FindVariable(v)) {
            errors.push_back(where + ": unknown variable " + Quote(v));
        }
    }
    for (const auto& q : names.quests) {
        if (!db.FindQuest(q)) {
            errors.push_back(where + ": unknown quest " + Quote(q));
        }
    }
    for (const auto& [q, field] : names.questFields) {
        const QuestDefinition* quest = db.FindQuest(q);
        // "State" is accepted by name because QuestDefinition keeps it outside `fields`. A quest
        // that was not found has no fields to compare with and is passed over.
        if (quest && field != "State" && !quest->fields.count(field)) {
            errors.push_back(where + ": quest " + Quote(q) + " has no field " + Quote(field));
        }
    }
}

// Resets values only; the database, the compiled chunks and a running conversation stay as they
// are.
void DialogueSystem::ResetDatabase() {
    if (state_) {
        state_->Reset();
    }
}

// ---------------------------------------------------------------- quests and variables

std::string DialogueSystem::GetQuestState(std::string_view quest) const {
    // For an unknown quest GetQuestField has already logged a warning, and the result here is an
    // empty text.
    ScriptValue v = GetQuestField(quest, "State");
    if (const std::string* s = std::get_if<std::string>(&v)) {
        return *s;
    }
    return {};
}

bool DialogueSystem::SetQuestState(std::string_view quest, std::string_view state) {
    return SetQuestField(quest, "State", std::string(state));
}

ScriptValue DialogueSystem::GetQuestField(std::string_view quest, std::string_view field) const {
    const ScriptValue* v = state_ ? state_->QuestField(quest, field) : nullptr;
    if (!v) {
        world_.log().Warning("Dialogue: no quest field " + Quote(quest) + "." + std::string(field));
        return {};
    }
    return *v;
}

bool DialogueSystem::SetQuestField(std::string_view quest, std::string_view field, const ScriptValue& value) {
    // This text is what gets logged when there is no state: the condition below then stops before
    // SetQuestField can write its own reason. SetVariable uses the same arrangement.
    std::string error = "no conversation database loaded";
    if (!state_ || !state_->SetQuestField(quest, field, value, error)) {
        world_.log().Warning("Dialogue: " + error);
        return false;
    }
    return true;
}

// Shared lookup of the variable getters, which turn a null into their own zero, false or empty
// value. The pointer leads into state_, which a load replaces, so it is read at once and not kept.
const ScriptValue* DialogueSystem::ReadLogged(std::string_view name) const {
    const ScriptValue* v = state_ ? state_->Variable(name) : nullptr;
    if (!v) {
        world_.log().Warning("Dialogue: unknown variable " + Quote(name));
    }
    return v;
}

ScriptValue DialogueSystem::GetVariable(std::string_view name) const {
    const ScriptValue* v = ReadLogged(name);
    return v ? *v : ScriptValue{};
}

bool DialogueSystem::SetVariable(std::string_view name, const ScriptValue& value) {
    std::string error = "no conversation database loaded";
    if (!state_ || !state_->SetVariable(name, value, error)) {
        world_.log().Warning("Dialogue: " + error);
        return false;
    }
    return true;
}

// Accepts numbers and booleans: 2.9 reads as 2 and -2.9 as -2, because the cast cuts toward zero,
// and true reads as 1. A text gives 0 and a warning, even if it contains digits.
int DialogueSystem::GetVariableInt(std::string_view name) const {
    const ScriptValue* v = ReadLogged(name);
    if (!v) {
        return 0;
    }
    if (const int* i = std::get_if<int>(v)) {
        return *i;
    }
    if (const double* d = std::get_if<double>(v)) {
        return static_cast<int>(*d);
    }
    if (const bool* b = std::get_if<bool>(v)) {
        return *b ? 1 : 0;
    }
    world_.log().Warning("Dialogue: variable " + Quote(name) + " is a text, read as an integer");
    return 0;
}

double DialogueSystem::GetVariableNumber(std::string_view name) const {
    const ScriptValue* v = ReadLogged(name);
    if (!v) {
        return 0;
    }
    if (const int* i = std::get_if<int>(v)) {
        return *i;
    }
    if (const double* d = std::get_if<double>(v)) {
        return *d;
    }
    if (const bool* b = std::get_if<bool>(v)) {
        return *b ? 1 : 0;
    }
    world_.log().Warning("Dialogue: variable " + Quote(name) + " is a text, read as a number");
    return 0;
}

// Stricter than the numeric getters: an integer variable holding 1 gives false and a warning here,
// while GetVariableInt turns true into 1.
bool DialogueSystem::GetVariableBool(std::string_view name) const {
    const ScriptValue* v = ReadLogged(name);
    if (!v) {
        return false;
    }
    if (const bool* b = std::get_if<bool>(v)) {
        return *b;
    }
    world_.log().Warning("Dialogue: variable " + Quote(name) + " is not a boolean");
    return false;
}

std::string DialogueSystem::GetVariableString(std::string_view name) const {
    const ScriptValue* v = ReadLogged(name);
    if (!v) {
        return {};
    }
    if (const std::string* s = std::get_if<std::string>(v)) {
        return *s;
    }
    // A value that is not a text is returned in the wording of DescribeValue, without a warning.
    return DescribeValue(*v);
}

void DialogueSystem::RegisterFunction(const std::string& name, ScriptFunction fn) {
    // The sandbox is told of a name once. Lua calls come back through CallFunction, which looks
    // the name up in functions_, so replacing the callable under a known name needs no further
    // step. Before the first load there is no sandbox, and CompileScripts registers the function
    // later.
    bool fresh = !functions_.count(name);
    functions_[name] = std::move(fn);
    if (fresh && sandbox_) {
        std::string error;
        if (!sandbox_->RegisterFunction(name, error)) {
            world_.log().Error("Dialogue: function " + Quote(name) + ": " + error);
        }
    }
}

// Takes effect for texts looked up from now on; a subtitle or menu already shown is not sent to
// the view again. An unknown code is kept, so it can still fit a database loaded later.
void DialogueSystem::SetLanguage(std::string code) {
    language_ = std::move(code);
    if (database_ && !language_.empty() && !database_->HasLanguage(language_)) {
        world_.log().Warning("Dialogue: the database has no language " + Quote(language_) +
                             "; texts show in " + Quote(database_->DefaultLanguage()));
    }
}

const std::string& DialogueSystem::TextOf(const LocalizedText& text) const {
    // Needs a loaded database. An empty language_ asks directly for the default language.
    const std::string& fallback = database_->DefaultLanguage();
    return text.Get(language_.empty() ? fallback : language_, fallback);
}

// ---------------------------------------------------------------- ScriptHost

bool DialogueSystem::ReadVariable(std::string_view name, ScriptValue& out, std::string& error) {
    // The script side of GetVariable: the reason goes back to the sandbox in `error`, and nothing
    // is logged here.
    const ScriptValue* v = state_ ? state_->Variable(name) : nullptr;
    if (!v) {
        error = "unknown variable " + Quote(name);
        return false;
    }
    out = *v;
    return true;
}

bool DialogueSystem::WriteVariable(std::string_view name, const ScriptValue& value, std::string& error) {
    return state_ && state_->SetVariable(name, value, error);
}

bool DialogueSystem::HasQuest(std::string_view quest) {
    return state_ && state_->HasQuest(quest);
}

bool DialogueSystem::ReadQuestField(std::string_view quest, std::string_view field, ScriptValue& out,
                                    std::string& error) {
    const ScriptValue* v = state_ ? state_->QuestField(quest, field) : nullptr;
    if (!v) {
        error = "quest " + Quote(quest) + " has no field " + Quote(field);
        return false;
    }
    out = *v;
    return true;
}

bool DialogueSystem::WriteQuestField(std::string_view quest, std::string_view field, const ScriptValue& value,
                                     std::string& error) {
    return state_ && state_->SetQuestField(quest, field, value, error);
}

bool DialogueSystem::CallFunction(std::string_view name, const std::vector<ScriptValue>& args,
                                  ScriptValue& result, std::string& error) {
    auto it = functions_.find(name);
    // An unknown name is the one failure reported through `error`; once a function has been found
    // and has returned, the call counts as a success.
    if (it == functions_.end()) {
        error = "unknown function " + Quote(name);
        return false;
    }
    // A copy: the function may register others meanwhile.
    ScriptFunction fn = it->second;
    result = fn(args);
    return true;
}

void DialogueSystem::Print(std::string_view text) {
    world_.log().Info("Dialogue script: " + std::string(text));
}

// ---------------------------------------------------------------- running

template <typename F>
void DialogueSystem::WithView(std::string_view what, F&& fn) {
    // The local copy keeps this call on one view even if the callback replaces view_. Without a
    // view the step is skipped, and the conversation runs on with its scripts, messages and
    // events.
    if (auto view = view_) {
        world_.Guard(nullptr, what, [&] { fn(*view); });
    }
}

// The title is left empty when nothing is running, because a script may stop the conversation and
// then fail, and its error is still reported with this text.
std::string DialogueSystem::Where(const DialogueEntry& entry) const {
    return "conversation " + Quote(running_ ? running_->title : std::string()) + ", entry " +
           std::to_string(entry.id);
}

const std::string& DialogueSystem::CurrentConversation() const {
    static const std::string none;
    return running_ ? running_->title : none;
}

Transform* DialogueSystem::CurrentActor() const {
    return running_ ? running_->actor.Get() : nullptr;
}

Transform* DialogueSystem::CurrentConversant() const {
    return running_ ? running_->conversant.Get() : nullptr;
}

// The list is filled only while a menu waits for an answer. The reference points into running_, so
// a caller must not hold it across a choice, a step back or the end of the conversation.
const std::vector<Response>& DialogueSystem::CurrentResponses() const {
    static const std::vector<Response> none;
    return running_ && running_->phase == Phase::Menu ? running_->responses : none;
}

// Returns true once the conversation has started, even if a callback, script or call ends it
// before this function returns. False means it was refused or the title is unknown, and then the
// view and the objects hear nothing.
bool DialogueSystem::StartConversation(std::string_view title, Transform* actor, Transform* conversant) {
    if (running_) {
        world_.log().Warning("Dialogue: start of " + Quote(title) + " refused: " + Quote(running_->title) +
                             " is running");
        return false;
    }
    const Conversation* conv = database_ ? database_->FindConversation(title) : nullptr;
    if (!conv) {
        world_.log().Warning("Dialogue: no conversation " + Quote(title) +
                             (database_ ? "" : " (no database loaded)"));
        return false;
    }
    Running r;
    r.conversation = conv;
    r.title = conv->title;
    r.actor = actor;
    r.conversant = conversant;
    // A fresh number for each start. A callback may stop this conversation and start another;
    // running_ is then set again, but with a different serial. The serial and title are copied to
    // locals because running_ may be gone by the time they are needed.
    r.serial = nextSerial_++;
    const uint64_t serial = r.serial;
    const std::string name = r.title;
    // Set before anyone is told, so that the view and the listeners can already ask for the
    // current conversation or stop it.
    running_ = std::move(r);

    WithView("ConversationView::Open", [&](ConversationView& v) { v.Open(name); });
    Notify("OnConversationStart", actor, conversant);
    if (Alive(serial)) {
        conversationStarted.RaiseWith(
            [&](auto&& call) { world_.Guard(nullptr, "conversationStarted", call); }, name);
    }
    if (!Alive(serial)) {
        return true;
    }
    // The first entry is entered without testing its condition. If it has no text, as an entry
    // with just links [1, 2], MoveOn goes straight to what follows.
    const DialogueEntry& first = conv->entries.front();
    Enter(first, serial);
    if (!Alive(serial)) {
        return true;
    }
    if (first.HasText()) {
        ShowLine(first, serial);
    } else {
        MoveOn(&first, serial);
    }
    return true;
}

void DialogueSystem::StopConversation() {
    if (running_) {
        End();
    }
}

// Marks the run as paused without hiding anything. The step that would come next is held back by
// MoveOn or ShowLine in pendingFrom, and Continue, ChooseResponse and StepBack are refused
// meanwhile.
void DialogueSystem::Pause() {
    if (!running_ || running_->paused) {
        return;
    }
    running_->paused = true;
    WithView("ConversationView::SetPaused", [](ConversationView& v) { v.SetPaused(true); });
}

void DialogueSystem::Unpause() {
    if (!running_ || !running_->paused) {
        return;
    }
    running_->paused = false;
    const uint64_t serial = running_->serial;
    // Taken out and cleared before the view is called, so the held step is resumed once. If the
    // view pauses again during SetPaused, MoveOn finds the flag set and stores the step anew.
    const DialogueEntry* from = running_->pendingFrom;
    running_->pendingFrom = nullptr;
    WithView("ConversationView::SetPaused", [](ConversationView& v) { v.SetPaused(false); });
    if (from && Alive(serial)) {
        MoveOn(from, serial);
    }
}

bool DialogueSystem::Continue() {
    // Accepted only while a line is showing. During scripts, calls and the choice of the next
    // entry the phase is Busy, so a callback cannot advance the same run twice.
    if (!running_ || running_->paused || running_->phase != Phase::Subtitle) {
        return false;
    }
    MoveOn(running_->current, running_->serial);
    return true;
}

bool DialogueSystem::ChooseResponse(size_t index) {
    if (!running_ || running_->paused || running_->phase != Phase::Menu) {
        return false;
    }
    if (index >= running_->options.size()) {
        world_.log().Warning("Dialogue: " + Quote(running_->title) + " has no response " +
                             std::to_string(index));
        return false;
    }
    // `options` and `responses` run in parallel: with entries 4 and 7 on offer, index 1 means
    // entry 7. What is needed later is copied before both lists are cleared, and the Busy phase
    // refuses a second choice made from within HideResponses.
    const DialogueEntry* chosen = running_->options[index];
    SelectedResponse selected{running_->title, index, running_->responses[index]};
    const uint64_t serial = running_->serial;
    running_->phase = Phase::Busy;
    running_->current = chosen;
    running_->responses.clear();
    running_->options.clear();
    WithView("ConversationView::HideResponses", [](ConversationView& v) { v.HideResponses(); });
    if (Alive(serial)) {
        Enter(*chosen, serial);
    }
    // Raised after the chosen entry's script and calls, and also when those ended the
    // conversation; only the move to the next entry depends on the run still being alive.
    responseSelected.RaiseWith([&](auto&& call) { world_.Guard(nullptr, "responseSelected", call); }, *this,
                               selected);
    if (Alive(serial)) {
        MoveOn(chosen, serial);
    }
    return true;
}

bool DialogueSystem::StepBack(bool toPreviousNonPlayerLine) {
    if (!running_ || running_->paused || running_->phase == Phase::Busy) {
        return false;
    }
    auto& history = running_->history;
    // The last history item is the step now on screen, so `keep` counts the steps before it. With
    // a line A, a menu of its own M and the current line B, keep is 2 and M comes back; with
    // toPreviousNonPlayerLine, M is passed over, keep becomes 1 and A comes back. At 0 there is
    // nothing to return to.
    size_t keep = history.empty() ? 0 : history.size() - 1;
    if (toPreviousNonPlayerLine) {
        while (keep > 0 && history[keep - 1].menuOnly) {
            keep--;
        }
    }
    if (keep == 0) {
        return false;
    }
    history.resize(keep);
    Shown back = history.back();
    history.pop_back(); // shown again below, which records it again
    const uint64_t serial = running_->serial;
    running_->responses.clear();
    running_->options.clear();
    WithView("ConversationView::HideResponses", [](ConversationView& v) { v.HideResponses(); });
    if (!Alive(serial)) {
        return true;
    }
    // Going back only shows the step again. Enter is not called, so scripts and calls do not run a
    // second time, and the values they changed are not undone.
    if (!back.menuOnly) {
        ShowLine(*back.entry, serial);
        return true;
    }
    // The menu is built anew, so its conditions are tested against the present values and the
    // choices may differ from before. If none is left, the conversation ends.
    std::vector<const DialogueEntry*> options;
    if (GatherResponses(*back.entry, serial, options) && !options.empty()) {
        ShowMenu(*back.entry, std::move(options), true);
    } else if (Alive(serial)) {
        End();
    }
    return true;
}

// Performs an entry's effects before anything of it is shown: the script first, then the calls, so
// the calls see the values the script wrote. A failed script is logged and the calls still run.
void DialogueSystem::Enter(const DialogueEntry& entry, uint64_t serial) {
    running_->phase = Phase::Busy;
    running_->current = &entry;
    if (entry.scriptChunk >= 0) {
        std::string error;
        scriptDepth_++;
        bool ok = sandbox_->Run(entry.scriptChunk, error);
        scriptDepth_--;
        if (!ok) {
            world_.log().Error("Dialogue: " + Where(entry) + ", script failed, skipped: " + error);
        }
        if (!Alive(serial)) {
            return;
        }
    }
    RunCalls(entry, serial);
}

// "actor" and "conversant" stand for the participants of this run and win over objects of the same
// name. The result is null when such a participant was not given or is gone, or when no object has
// the name.
GameObject* DialogueSystem::ResolveTarget(const std::string& name) const {
    if (name == "actor") {
        Transform* t = running_->actor.Get();
        return t ? &t->gameObject() : nullptr;
    }
    if (name == "conversant") {
        Transform* t = running_->conversant.Get();
        return t ? &t->gameObject() : nullptr;
    }
    // An active object of the name first: a scene may hold hidden twins (another route's).
    if (GameObject* active = world_.FindObject(name, false)) {
        return active;
    }
    return world_.FindObject(name, true);
}

void DialogueSystem::RunCalls(const DialogueEntry& entry, uint64_t serial) {
    // Indexed, and checked after every call: a call may end the conversation or reload the
    // database, and then `entry` must not be touched again.
    for (size_t i = 0; i < entry.calls.size(); ++i) {
        const EntryCall& call = entry.calls[i];
        GameObject* target = ResolveTarget(call.target);
        if (!target) {
            world_.log().Error("Dialogue: " + Where(entry) + ": no object " + Quote(call.target) + " for " +
                               call.method);
            continue;
        }
        ArgValue arg;
        // std::get throws when the value does not hold the type asked for, so argKind and value
        // must be set to match. Numbers are stored as double and narrowed to float for the
        // receiver. A missing object argument skips this call alone; the ones after it still run.
        switch (call.argKind) {
        case ArgKind::None:
            break;
        case ArgKind::Int:
            arg = std::get<int>(call.value);
            break;
        case ArgKind::Float:
            arg = static_cast<float>(std::get<double>(call.value));
            break;
        case ArgKind::Bool:
            arg = std::get<bool>(call.value);
            break;
        case ArgKind::String:
            arg = std::get<std::string>(call.value);
            break;
        case ArgKind::Object: {
            GameObject* object = ResolveTarget(call.objectName);
            if (!object) {
                world_.log().Error("Dialogue: " + Where(entry) + ": no object " + Quote(call.objectName) +
                                   " to pass to " + call.method);
                continue;
            }
            arg = Ref<Object>(object);
            break;
        }
        }
        // A copy: the receiver may reload the database, which frees `call`.
        std::string method = call.method;
        world_.SendMessage(*target, method, arg);
        if (!Alive(serial)) {
            return;
        }
    }
}

// An entry without a condition passes, and one whose condition fails to run counts as not passing.
// Conditions can call game functions, which may end the conversation, so callers ask Alive
// afterwards.
bool DialogueSystem::Passes(const DialogueEntry& entry) {
    if (entry.conditionChunk < 0) {
        return true;
    }
    bool result = false;
    std::string error;
    scriptDepth_++;
    bool ok = sandbox_->Evaluate(entry.conditionChunk, result, error);
    scriptDepth_--;
    if (!ok) {
        world_.log().Error("Dialogue: " + Where(entry) + ", condition failed, counted as false: " + error);
        return false;
    }
    return result;
}

// Collects the player entries that may follow `from`. The first link decides for the rest, since
// the links of an entry lead either all to player entries or all to others. True with an empty
// `out` means a menu whose conditions all failed. False means either that no menu follows or that
// the run ended during a condition, and callers tell these apart with Alive.
bool DialogueSystem::GatherResponses(const DialogueEntry& from, uint64_t serial,
                                     std::vector<const DialogueEntry*>& out) {
    const Conversation& conv = *running_->conversation;
    if (from.links.empty() || !conv.Find(from.links.front())->isPlayer) {
        return false;
    }
    for (int id : from.links) {
        const DialogueEntry* to = conv.Find(id);
        if (Passes(*to)) {
            out.push_back(to);
        }
        if (!Alive(serial)) {
            return false;
        }
    }
    return true;
}

// Walks on from an entry until something is shown, the run pauses or the conversation ends.
// Entries without text are entered and passed through in the loop, without recursion.
void DialogueSystem::MoveOn(const DialogueEntry* from, uint64_t serial) {
    for (int step = 0; Alive(serial); ++step) {
        // Steps 0 to 1000 do their work, and step 1001 stops the run. Without this limit a circle
        // of silent entries would never return to the game.
        if (step > kMaxSilentSteps) {
            world_.log().Error("Dialogue: " + Where(*from) +
                               ": entries without text link in a circle; stopped");
            End();
            return;
        }
        // Checked on each round, because a script or call in a silent entry may pause the run.
        // Unpause resumes from the same entry, with its links' conditions tested at that time.
        if (running_->paused) {
            running_->phase = Phase::Busy;
            running_->pendingFrom = from;
            return;
        }
        running_->phase = Phase::Busy;
        std::vector<const DialogueEntry*> responses;
        if (GatherResponses(*from, serial, responses)) {
            if (responses.empty()) {
                world_.log().Warning("Dialogue: " + Where(*from) +
                                     ": no response is available; the conversation ends");
                End();
            } else {
                // A player's line is never shown, so its menu stands as a step of its own.
                ShowMenu(*from, std::move(responses), !from->HasText() || from->isPlayer);
            }
            return;
        }
        if (!Alive(serial)) {
            return;
        }
        const DialogueEntry* next = nullptr;
        // Link order is priority: with links [1, 2], entry 2 is tested only if the condition of
        // entry 1 does not pass. If none passes, or there are no links, the conversation ends.
        for (int id : from->links) {
            const DialogueEntry* to = running_->conversation->Find(id);
            bool passes = Passes(*to);
            if (!Alive(serial)) {
                return;
            }
            if (passes) {
                next = to; // the first line that may follow is the one that does
                break;
            }
        }
        if (!next) {
            End();
            return;
        }
        Enter(*next, serial);
        if (!Alive(serial)) {
            return;
        }
        if (next->HasText()) {
            ShowLine(*next, serial);
            return;
        }
        from = next;
    }
}

void DialogueSystem::ShowLine(const DialogueEntry& entry, uint64_t serial) {
    const Conversation& conv = *running_->conversation;
    Subtitle line;
    line.conversation = running_->title;
    line.entryId = entry.id;
    line.speaker = entry.speaker;
    line.isPlayer = entry.isPlayer;
    line.text = TextOf(entry.text);
    const DialogueActor* actor = database_->FindActor(entry.speaker);
    line.speakerName = actor && !actor->displayName.Empty() ? TextOf(actor->displayName) : entry.speaker;
    // Only the two participants of the conversation have a transform to give; a third speaker's
    // line goes out with none assigned here.
    if (entry.speaker == conv.actor) {
        line.speakerTransform = running_->actor;
    } else if (entry.speaker == conv.conversant) {
        line.speakerTransform = running_->conversant;
    }
    running_->phase = Phase::Subtitle;
    running_->current = &entry;
    running_->history.push_back({&entry, false});
    WithView("ConversationView::ShowSubtitle", [&](ConversationView& v) { v.ShowSubtitle(line); });
    // All three checks are needed: if the view calls Continue inside ShowSubtitle, the phase may
    // be Subtitle again but for another entry, and a menu for this one must not follow.
    if (!Alive(serial) || running_->phase != Phase::Subtitle || running_->current != &entry) {
        return; // the view answered already
    }
    if (running_->paused) {
        // A question asked while a popup is up gets its menu when the popup closes.
        if (!entry.links.empty() && conv.Find(entry.links.front())->isPlayer) {
            running_->pendingFrom = &entry;
        }
        return;
    }
    std::vector<const DialogueEntry*> responses;
    // A line and its menu are shown together. If no response is available the line stays up, and
    // the next Continue lets MoveOn test the conditions again and, if still none passes, end the
    // conversation.
    if (GatherResponses(entry, serial, responses) && !responses.empty()) {
        ShowMenu(entry, std::move(responses), false);
    }
}

void DialogueSystem::ShowMenu(const DialogueEntry& from, std::vector<const DialogueEntry*> options,
                              bool menuOnly) {
    running_->responses.clear();
    for (const DialogueEntry* o : options) {
        running_->responses.push_back({o->id, TextOf(o->text)});
    }
    // Phase, options and history are complete before the view is called, so it may choose from
    // within ShowResponses. A menu that belongs to a shown line adds no history item, so StepBack
    // treats the two as one step.
    running_->phase = Phase::Menu;
    running_->current = &from;
    running_->options = std::move(options);
    if (menuOnly) {
        running_->history.push_back({&from, true});
    }
    // A copy, because a choice made inside the call clears running_->responses while the view may
    // still be reading the list.
    std::vector<Response> shown = running_->responses;
    WithView("ConversationView::ShowResponses", [&](ConversationView& v) { v.ShowResponses(shown); });
}

void DialogueSystem::End() {
    // The run is moved out and running_ cleared first, so the view, the objects and the listeners
    // find no conversation running and may start a new one. From here on only `ended` is used,
    // since running_ may already hold the next run.
    Running ended = std::move(*running_);
    running_.reset();
    WithView("ConversationView::Close", [&](ConversationView& v) { v.Close(ended.title); });
    Notify("OnConversationEnd", ended.actor.Get(), ended.conversant.Get());
    conversationEnded.RaiseWith([&](auto&& call) { world_.Guard(nullptr, "conversationEnded", call); },
                                ended.title);
}

void DialogueSystem::Notify(std::string_view method, Transform* actor, Transform* conversant) {
    // Held as Refs and asked again for each use, because the first object's handlers may destroy
    // the other. Each side gets the other as argument, and an object that is both actor and
    // conversant is told once.
    Ref<GameObject> a(actor ? &actor->gameObject() : nullptr);
    Ref<GameObject> c(conversant ? &conversant->gameObject() : nullptr);
    NotifyObject(a.Get(), method, c.Get());
    if (c.Get() != a.Get()) {
        NotifyObject(c.Get(), method, a.Get());
    }
}

void DialogueSystem::NotifyObject(GameObject* target, std::string_view method, GameObject* other) {
    if (!target) {
        return;
    }
    // The receivers are gathered before the first call, as a handler may add or remove components.
    // Methods that take no argument or an object qualify; one of that name taking, say, an integer
    // is passed over.
    std::vector<Ref<Component>> receivers;
    for (Component* c : target->GetComponents<Component>()) {
        const MethodInfo* m = c->GetClass().FindMethod(method);
        if (m && (m->arg == ArgKind::None || m->arg == ArgKind::Object)) {
            receivers.emplace_back(c);
        }
    }
    Ref<GameObject> otherRef(other);
    for (auto& r : receivers) {
        Component* c = r.Get();
        // An earlier handler may have destroyed this component.
        if (!c) {
            continue;
        }
        ArgValue arg;
        if (c->GetClass().FindMethod(method)->arg == ArgKind::Object) {
            arg = Ref<Object>(otherRef.Get());
        }
        world_.CallMethod(*c, method, arg);
    }
}

} // namespace vesk
