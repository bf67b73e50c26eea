/*
 * Reads JSON texts into a conversation database and collects faults as text lines instead of
 * stopping at the first. ReadFolder loads the .json files of one folder, and Parse runs a
 * DatabaseParser over such texts: each file is read item by item, and after the last one Finish
 * checks what items say about each other. Both stages share the database being built, the error
 * list and the maps from names to files. A single error keeps Parse from handing over a database,
 * so lookups on its result see only data that passed the checks.
 */
#include "platform/dialogue/DialogueDatabase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <fstream>
#include <initializer_list>
#include <set>

namespace vesk {

using nlohmann::json;

namespace {

// The accepted states, spelled as in the files. The message in ReadQuest repeats them by hand, so
// both must change together.
constexpr std::string_view kQuestStates[] = {"unassigned", "active", "success", "grantable", "returnToNPC"};

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Takes only JSON integers that fit an int and leaves `out` alone on failure: 7 passes, while 7.0,
// "7" and 3000000000 are refused.
bool ReadInt(const json& j, int& out) {
    if (!j.is_number_integer()) {
        return false;
    }
    // The JSON library keeps parsed non-negative integers as unsigned. Read as signed,
    // 18446744073709551615 would become -1 and pass the range check below, so this case is
    // compared unsigned first.
    if (j.is_number_unsigned()) {
        auto u = j.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(INT_MAX)) {
            return false;
        }
        out = static_cast<int>(u);
        return true;
    }
    auto i = j.get<json::number_integer_t>();
    if (i < INT_MIN || i > INT_MAX) {
        return false;
    }
    out = static_cast<int>(i);
    return true;
}

} // namespace

bool IsQuestState(std::string_view state) {
    return std::find(std::begin(kQuestStates), std::end(kQuestStates), state) != std::end(kQuestStates);
}

// Tries `language`, then `fallback`, then gives an empty text. The static lets the last case
// return a reference too; a reference to a found text is good only while this object keeps it.
const std::string& LocalizedText::Get(std::string_view language, std::string_view fallback) const {
    static const std::string none;
    if (auto it = byLanguage.find(language); it != byLanguage.end()) {
        return it->second;
    }
    if (auto it = byLanguage.find(fallback); it != byLanguage.end()) {
        return it->second;
    }
    return none;
}

// Searches by id, not by position: the second entry may well have id 40. Null means no such entry,
// which is how CheckConversation finds broken links.
const DialogueEntry* Conversation::Find(int id) const {
    for (const auto& e : entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

// The index holds positions rather than pointers, so it stays right when the vector reallocates
// during reading or the database is moved. The returned pointer is good only until the vector
// changes.
template <typename T>
const T* DialogueDatabase::Lookup(const std::vector<T>& items, const Index& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? nullptr : &items[it->second];
}

const DialogueActor* DialogueDatabase::FindActor(std::string_view name) const {
    return Lookup(actors_, actorIndex_, name);
}
const QuestDefinition* DialogueDatabase::FindQuest(std::string_view name) const {
    return Lookup(quests_, questIndex_, name);
}
const VariableDefinition* DialogueDatabase::FindVariable(std::string_view name) const {
    return Lookup(variables_, variableIndex_, name);
}
const Conversation* DialogueDatabase::FindConversation(std::string_view title) const {
    return Lookup(conversations_, conversationIndex_, title);
}
// Codes are compared exactly, so "en" does not match "en-US".
bool DialogueDatabase::HasLanguage(std::string_view code) const {
    return std::find(languages_.begin(), languages_.end(), code) != languages_.end();
}

// Reads the files into a database, then checks what spans files (actors, languages, links,
// methods) once everything is read.
class DatabaseParser {
public:
    // A null `methods` turns the check of entry calls off. The registry is not owned and must
    // outlive the parser.
    explicit DatabaseParser(const ClassRegistry* methods) : methods_(methods) {}

    // A fault of the file as a whole drops the file; a fault in one list item drops that item, and
    // reading goes on with the next.
    void ReadFile(const DatabaseFile& file) {
        // Error and Unique take the file name from here, so it must be set before either can run.
        file_ = &file;
        // Parse may be given texts that did not come through ReadFolder, so the limit is tested
        // here too, before the JSON tree is built.
        if (file.text.size() > DialogueDatabase::kMaxFileBytes) {
            Error("", "file is larger than " + std::to_string(DialogueDatabase::kMaxFileBytes) + " bytes");
            return;
        }
        json root;
        try {
            root = json::parse(file.text);
        } catch (const std::exception& e) {
            Error("", std::string("not valid JSON: ") + e.what());
            return;
        }
        if (!root.is_object()) {
            Error("", "expected a JSON object at the top");
            return;
        }
        if (!Members(root, {"settings", "actors", "quests", "variables", "conversations"}, "")) {
            return;
        }
        if (root.contains("settings")) {
            ReadSettings(root["settings"]);
        }
        ForEachItem(root, "actors", [&](const json& j, size_t i) { ReadActor(j, i); });
        ForEachItem(root, "quests", [&](const json& j, size_t i) { ReadQuest(j, i); });
        ForEachItem(root, "variables", [&](const json& j, size_t i) { ReadVariable(j, i); });
        ForEachItem(root, "conversations", [&](const json& j, size_t i) { ReadConversation(j, i); });
    }

    // Runs after the last file because a conversation may name an actor from a file read later. An
    // actor refused during reading is not in db_, so conversations naming it are reported as well.
    void Finish() {
        // Without settings no language is known and the texts would all be reported, so only the
        // one cause is named and the cross checks are skipped.
        if (settingsFile_.empty()) {
            errors_.push_back(fileCount_ == 0 ? "no conversation database files"
                                              : "no file of the conversation database has \"settings\"");
            return;
        }
        for (auto& actor : db_.actors_) {
            // Unique filled actorFiles_ when the actor was accepted, so the lookup finds an entry
            // and adds none.
            CheckText(actorFiles_[actor.name], "actor " + Quote(actor.name), actor.displayName,
                      "displayName");
        }
        for (auto& conv : db_.conversations_) {
            CheckConversation(conv);
        }
    }

    // To be called once, at the end, since it moves the errors and the database out. With errors
    // present the database is left behind, so no caller gets a half-read one.
    DialogueDatabase::ParseResult Result() {
        DialogueDatabase::ParseResult r;
        r.errors = std::move(errors_);
        if (r.errors.empty()) {
            r.database = std::move(db_);
        }
        return r;
    }

    // Counted apart from ReadFile, so a file that is refused still counts and Finish can tell "no
    // files" from "no settings".
    void CountFile() { fileCount_++; }

private:
    void Error(const std::string& where, const std::string& message) {
        ErrorIn(file_ ? file_->name : "", where, message);
    }

    // Builds "file: where: message", leaving out an empty `where`. The checks in Finish pass the
    // file themselves, because file_ then still points to the last one read.
    void ErrorIn(const std::string& file, const std::string& where, const std::string& message) {
        std::string line = file;
        if (!where.empty()) {
            line += ": " + where;
        }
        errors_.push_back(line + ": " + message);
    }

    static std::string EntryWhere(const std::string& title, int id) {
        return "conversation " + Quote(title) + ", entry " + std::to_string(id);
    }

    // Reports each unknown member, not just the first. A misspelt one such as "conditon" would
    // otherwise be ignored silently.
    bool Members(const json& obj, std::initializer_list<std::string_view> allowed, const std::string& where) {
        bool ok = true;
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
                Error(where, "unknown member " + Quote(it.key()));
                ok = false;
            }
        }
        return ok;
    }

    // An absent list is no fault, as the content may be split over files. A bad element is
    // reported by its position, counted from 0, and the ones after it are still read.
    template <typename F>
    void ForEachItem(const json& root, const char* member, F&& read) {
        if (!root.contains(member)) {
            return;
        }
        const json& list = root[member];
        if (!list.is_array()) {
            Error("", Quote(member) + " must be a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_object()) {
                Error(std::string(member) + " #" + std::to_string(i), "expected an object");
                continue;
            }
            read(list[i], i);
        }
    }

    // Tells whether the caller may go on. An absent optional key is fine and leaves `out` as it
    // was, but an optional key that is present must still hold a non-empty text.
    bool String(const json& obj, const char* key, bool required, std::string& out, const std::string& where) {
        if (!obj.contains(key)) {
            if (required) {
                Error(where, "missing " + Quote(key));
            }
            return !required;
        }
        const json& v = obj[key];
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            Error(where, Quote(key) + " must be a non-empty text");
            return false;
        }
        out = v.get<std::string>();
        return true;
    }

    // Duplicates across files name both files.
    bool Unique(std::map<std::string, std::string>& seen, const std::string& name, const std::string& kind,
                const std::string& where) {
        // emplace keeps the first entry, so the message names the file that defined it first.
        // Success claims the name, so callers ask last; a refused item then does not block a later
        // one of the same name.
        auto [it, fresh] = seen.emplace(name, file_->name);
        if (!fresh) {
            Error(where, kind + " " + Quote(name) + " is already defined in " + it->second);
        }
        return fresh;
    }

    // Whether the codes are known languages is left to CheckText, since the settings may come in a
    // later file. On failure `out` may be partly filled.
    bool Text(const json& j, LocalizedText& out, const std::string& where, const char* member) {
        if (!j.is_object() || j.empty()) {
            Error(where, Quote(member) + " must be an object of language code to text");
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_string() || it.value().get_ref<const std::string&>().empty()) {
                Error(where, Quote(member) + " in " + Quote(it.key()) + " must be a non-empty text");
                return false;
            }
            out.byLanguage[it.key()] = it.value().get<std::string>();
        }
        return true;
    }

    void ReadSettings(const json& j) {
        const std::string where = "settings";
        if (!j.is_object()) {
            Error(where, "expected an object");
            return;
        }
        if (!settingsFile_.empty()) {
            Error(where, "already given in " + settingsFile_);
            return;
        }
        // Set before the content is checked: a faulty block still counts as given, so Finish does
        // not call it missing and a second block is refused.
        settingsFile_ = file_->name;
        if (!Members(j, {"defaultLanguage", "languages"}, where)) {
            return;
        }
        // The result is not tested, so a missing default does not hide faults in the list. The
        // last check of this method skips an empty default for the same reason.
        String(j, "defaultLanguage", true, db_.defaultLanguage_, where);
        if (!j.contains("languages") || !j["languages"].is_array() || j["languages"].empty()) {
            Error(where, "\"languages\" must be a non-empty list of language codes");
            return;
        }
        for (const auto& code : j["languages"]) {
            if (!code.is_string() || code.get_ref<const std::string&>().empty()) {
                Error(where, "a language code must be a non-empty text");
                return;
            }
            // Codes are added one at a time, so this sees just the ones before it and finds
            // repeats.
            if (db_.HasLanguage(code.get<std::string>())) {
                Error(where, "language " + Quote(code.get<std::string>()) + " is listed twice");
                return;
            }
            db_.languages_.push_back(code.get<std::string>());
        }
        if (!db_.defaultLanguage_.empty() && !db_.HasLanguage(db_.defaultLanguage_)) {
            Error(where, "the default language " + Quote(db_.defaultLanguage_) + " is not in \"languages\"");
        }
    }

    void ReadActor(const json& j, size_t i) {
        // Messages use the position until the name is read, and the name from then on. The other
        // Read methods do the same.
        std::string where = "actor #" + std::to_string(i);
        DialogueActor actor;
        if (!String(j, "name", true, actor.name, where)) {
            return;
        }
        where = "actor " + Quote(actor.name);
        if (!Members(j, {"name", "player", "displayName"}, where)) {
            return;
        }
        if (j.contains("player")) {
            if (!j["player"].is_boolean()) {
                Error(where, "\"player\" must be true or false");
                return;
            }
            actor.isPlayer = j["player"].get<bool>();
        }
        if (j.contains("displayName") && !Text(j["displayName"], actor.displayName, where, "displayName")) {
            return;
        }
        if (!Unique(actorFiles_, actor.name, "actor", where)) {
            return;
        }
        // The size before the push is the new actor's position, 0 for the first. This must come
        // before the push, because the move takes the name out of `actor`.
        db_.actorIndex_[actor.name] = db_.actors_.size();
        db_.actors_.push_back(std::move(actor));
    }

    // The number's form decides the type: 3 becomes an int and 3.0 a double. 3000000000 is refused
    // rather than turned into a double, and so are null, lists and objects.
    bool FieldValue(const json& v, ScriptValue& out) {
        int i = 0;
        if (v.is_boolean()) {
            out = v.get<bool>();
        } else if (ReadInt(v, i)) {
            out = i;
        } else if (v.is_number_float()) {
            out = v.get<double>();
        } else if (v.is_string()) {
            out = v.get<std::string>();
        } else {
            return false;
        }
        return true;
    }

    void ReadQuest(const json& j, size_t i) {
        std::string where = "quest #" + std::to_string(i);
        QuestDefinition quest;
        if (!String(j, "name", true, quest.name, where)) {
            return;
        }
        where = "quest " + Quote(quest.name);
        if (!Members(j, {"name", "State", "fields"}, where)) {
            return;
        }
        if (!j.contains("State") || !j["State"].is_string() || !IsQuestState(j["State"].get<std::string>())) {
            Error(where, "\"State\" must be one of \"unassigned\", \"active\", \"success\", \"grantable\", "
                         "\"returnToNPC\"");
            return;
        }
        quest.state = j["State"].get<std::string>();
        if (j.contains("fields")) {
            const json& fields = j["fields"];
            if (!fields.is_object()) {
                Error(where, "\"fields\" must be an object");
                return;
            }
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                // The state has its own member in the quest; a second one among the fields could
                // contradict it.
                if (it.key() == "State" || it.key().empty()) {
                    Error(where, "field " + Quote(it.key()) + " is not allowed in \"fields\"");
                    return;
                }
                ScriptValue v;
                if (!FieldValue(it.value(), v)) {
                    Error(where, "field " + Quote(it.key()) + " must be a text, a number or a boolean");
                    return;
                }
                quest.fields[it.key()] = std::move(v);
            }
        }
        if (!Unique(questFiles_, quest.name, "quest", where)) {
            return;
        }
        db_.questIndex_[quest.name] = db_.quests_.size();
        db_.quests_.push_back(std::move(quest));
    }

    void ReadVariable(const json& j, size_t i) {
        std::string where = "variable #" + std::to_string(i);
        VariableDefinition var;
        if (!String(j, "name", true, var.name, where)) {
            return;
        }
        where = "variable " + Quote(var.name);
        if (!Members(j, {"name", "type", "initial"}, where)) {
            return;
        }
        std::string type;
        if (!String(j, "type", true, type, where)) {
            return;
        }
        if (!ParseVariableType(type, var.type)) {
            Error(where, "\"type\" must be \"bool\", \"int\", \"number\" or \"string\", not " + Quote(type));
            return;
        }
        if (!j.contains("initial")) {
            Error(where, "missing \"initial\"");
            return;
        }
        const json& v = j["initial"];
        int n = 0;
        bool fits = false;
        // No conversion between kinds except from integer to number: Number takes 2 and stores
        // 2.0, but Int refuses 2.0 and Bool refuses 0 and 1. A String may be empty here, unlike
        // texts read through String().
        switch (var.type) {
        case VariableType::Bool:
            fits = v.is_boolean();
            if (fits) {
                var.initial = v.get<bool>();
            }
            break;
        case VariableType::Int:
            fits = ReadInt(v, n);
            if (fits) {
                var.initial = n;
            }
            break;
        case VariableType::Number:
            fits = v.is_number();
            if (fits) {
                var.initial = v.get<double>();
            }
            break;
        case VariableType::String:
            fits = v.is_string();
            if (fits) {
                var.initial = v.get<std::string>();
            }
            break;
        }
        if (!fits) {
            Error(where, "\"initial\" " + v.dump() + " is not a " + type);
            return;
        }
        if (!Unique(variableFiles_, var.name, "variable", where)) {
            return;
        }
        db_.variableIndex_[var.name] = db_.variables_.size();
        db_.variables_.push_back(std::move(var));
    }

    // Goes through all entries even after a fault, then adds the conversation only if none was
    // found. Links, speakers and languages wait for CheckConversation.
    void ReadConversation(const json& j, size_t i) {
        std::string where = "conversation #" + std::to_string(i);
        Conversation conv;
        // Kept for the messages of Finish, which runs when file_ no longer tells where this
        // conversation came from.
        conv.file = file_->name;
        if (!String(j, "title", true, conv.title, where)) {
            return;
        }
        where = "conversation " + Quote(conv.title);
        if (!Members(j, {"title", "actor", "conversant", "entries"}, where)) {
            return;
        }
        bool ok = String(j, "actor", true, conv.actor, where);
        // The call stands to the left of && so that it runs, and reports, even when `ok` is
        // already false. ReadEntry uses the same order.
        ok = String(j, "conversant", true, conv.conversant, where) && ok;
        if (!j.contains("entries") || !j["entries"].is_array() || j["entries"].empty()) {
            Error(where, "\"entries\" must be a non-empty list");
            return;
        }
        std::set<int> ids;
        const json& entries = j["entries"];
        for (size_t k = 0; k < entries.size(); ++k) {
            DialogueEntry entry;
            if (ReadEntry(entries[k], k, conv.title, entry)) {
                // The repeated entry is still stored, but with `ok` false the whole conversation
                // is dropped below.
                if (!ids.insert(entry.id).second) {
                    Error(EntryWhere(conv.title, entry.id), "the id is used twice");
                    ok = false;
                }
                conv.entries.push_back(std::move(entry));
            } else {
                ok = false;
            }
        }
        // With `ok` false the || skips Unique, so a faulty conversation does not claim its title.
        if (!ok || !Unique(conversationFiles_, conv.title, "conversation", where)) {
            return;
        }
        db_.conversationIndex_[conv.title] = db_.conversations_.size();
        db_.conversations_.push_back(std::move(conv));
    }

    bool ReadEntry(const json& j, size_t index, const std::string& title, DialogueEntry& entry) {
        std::string where = "conversation " + Quote(title) + ", entry #" + std::to_string(index);
        if (!j.is_object()) {
            Error(where, "expected an object");
            return false;
        }
        // Without an id, neither links nor messages can name the entry, so it is given up at once.
        // Faults in the members after this are collected instead.
        if (!j.contains("id") || !ReadInt(j["id"], entry.id)) {
            Error(where, "\"id\" must be an integer");
            return false;
        }
        where = EntryWhere(title, entry.id);
        if (!Members(j, {"id", "speaker", "text", "condition", "script", "calls", "links"}, where)) {
            return false;
        }
        bool ok = String(j, "speaker", false, entry.speaker, where);
        if (j.contains("text")) {
            ok = Text(j["text"], entry.text, where, "text") && ok;
        }
        ok = String(j, "condition", false, entry.condition, where) && ok;
        ok = String(j, "script", false, entry.script, where) && ok;
        if (j.contains("links")) {
            if (!j["links"].is_array()) {
                Error(where, "\"links\" must be a list of entry ids");
                ok = false;
            } else {
                for (const auto& l : j["links"]) {
                    int id = 0;
                    if (!ReadInt(l, id)) {
                        Error(where, "\"links\" must be a list of entry ids");
                        ok = false;
                        // One message per list is enough. The ids already taken do no harm, as the
                        // caller drops the entry.
                        break;
                    }
                    entry.links.push_back(id);
                }
            }
        }
        if (j.contains("calls")) {
            if (!j["calls"].is_array()) {
                Error(where, "\"calls\" must be a list");
                ok = false;
            } else {
                for (const auto& c : j["calls"]) {
                    EntryCall call;
                    if (ReadCall(c, where, call)) {
                        entry.calls.push_back(std::move(call));
                    } else {
                        ok = false;
                    }
                }
            }
        }
        return ok;
    }

    bool ReadCall(const json& j, const std::string& where, EntryCall& call) {
        if (!j.is_object()) {
            Error(where, "a call must be an object {target, method, arg}");
            return false;
        }
        if (!Members(j, {"target", "method", "arg"}, where + ", call")) {
            return false;
        }
        if (!String(j, "target", true, call.target, where + ", call") ||
            !String(j, "method", true, call.method, where + ", call")) {
            return false;
        }
        const std::string here = where + ", call " + call.method;
        // A call may have no argument; argKind then keeps its initial value, which CheckCall
        // compares like the other kinds.
        if (!j.contains("arg")) {
            return true;
        }
        const json& a = j["arg"];
        int n = 0;
        // The integer test comes before the float test, so 2 is an Int and 2.0 a Float. 3000000000
        // fits neither and ends in the error.
        if (a.is_boolean()) {
            call.argKind = ArgKind::Bool;
            call.value = a.get<bool>();
        } else if (ReadInt(a, n)) {
            call.argKind = ArgKind::Int;
            call.value = n;
        } else if (a.is_number_float()) {
            call.argKind = ArgKind::Float;
            call.value = a.get<double>();
        } else if (a.is_string()) {
            call.argKind = ArgKind::String;
            call.value = a.get<std::string>();
        } else if (a.is_object() && a.size() == 1 && a.contains("object") && a["object"].is_string() &&
                   !a["object"].get_ref<const std::string&>().empty()) {
            // The wrapper tells an object's name from plain text: "Door" is a String, {"object":
            // "Door"} an Object. Only the name is stored here, and `value` is not set.
            call.argKind = ArgKind::Object;
            call.objectName = a["object"].get<std::string>();
        } else {
            Error(here, "\"arg\" must be an integer, a number, a boolean, a text or {\"object\": name}");
            return false;
        }
        return true;
    }

    void CheckText(const std::string& file, const std::string& where, const LocalizedText& text,
                   const char* member) {
        // Having no text is allowed, but once a language is given the default one must be there
        // too. With "en" as default, a text in "de" alone is an error and one in "en" alone is
        // not.
        if (text.Empty()) {
            return;
        }
        for (const auto& [code, value] : text.byLanguage) {
            if (!db_.HasLanguage(code)) {
                ErrorIn(file, where, Quote(member) + " has unknown language " + Quote(code));
            }
        }
        if (!text.byLanguage.count(db_.defaultLanguage_)) {
            ErrorIn(file, where,
                    Quote(member) + " has no text in the default language " + Quote(db_.defaultLanguage_));
        }
    }

    // Goes over the entries twice. The first pass sets isPlayer from the speaker's actor; the
    // second reads it from link targets, which may stand later in the list and would not be set
    // yet in a single pass.
    void CheckConversation(Conversation& conv) {
        const std::string where = "conversation " + Quote(conv.title);
        for (const std::string* who : {&conv.actor, &conv.conversant}) {
            if (!db_.FindActor(*who)) {
                ErrorIn(conv.file, where, "unknown actor " + Quote(*who));
            }
        }
        for (auto& entry : conv.entries) {
            const std::string here = EntryWhere(conv.title, entry.id);
            CheckText(conv.file, here, entry.text, "text");
            if (!entry.speaker.empty()) {
                if (const DialogueActor* a = db_.FindActor(entry.speaker)) {
                    entry.isPlayer = a->isPlayer;
                } else {
                    ErrorIn(conv.file, here, "unknown speaker " + Quote(entry.speaker));
                }
            } else if (entry.HasText()) {
                ErrorIn(conv.file, here, "an entry with text needs a \"speaker\"");
            }
        }
        // Goes by place in the list, not by id: with ids 5 and 1 in that order, 5 is the first
        // entry.
        if (!conv.entries.empty() && conv.entries.front().isPlayer) {
            ErrorIn(conv.file, EntryWhere(conv.title, conv.entries.front().id),
                    "the first entry cannot be a player response");
        }
        for (const auto& entry : conv.entries) {
            const std::string here = EntryWhere(conv.title, entry.id);
            if (entry.isPlayer && !entry.HasText()) {
                ErrorIn(conv.file, here, "a player response needs a \"text\"");
            }
            // The targets must be all players or none. Links to 2, 3 and 4 where only 2 and 3 are
            // players give 2 of 3, an error; 0 of 3 and 3 of 3 pass, and so does an empty list.
            int players = 0;
            for (int link : entry.links) {
                const DialogueEntry* to = conv.Find(link);
                if (!to) {
                    ErrorIn(conv.file, here, "link to unknown entry " + std::to_string(link));
                    continue;
                }
                players += to->isPlayer;
            }
            if (players != 0 && players != static_cast<int>(entry.links.size())) {
                ErrorIn(conv.file, here, "links mix player responses with other entries");
            }
            for (const auto& call : entry.calls) {
                CheckCall(conv.file, here, call);
            }
        }
    }

    void CheckCall(const std::string& file, const std::string& where, const EntryCall& call) {
        if (!methods_) {
            return;
        }
        // The target is only a name here, so its class is unknown. The set gathers the argument
        // kinds of this method over the registered classes that have it, and matching one of them
        // is enough.
        std::set<ArgKind> kinds;
        for (const ClassInfo* cls : methods_->All()) {
            if (const MethodInfo* m = cls->FindMethod(call.method)) {
                kinds.insert(m->arg);
            }
        }
        if (kinds.empty()) {
            ErrorIn(file, where, "no class has a method named " + Quote(call.method));
            return;
        }
        // An integer also fits a Float parameter, so content may write 2 for 2.0. The reverse, 2.0
        // for an Int, is refused.
        bool fits =
            kinds.count(call.argKind) || (call.argKind == ArgKind::Int && kinds.count(ArgKind::Float));
        if (!fits) {
            std::string takes;
            for (ArgKind k : kinds) {
                takes += (takes.empty() ? "" : " or ") + std::string(ArgKindName(k));
            }
            ErrorIn(file, where,
                    "method " + Quote(call.method) + " takes " + takes + ", given " +
                        std::string(ArgKindName(call.argKind)));
        }
    }

    const ClassRegistry* methods_;
    // Points into the list given to Parse, and is null until the first file is read.
    const DatabaseFile* file_ = nullptr;
    size_t fileCount_ = 0;
    DialogueDatabase db_;
    std::vector<std::string> errors_;
    // Empty until a settings block is met, which is how Finish and ReadSettings tell whether there
    // was one.
    std::string settingsFile_;
    // Each name with the file that defined it. There is one map per kind, so an actor and a quest
    // may share a name.
    std::map<std::string, std::string> actorFiles_, questFiles_, variableFiles_, conversationFiles_;
};

// The order of `files` matters: it sets the order of the items, and of two items with the same
// name the later is refused. An empty list is an error.
DialogueDatabase::ParseResult DialogueDatabase::Parse(const std::vector<DatabaseFile>& files,
                                                      const ClassRegistry* methods) {
    DatabaseParser parser(methods);
    for (const auto& f : files) {
        parser.CountFile();
        parser.ReadFile(f);
    }
    parser.Finish();
    return parser.Result();
}

// Appends to both lists without clearing them. A bad file is reported and skipped while the others
// still load, and the result is false; a folder that cannot be listed adds no files. Subfolders
// are not entered.
bool DialogueDatabase::ReadFolder(const std::filesystem::path& folder, std::vector<DatabaseFile>& files,
                                  std::vector<std::string>& errors) {
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The comparison is case-sensitive, so "A.JSON" is passed over.
        if (it->path().extension() == ".json") {
            paths.push_back(it->path());
        }
    }
    // A failed open or step sets `ec` and ends the loop above, so both cases arrive here.
    if (ec) {
        errors.push_back(folder.string() + ": cannot list the folder: " + ec.message());
        return false;
    }
    // The file system may list files in any order. Sorting keeps the order of messages, and the
    // file blamed for a duplicate, the same from run to run.
    std::sort(paths.begin(), paths.end());
    bool ok = true;
    for (const auto& path : paths) {
        std::error_code sizeError;
        auto size = std::filesystem::file_size(path, sizeError);
        if (sizeError || !std::filesystem::is_regular_file(path, sizeError)) {
            errors.push_back(path.string() + ": not a readable file");
            ok = false;
            continue;
        }
        // Tested before the buffer is allocated, so an oversized file takes up no memory.
        if (size > kMaxFileBytes) {
            errors.push_back(path.string() + ": file is larger than " + std::to_string(kMaxFileBytes) +
                             " bytes");
            ok = false;
            continue;
        }
        // Binary mode keeps line ends untouched, so the bytes read match the size asked for above.
        std::ifstream in(path, std::ios::binary);
        std::string text(static_cast<size_t>(size), '\0');
        // Fails when fewer bytes arrive than expected, as when the file shrinks in between. An
        // empty file passes with zero bytes, and Parse then reports it as invalid JSON.
        if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
            errors.push_back(path.string() + ": cannot read the file");
            ok = false;
            continue;
        }
        // Only the file name is kept, so messages from Parse show no folder, while those above
        // show the path.
        files.push_back({path.filename().string(), std::move(text)});
    }
    return ok;
}

} // namespace vesk
