/*
 * Inspects the game's data directory and gathers each problem as a record of file, object,
 * component, field and message instead of stopping at the first. CheckGameContent loads the
 * conversation database in its own World, has CheckContent run the table of scene checks on the
 * scenes it inspects, and then runs the table of file checks. The checks share state only through
 * their contexts: they append errors and notes, and scene checks put the unfinished checkpoints
 * they pass over into a common set. The unauthored list has to be read first, since scene checks
 * consult it.
 */
#include "core/ContentCheck.h"

#include "core/GameSetup.h"
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointTables.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundList.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/scene/ContentLoader.h"
#include "platform/scene/SceneLoader.h"
#include "presentation/LogoController.h"
#include "presentation/TextCheck.h"
#include "presentation/csvReader.h"
#include "presentation/languageController.h"
#include "publisher/framework/ZKCoreUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>

namespace vesk {

namespace fs = std::filesystem;

namespace {

// Walks the trees with its own stack, parents before children. Roots and children are pushed in
// reverse because the stack gives back the last one first: for a root A with children B and C,
// followed by a root D, the result is A, B, C, D.
std::vector<GameObject*> AllObjects(const SceneInspection& scene) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack(scene.roots.rbegin(), scene.roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return out;
}

ContentError At(const SceneInspection& scene, const GameObject& o, const Component* c, std::string field,
                std::string message) {
    return {scene.FileOf(o), o.Path(), c ? c->GetClass().name : "", std::move(field), std::move(message)};
}

// Finds only methods registered in the class information, so a plain C++ member that Bind does not
// name counts as absent.
bool HasMethod(const GameObject& o, std::string_view method) {
    for (Component* c : o.GetComponents<Component>()) {
        if (c->GetClass().FindMethod(method)) {
            return true;
        }
    }
    return false;
}

// Turns the address of a member back into its registered field, so that a report can name it. The
// address must lie in c itself: the address of a copy matches nothing and gives null.
const FieldInfo* FieldAt(Component& c, const void* address) {
    for (const FieldInfo* f : c.GetClass().AllFields()) {
        if (f->address(c) == address) {
            return f;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- scene checks

// A required field left unset: the code would dereference nothing.
void CheckRequiredFields(SceneCheckContext& ctx) {
    for (GameObject* o : AllObjects(ctx.scene)) {
        for (Component* c : o->GetComponents<Component>()) {
            for (const FieldInfo* f : c->GetClass().AllFields()) {
                if (!f->required || !f->isSet || f->isSet(*c)) {
                    continue;
                }
                // requiredFrom ties a field to a checkpoint, and a negative value means the field
                // is always required. While the checkpoint is on the unauthored list, an unset
                // field is noted in skipped and not reported: with 12 on the list, a field
                // required from 12 gives no error, and it gives one as soon as 12 is taken off.
                if (f->requiredFrom >= 0 && ctx.unauthored.Has(f->requiredFrom)) {
                    ctx.skipped.insert(f->requiredFrom);
                    continue;
                }
                std::string why = f->requiredFrom >= 0 ? "required from checkpoint " +
                                                             std::to_string(f->requiredFrom) + ", not set"
                                                       : "required, not set";
                ctx.errors.push_back(At(ctx.scene, *o, c, f->name, why));
            }
        }
    }
}

// Every authored checkpoint that moves the player needs its spawn point placed.
void CheckCheckpointSpawns(SceneCheckContext& ctx) {
    for (GameObject* o : AllObjects(ctx.scene)) {
        auto* tcm = o->GetComponent<TestCodeManager>();
        if (!tcm) {
            continue;
        }
        for (const auto* table : checkpoints::CheckpointTables()) {
            for (const checkpoints::CheckpointRow& row : *table) {
                if (!row.spawn) {
                    continue;
                }
                if (ctx.unauthored.Has(row.id)) {
                    ctx.skipped.insert(row.id);
                    continue;
                }
                // This has to stay a reference: FieldAt below compares its address with the fields
                // of tcm, and the address of a local copy would find no name, leaving a question
                // mark in the report.
                const Ref<Transform>& point = tcm->*row.spawn;
                if (!point.Get()) {
                    const FieldInfo* f = FieldAt(*tcm, &point);
                    ctx.errors.push_back(At(ctx.scene, *o, tcm, f ? f->name : "?",
                                            "checkpoint " + std::to_string(row.id) +
                                                " moves the player here, but it is not set"));
                }
            }
        }
    }
}

// Objects by name, and the objects that start each conversation (a component holding its title).
struct CallTargets {
    // std::less<> lets find take a string_view without building a string first. Names can repeat,
    // so each key leads to a list, and a key exists only once an object has been added to it.
    std::map<std::string, std::vector<GameObject*>, std::less<>> byName;
    std::map<std::string, std::vector<GameObject*>, std::less<>> byTitle;
};

CallTargets IndexTargets(const SceneCheckContext& ctx) {
    CallTargets t;
    for (GameObject* o : AllObjects(ctx.scene)) {
        t.byName[o->name()].push_back(o);
        for (Component* c : o->GetComponents<Component>()) {
            for (const FieldInfo* f : c->GetClass().AllFields()) {
                // The type is compared as well as the kind, because the cast below is valid only
                // for a real std::string.
                if (f->kind == FieldKind::String && f->type == typeid(std::string)) {
                    const auto* text = static_cast<const std::string*>(f->address(*c));
                    if (!text->empty() && ctx.dialogue->FindConversation(*text)) {
                        t.byTitle[*text].push_back(o);
                    }
                }
            }
        }
    }
    return t;
}

// A conversation call reaches every component of its target that has the method; none at all is
// a broken story step.
void CheckConversationCalls(SceneCheckContext& ctx) {
    // Without a loaded database there is nothing to follow, and only the main scene is searched
    // for the objects the calls name.
    if (!ctx.dialogue || ctx.scene.scene != LogoController::kMainScene) {
        return;
    }
    const CallTargets targets = IndexTargets(ctx);
    size_t unfollowed = 0;
    // Gives null, not an empty list, when no object has the name; the branches below rely on this
    // to tell a miss from a hit.
    auto named = [&](std::string_view name) -> const std::vector<GameObject*>* {
        auto it = targets.byName.find(name);
        return it == targets.byName.end() ? nullptr : &it->second;
    };
    for (const Conversation& conv : ctx.dialogue->Conversations()) {
        for (const DialogueEntry& entry : conv.entries) {
            for (const EntryCall& call : entry.calls) {
                const std::string where = conv.title + " entry " + std::to_string(entry.id);
                const std::string file = "dialogue/" + conv.file;
                const std::vector<GameObject*>* candidates = nullptr;
                if (call.target == "actor") {
                    // The actor is whoever starts the conversation: an object holding its title, or
                    // else the object named after the database's actor. A start from code alone
                    // cannot be followed here.
                    auto it = targets.byTitle.find(conv.title);
                    candidates = it != targets.byTitle.end() ? &it->second : named(conv.actor);
                    if (!candidates) {
                        ++unfollowed;
                        continue;
                    }
                } else if (call.target == "conversant") {
                    candidates = named(conv.conversant);
                    if (!candidates) {
                        ++unfollowed;
                        continue;
                    }
                } else {
                    candidates = named(call.target);
                    if (!candidates) {
                        // A target given by its own name has to exist, so a miss is an error, and
                        // the continue leaves out the checks below that need candidates.
                        ctx.errors.push_back({file, call.target, "", where,
                                              "calls " + call.method + " on " + call.target +
                                                  ", but no placed object has that name"});
                        continue;
                    }
                }
                const bool reached = std::any_of(candidates->begin(), candidates->end(),
                                                 [&](GameObject* o) { return HasMethod(*o, call.method); });
                if (!reached) {
                    // front() is valid because a candidate list holds at least one object, and the
                    // first one stands for all of them in the report.
                    const GameObject& first = *candidates->front();
                    ctx.errors.push_back({ctx.scene.FileOf(first), first.Path(), "", where,
                                          "the conversation calls " + call.method + " (" + file +
                                              "), but no component of the object has that method"});
                }
                // The argument of both methods must name something in the controller, and either a
                // state or a parameter of that name will do. Objects without an Animator are left
                // out, but one whose controller cannot be found is reported. Play with "open"
                // passes if the controller has a state open, and also if it has only a parameter
                // open.
                if ((call.method == "Play" || call.method == "SetTrigger") &&
                    call.argKind == ArgKind::String) {
                    const std::string& name = std::get<std::string>(call.value);
                    const auto& controllers = ctx.world.Context<AnimatorControllers>();
                    for (GameObject* o : *candidates) {
                        Animator* a = o->GetComponent<Animator>();
                        auto controller = a ? controllers.Find(a->controller) : nullptr;
                        if (a && (!controller ||
                                  (!controller->FindState(name) && !controller->FindParameter(name)))) {
                            ctx.errors.push_back({ctx.scene.FileOf(*o), o->Path(), "Animator", where,
                                                  "the conversation plays " + name + " (" + file +
                                                      "), which controller " + a->controller + " lacks"});
                        }
                    }
                }
                // actor and conversant stand for the participants of the conversation and not for
                // object names, so they are not looked up.
                if (call.argKind == ArgKind::Object && call.objectName != "actor" &&
                    call.objectName != "conversant" && !named(call.objectName)) {
                    ctx.errors.push_back({file, call.objectName, "", where,
                                          "passes " + call.objectName + " to " + call.method +
                                              ", but no placed object has that name"});
                }
            }
        }
    }
    if (unfollowed > 0) {
        ctx.notes.push_back("vesk: " + std::to_string(unfollowed) +
                            " conversation calls to the actor or conversant of conversations started only "
                            "from code are checked at run time only");
    }
}

// The animator a class plays on: the one its field holds, else (as the classes fall back) the first
// on its object or below.
Animator* AnimatorIn(Component& c, const std::string& field) {
    if (const FieldInfo* f = field.empty() ? nullptr : c.GetClass().FindField(field)) {
        if (f->type == typeid(Ref<Animator>)) {
            if (Animator* a = static_cast<const Ref<Animator>*>(f->address(c))->Get()) {
                return a;
            }
        } else if (f->type == typeid(Ref<GameObject>)) {
            if (GameObject* o = static_cast<const Ref<GameObject>*>(f->address(c))->Get()) {
                // Once the field holds an object, the answer comes from that object alone, even if
                // it is null for want of an Animator; only an unset reference falls through to the
                // search below.
                return o->GetComponent<Animator>();
            }
        }
    }
    auto below = c.gameObject().GetComponentsInChildren<Animator>(true);
    return below.empty() ? nullptr : below.front();
}

// States and parameters code plays must be in the controller; animation events must reach a
// component of the animator's object.
void CheckAnimators(SceneCheckContext& ctx) {
    const auto& controllers = ctx.world.Context<AnimatorControllers>();
    for (GameObject* o : AllObjects(ctx.scene)) {
        for (Component* c : o->GetComponents<Component>()) {
            // The methods of the events are looked up on the animator's own object, not on its
            // parent or children. A controller name that is not found is passed over in this part.
            if (auto* animator = dynamic_cast<Animator*>(c); animator && !animator->controller.empty()) {
                if (auto controller = controllers.Find(animator->controller)) {
                    for (const AnimatorStateDesc& state : controller->states) {
                        for (const AnimationEventDesc& e : state.events) {
                            if (!HasMethod(*o, e.method)) {
                                ctx.errors.push_back(At(ctx.scene, *o, c, "controller",
                                                        "state " + state.name + " of " + controller->name +
                                                            " calls " + e.method +
                                                            ", which no component of the object has"));
                            }
                        }
                    }
                }
            }
            // Walking up to the base classes makes an object of a derived class answer for the
            // names its bases play as well.
            for (const ClassInfo* cls = &c->GetClass(); cls; cls = cls->base) {
                for (const PlayedNames& played : cls->plays) {
                    Animator* animator = AnimatorIn(*c, played.field);
                    if (!animator) {
                        continue; // an unset reference is the required-field check's to report
                    }
                    auto controller = controllers.Find(animator->controller);
                    for (const std::string& name : played.names) {
                        if (!controller ||
                            (!controller->FindState(name) && !controller->FindParameter(name))) {
                            ctx.errors.push_back(At(ctx.scene, *o, c, played.field,
                                                    "plays " + name + ", which controller " +
                                                        animator->controller + " of " +
                                                        animator->gameObject().Path() + " lacks"));
                        }
                    }
                }
            }
        }
    }
}

// Gives nullopt both for a file that cannot be read and for one that does not load, which keeps an
// unusable list apart from a valid one that merely lacks a sound.
std::optional<SoundList> ReadSoundList(const fs::path& dataDir, std::vector<std::string>& errors) {
    std::string text;
    std::string error;
    if (!ReadContentFile(dataDir / "sounds.json", text, error)) {
        errors.push_back(error);
        return std::nullopt;
    }
    SoundList list;
    if (!list.Load(text, errors)) {
        return std::nullopt;
    }
    return list;
}

// Sources name their clips; a clip the sound list lacks plays as silence of no length.
void CheckSounds(SceneCheckContext& ctx) {
    std::vector<std::string> problems;
    // problems is not passed on: CheckSoundList reads the same file and reports its errors, which
    // would otherwise come again for each scene.
    std::optional<SoundList> list = ReadSoundList(ctx.dataDir, problems);
    if (!list) {
        return; // the sound list's own check reports it
    }
    for (GameObject* o : AllObjects(ctx.scene)) {
        for (AudioSource* source : o->GetComponents<AudioSource>()) {
            if (!source->clip.empty() && !list->Find(source->clip)) {
                ctx.errors.push_back(
                    At(ctx.scene, *o, source, "clip", "sound " + source->clip + " is not in sounds.json"));
            }
        }
    }
}

// ---------------------------------------------------------------- data files

bool ReadDataFile(FileCheckContext& ctx, const std::string& name, std::string& text) {
    std::string error;
    if (!ReadContentFile(ctx.dataDir / name, text, error)) {
        ctx.errors.push_back({name, "", "", "", error});
        return false;
    }
    return true;
}

void CheckLanguageTable(FileCheckContext& ctx) {
    const std::string file = "Language.csv";
    std::string text;
    if (!ReadDataFile(ctx, file, text)) {
        return;
    }
    const auto lines = csvReader::SplitLines(text);
    if (lines.empty()) {
        ctx.errors.push_back({file, "", "", "", "empty; the first line names the columns"});
        return;
    }
    std::vector<std::string> header;
    for (auto cell : csvReader::SplitCells(lines[0])) {
        header.emplace_back(cell);
    }
    for (const auto& language : languageController::kLanguages) {
        if (std::find(header.begin(), header.end(), language.code) == header.end()) {
            ctx.errors.push_back({file, "", "", "line 1", "no column " + std::string(language.code)});
        }
    }
    size_t rows = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string line = "line " + std::to_string(i + 1);
        // Only an empty last piece is forgiven; an empty line further up falls into the missing
        // key error below.
        if (lines[i].empty() && i + 1 == lines.size()) {
            break; // the last line's end
        }
        const auto cells = csvReader::SplitCells(lines[i]);
        if (cells.empty() || cells[0].empty()) {
            // The reader would drop it and every later row would shift by one.
            ctx.errors.push_back({file, "", "", line, "a row without a key"});
            continue;
        }
        // A wrong cell count is reported, but the row still counts, because it has a key and keeps
        // its place in the table. Three cells under a header of eight give the message "3 cells,
        // the header has 8".
        if (cells.size() != header.size()) {
            ctx.errors.push_back(
                {file, "", "", line,
                 std::to_string(cells.size()) + " cells, the header has " + std::to_string(header.size())});
        }
        ++rows;
    }
    // Rows are numbered from 0, so the count needed is one more than kLastRow: a last row of 9
    // would need 10 rows.
    const size_t wanted = static_cast<size_t>(languageController::kLastRow) + 1;
    if (rows < wanted) {
        ctx.errors.push_back({file, "", "", "",
                              std::to_string(rows) + " rows; the game reads rows 0 to " +
                                  std::to_string(languageController::kLastRow)});
    }
}

void CheckLocalization(FileCheckContext& ctx) {
    const std::string file = "Localization.json";
    std::string text;
    if (!ReadDataFile(ctx, file, text)) {
        return;
    }
    // A log of its own captures what Load writes, so that the messages can be turned into errors
    // of this file.
    Log log;
    log.SetCapture(true);
    Localization terms(log);
    if (!terms.Load(text)) {
        for (const LogLine& line : log.Lines()) {
            ctx.errors.push_back({file, "", "", "", line.text});
        }
        // Covers a failed load that logged nothing, so that a failure leaves at least one error
        // behind.
        if (log.Lines().empty()) {
            ctx.errors.push_back({file, "", "", "", "not a term table"});
        }
        return;
    }
    for (const auto& language : languageController::kLanguages) {
        const auto& all = terms.Languages();
        if (std::none_of(all.begin(), all.end(),
                         [&](const LanguageInfo& l) { return l.code == language.code; })) {
            ctx.errors.push_back({file, "", "", "languages", "no language " + std::string(language.code)});
        }
    }
    // Parsed again to get the term names, which are then looked up through terms. The false
    // switches exceptions off, so bad text gives a value that is not an object and the loop is
    // left out.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("terms") && j["terms"].is_object()) {
        for (const auto& [term, texts] : j["terms"].items()) {
            for (const auto& language : languageController::kLanguages) {
                // The lookup takes the language's name, while the list above is compared by code.
                // Each missing pair of term and language gives an error of its own: one term
                // lacking two languages gives two.
                if (!terms.TryTranslate(term, language.name)) {
                    ctx.errors.push_back(
                        {file, "", "", "terms." + term, "no text in " + std::string(language.code)});
                }
            }
        }
    }
}

void CheckSoundList(FileCheckContext& ctx) {
    std::vector<std::string> problems;
    ReadSoundList(ctx.dataDir, problems);
    for (auto& p : problems) {
        ctx.errors.push_back({"sounds.json", "", "", "", std::move(p)});
    }
}

void CheckGameConf(FileCheckContext& ctx) {
    const std::string file = "package/assets/" + std::string(ZKCoreUtils::kGameConfFile);
    std::string text;
    if (!ReadDataFile(ctx, file, text)) {
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Text that cannot be parsed arrives here as a discarded value, so it is reported by the same
    // test as JSON of the wrong shape.
    if (!j.is_object()) {
        ctx.errors.push_back({file, "", "", "", "not a JSON object of switches"});
        return;
    }
    static constexpr std::string_view kSwitches[] = {"ShowOskelAd", "ShowExternalLinks", "ShowContact",
                                                     "EnableFcm", "IsCn"};
    // Only keys that are present are tested: a switch left out of the file is not an error,
    // whereas a misspelt one is reported as unknown.
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(kSwitches), std::end(kSwitches), key) == std::end(kSwitches)) {
            ctx.errors.push_back({file, "", "", key, "unknown switch"});
        } else if (!value.is_boolean()) {
            ctx.errors.push_back({file, "", "", key, "expected true or false"});
        }
    }
}

void Append(FileCheckContext& ctx, ContentErrors found) {
    ctx.errors.insert(ctx.errors.end(), std::make_move_iterator(found.begin()),
                      std::make_move_iterator(found.end()));
}

// Placeholders, a missing language, an empty text where its role shows one.
void CheckTextTables(FileCheckContext& ctx) {
    Append(ctx, CheckTexts(ctx.dataDir));
}

// Every line and speaker name of every conversation file in all seven languages.
void CheckConversationLanguages(FileCheckContext& ctx) {
    Append(ctx, CheckDialogueTexts(ctx.dataDir));
}

// A new scene check has to be entered here to run. The checks run in this order within a scene,
// which also orders their errors.
constexpr SceneCheck kSceneChecks[] = {
    {"required references", CheckRequiredFields},
    {"checkpoint spawn points", CheckCheckpointSpawns},
    {"conversation calls", CheckConversationCalls},
    {"animator states", CheckAnimators},
    {"sounds", CheckSounds},
};

constexpr FileCheck kFileChecks[] = {
    {"Language.csv", CheckLanguageTable}, {"Localization.json", CheckLocalization},
    {"sounds.json", CheckSoundList},      {"GameConf.json", CheckGameConf},
    {"texts", CheckTextTables},           {"conversation languages", CheckConversationLanguages},
};

} // namespace

std::span<const SceneCheck> SceneChecks() {
    return kSceneChecks;
}

std::span<const FileCheck> FileChecks() {
    return kFileChecks;
}

UnauthoredCheckpoints ReadUnauthoredCheckpoints(const fs::path& dataDir, ContentErrors& errors) {
    UnauthoredCheckpoints out;
    const std::string file(kUnauthoredCheckpointsFile);
    // A missing file is no error and gives the empty set, so that no check is waived.
    if (!ContentPathExists(dataDir / file)) {
        return out;
    }
    std::string text;
    std::string error;
    if (!ReadContentFile(dataDir / file, text, error)) {
        errors.push_back({file, "", "", "", error});
        return out;
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // find is called only on an object; for other JSON, list is j.end(), and the next line tests
    // is_object again before it looks at list. Exactly one key is allowed, so an extra one makes
    // the whole file refused.
    const auto list = j.is_object() ? j.find("checkpoints") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array() || j.size() != 1) {
        errors.push_back({file, "", "", "", "expected {\"checkpoints\": [id, ...]}"});
        return out;
    }
    for (const auto& id : *list) {
        // A bad entry is reported and left out while the others are kept. If 3 is a known
        // checkpoint, the list [3, 3, "x"] gives a set holding 3 and two errors.
        if (!id.is_number_integer()) {
            errors.push_back({file, "", "", "checkpoints", "expected checkpoint ids, got " + id.dump()});
            continue;
        }
        const int value = id.get<int>();
        if (!checkpoints::FindCheckpointRow(value)) {
            errors.push_back({file, "", "", "checkpoints", "no checkpoint " + std::to_string(value)});
        } else if (!out.ids.insert(value).second) {
            errors.push_back({file, "", "", "checkpoints", "checkpoint " + std::to_string(value) + " twice"});
        }
    }
    return out;
}

ContentCheckReport CheckGameContent(const fs::path& dataDir) {
    ContentCheckReport report;
    const UnauthoredCheckpoints unauthored = ReadUnauthoredCheckpoints(dataDir, report.errors);
    // One set serves all scenes, so a checkpoint passed over in several places counts once in the
    // closing note.
    std::set<int> skipped;

    // The conversation database in a World of its own: its errors, and what the calls check reads.
    World dialogueWorld;
    dialogueWorld.log().SetCapture(false);
    SetUpGameWorld(dialogueWorld, dataDir, std::nullopt);
    ContentErrors dialogueErrors = LoadConversationDatabase(dialogueWorld, dataDir);
    // The pointer belongs to dialogueWorld, which therefore has to live until the scene checks are
    // done.
    const DialogueDatabase* dialogue = dialogueWorld.Context<DialogueSystem>().Database();

    ContentCheckOptions options;
    options.setUpWorld = [&dataDir](World& world) { SetUpGameWorld(world, dataDir, std::nullopt); };
    // The lambda refers to locals of this function, so options must not be kept beyond it. Errors
    // are returned scene by scene, while notes go directly into the report.
    options.sceneChecks.push_back([&](World& world, const SceneInspection& scene) {
        ContentErrors errors;
        SceneCheckContext ctx{world, dataDir, scene, dialogue, unauthored, skipped, errors, report.notes};
        for (const SceneCheck& check : SceneChecks()) {
            check.run(ctx);
        }
        return errors;
    });
    ContentErrors found = CheckContent(dataDir, options);
    report.errors.insert(report.errors.end(), found.begin(), found.end());
    report.errors.insert(report.errors.end(), dialogueErrors.begin(), dialogueErrors.end());
    FileCheckContext files{dataDir, report.errors};
    for (const FileCheck& check : FileChecks()) {
        check.run(files);
    }
    // The ids in skipped were all found on the unauthored list, so the second number cannot be
    // larger than the first: with 5 ids listed and 2 of them met by the checks, the note says 5
    // and 2.
    if (!unauthored.ids.empty()) {
        report.notes.push_back(
            "vesk: " + std::to_string(unauthored.ids.size()) + " checkpoint ids not authored yet (" +
            std::string(kUnauthoredCheckpointsFile) + "): " + std::to_string(skipped.size()) +
            " of them need references or spawn points that are not checked until they leave the list");
    }
    return report;
}

} // namespace vesk
