/*
 * Turns the JSON text of scene and prefab files into live objects in a World, all or nothing.
 * ParseContentJson reads the text, then one Build runs two passes: CreateNode and its helpers make
 * the objects and components and note which JSON value each field is to get, and LoadValues loads
 * those values once the objects exist, so a reference may point forward or into another file. Both
 * passes go on after an error to collect more of them. Finish then keeps or destroys the objects
 * and closes the build that BeginBuild opened.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/json/JsonLimits.h"
#include "platform/json/JsonNesting.h"
#include "platform/json/JsonReader.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/ListenerTraits.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneReference.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <map>
#include <unordered_map>

namespace vesk {

namespace {

using nlohmann::json;

constexpr int kMaxJsonDepth = 256;
// CreateNode recurses once per level and roots start at depth 0, so depths 0 to 64 pass and 65 is
// refused. Placing a prefab costs a level too.
constexpr int kMaxObjectDepth = 64;
// Report drops what comes past this number, which also bounds its search for duplicates. Finish
// then adds one closing line.
constexpr size_t kMaxErrors = 500;
// Prefabs placing prefabs multiply; a build stops growing here.
constexpr size_t kMaxObjects = 100000;

// The file and field name point into the sources and documents of the build, which outlive it.
struct Where {
    std::string_view file;
    // Object paths and component names are put together during the build, so they are held by
    // value, unlike the two views.
    std::string object;
    std::string component;
    std::string_view field;
};

struct IdEntry {
    GameObject* object;
    // The file that gave the id first, kept for the message about a duplicate.
    std::string_view file;
};
using IdTable = std::map<std::string, IdEntry, std::less<>>;

// Where references of one value resolve: the ids of the scene (or of one placed prefab) and the
// object "./" starts from.
struct Scope {
    // Null in the empty scope that ResolveReference falls back on; an id lookup then fails with an
    // error.
    IdTable* ids = nullptr;
    // Null in a scene, where "./" is an error. For a prefab it is filled in once the root exists,
    // which is in time because the values that need it load in pass 2.
    GameObject* root = nullptr;
};

// The place of a value: its component's (the field is the field's own name), shared by all the
// values of that component; messages are made from it only when one is reported.
struct Assignment {
    const FieldInfo* field;
    const json* value;
    const Scope* scope;
    const Where* where;
};

struct ComponentRecord {
    Component* component;
    // The component's own class, from which CheckRequired takes the required fields and LoadOne
    // starts its walk through the base classes.
    const ClassInfo* cls;
    Where where;
    std::vector<Assignment> values;

    // Gives the first value recorded for the field, or null. The pointer goes into the values
    // vector, so it must not be kept across a push_back.
    Assignment* Find(std::string_view name) {
        for (auto& a : values) {
            if (a.field->name == name) {
                return &a;
            }
        }
        return nullptr;
    }
};

struct TemplateRecord {
    // A Ref and not a plain pointer, because the function registered for the template runs after
    // the build, when the scene and the original may be gone.
    Ref<GameObject> object;
    std::string prefabName;
};

// "Hall" and "Door" give "Hall/Door"; with an empty parent the name stands alone, without a
// leading slash.
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// A short description of a value for messages, never the whole of a large one.
std::string Describe(const json& j) {
    if (j.is_object()) {
        return "an object";
    }
    if (j.is_array()) {
        return "a list";
    }
    std::string text = j.dump();
    if (text.size() > 60) {
        // 57 bytes plus the three dots make 60. If byte 57 continues a UTF-8 character, the cut
        // moves back to that character's first byte and so drops it whole: with a two-byte
        // character at bytes 56 and 57 the text keeps 56 bytes.
        size_t cut = 57;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text = text.substr(0, cut) + "...";
    }
    return text;
}

bool NestingWithin(const std::string& text, int limit) {
    return JsonNestingWithin(text, limit);
}

// The parser's message for a text that is not JSON, without exceptions.
class ParseErrorText : public nlohmann::json_sax<json> {
public:
    // Stays empty until the parser reports an error. The handlers for values return true to let
    // the parser go on and store nothing.
    std::string what;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        what = ex.what();
        // False ends the parse, so what holds the first error.
        return false;
    }
};

// "prefab" is absent because CreateNode hands a node with that key to CreateInstance before it
// checks these keys.
const std::initializer_list<std::string_view> kObjectKeys = {"name",     "id",         "tag",      "layer",
                                                             "active",   "position",   "rotation", "scale",
                                                             "template", "components", "children"};
// An instance has no "components", "children" or "template": these are reported as unknown keys,
// and changes to the prefab's components go through "overrides".
const std::initializer_list<std::string_view> kInstanceKeys = {
    "prefab", "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "overrides"};
const std::initializer_list<std::string_view> kComponentKeys = {"type", "enabled", "fields"};

// One build of a scene or a prefab: pass 1 creates the objects and components and notes what
// each field is to receive; pass 2 reads the values and resolves the references.
class Build : public FieldLoadContext {
public:
    // One Build serves one run: its tables, records and errors are not reset between runs. The
    // inspector is held by pointer and must outlive the Build.
    Build(World& world, BuildMode mode, const SceneInspector* inspect = nullptr)
        : world_(world), content_(world.Context<SceneContent>()), mode_(mode), inspect_(inspect) {}

    BuildResult RunScene(std::string_view scene, std::span<const SceneSource> sources);
    void SetSceneName(std::string_view scene) { inspection_.scene = scene; }
    BuildResult RunPrefab(const PrefabDocument& prefab, GameObject* parent);

    // Called by field loaders during LoadOne, which sets currentScope_ to the scope of the value.
    // Outside LoadOne the empty scope applies and the reference fails with an error.
    Object* ResolveReference(const std::string& text, const ReferenceWant& want) override {
        static const Scope kNone;
        return Resolve(text, want, currentScope_ ? *currentScope_ : kNone, true);
    }
    void Error(const std::string& message) override {
        if (where_) {
            // The shared place has no field name, so a copy receives the one being loaded. This
            // copy is made just when there is something to report.
            Where w = *where_;
            w.field = whereField_;
            Report(w, message);
        } else {
            Report(current_, message);
        }
    }
    World& GetWorld() override { return world_; }

private:
    void Report(const Where& where, const std::string& message);
    Object* Resolve(const std::string& text, const ReferenceWant& want, const Scope& scope, bool report);
    void CheckKeys(const json& node, std::initializer_list<std::string_view> keys, const Where& where);

    GameObject* CreateNode(const json& node, GameObject* parent, Scope& scope, const std::string& file,
                           int depth, const std::string* nameOverride);
    GameObject* CreateInstance(const json& node, GameObject* parent, Scope& scope, const std::string& file,
                               int depth);
    void ApplyObjectKeys(const json& node, GameObject& o, Scope& scope, const Where& where);
    void AddComponentFrom(const json& entry, GameObject& o, Scope& scope, const Where& where);
    void ApplyOverrides(const json& overrides, GameObject& root, Scope& outer, const std::string& file);
    ComponentRecord& RecordOf(Component& c, const std::string& file);

    void CheckRequired();
    void LoadValues();
    void LoadOne(ComponentRecord& record, Assignment& a);
    bool SharesASharedList(Assignment& a);
    BuildResult Finish();
    GameObject* FileParent(const json& ref, const IdTable& ids, const std::string& file);

    World& world_;
    SceneContent& content_;
    BuildMode mode_;
    const SceneInspector* inspect_;
    SceneInspection inspection_;
    ContentErrors errors_;
    bool truncated_ = false;
    // Counts the nodes that CreateNode makes itself. An instance is counted through the root of
    // its prefab, not a second time for its own node.
    size_t objectCount_ = 0;
    // Tables, scopes and records are deques because scopes, assignments and record places are held
    // by pointer while more are added; growth at the end of a deque leaves its elements where they
    // are.
    std::deque<IdTable> tables_;
    std::deque<Scope> scopes_;
    std::deque<ComponentRecord> records_;
    // Gives the position in records_. Records are appended and not removed, so a position stays
    // right for the whole build.
    std::unordered_map<Component*, size_t> recordIndex_;
    std::vector<TemplateRecord> templates_;
    // Maps a template's name to "file: object path" of its first use, for the message about a
    // second one.
    std::map<std::string, std::string, std::less<>> templateNames_;
    // Objects without a parent of the same build. Finish destroys or returns these; objects under
    // a parent from an earlier file hang below one of them.
    std::vector<Ref<GameObject>> roots_;
    // The prefabs being built right now, outermost first. It reveals a prefab that places itself,
    // and while it is not empty templates are refused.
    std::vector<std::string> prefabStack_;
    // Shares of the prefab and scene documents, because assignments point at JSON values inside
    // them until pass 2 has loaded these.
    std::vector<std::shared_ptr<const PrefabDocument>> held_;
    std::vector<std::shared_ptr<const json>> documents_;
    // Places of overridden values (a component's own values use its record's).
    std::deque<Where> overridePlaces_;
    // Per class, its required fields in the order AllFields gives them.
    std::unordered_map<const ClassInfo*, std::vector<const FieldInfo*>> required_;
    // The place used while where_ is null; SharesASharedList fills it before it reports.
    Where current_;
    // The value being loaded names its own place (current_ otherwise): no copy per value.
    const Where* where_ = nullptr;
    std::string_view whereField_;
    const Scope* currentScope_ = nullptr;
};

void Build::Report(const Where& where, const std::string& message) {
    // This test comes before the search for duplicates, so from the 500th error on nothing more is
    // compared or stored.
    if (errors_.size() >= kMaxErrors) {
        truncated_ = true;
        return;
    }
    // The views are copied into strings here, because the errors outlive the build and some
    // callers pass a view of a local string.
    ContentError e{std::string(where.file), where.object, where.component, std::string(where.field), message};
    for (const auto& old : errors_) {
        // One fault reached twice (a prefab placed twice under one name) is reported once.
        if (old.file == e.file && old.object == e.object && old.component == e.component &&
            old.field == e.field && old.message == e.message) {
            return;
        }
    }
    errors_.push_back(std::move(e));
}

void Build::CheckKeys(const json& node, std::initializer_list<std::string_view> keys, const Where& where) {
    for (const auto& [key, value] : node.items()) {
        // An unknown key is reported and the rest of the node is still used, so one misspelt key
        // does not hide other errors.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            Where w = where;
            w.field = key;
            Report(w, "unknown key");
        }
    }
}

// Goes from text to object in steps: the base by id or prefab root, the child path below it, then
// the component. With report false a failure is silent and shows just as null, which
// SharesASharedList uses to try a reference.
Object* Build::Resolve(const std::string& text, const ReferenceWant& want, const Scope& scope, bool report) {
    auto fail = [&](const std::string& message) -> Object* {
        if (report) {
            Error(message);
        }
        return nullptr;
    };
    SceneReference ref;
    std::string why;
    if (!ParseSceneReference(text, ref, why)) {
        return fail("\"" + text + "\": " + why);
    }
    GameObject* base = nullptr;
    if (ref.fromPrefabRoot) {
        if (!scope.root) {
            return fail("\"" + text + "\": \"./\" references work only inside a prefab");
        }
        base = scope.root;
    } else {
        // The iterator made for a missing table is a placeholder; the next test looks at scope.ids
        // first and does not compare it.
        auto it = scope.ids ? scope.ids->find(ref.id) : IdTable::iterator{};
        if (!scope.ids || it == scope.ids->end()) {
            return fail("unresolved reference \"" + text + "\": no object has id " + ref.id);
        }
        base = it->second.object;
    }
    GameObject* object = ref.path.empty() ? base : base->FindChild(ref.path);
    if (!object) {
        return fail("unresolved reference \"" + text + "\": " + base->Path() + " has no child " + ref.path);
    }
    Object* result = object;
    // A type named in the text decides the component, and nth, counted from 0, picks among
    // several. The message adds 1, so nth 1 reads "component 2".
    if (!ref.type.empty()) {
        if (want.gameObject) {
            return fail("wrong kind: \"" + text + "\" is a component, expected an object reference");
        }
        const ClassInfo* cls = world_.classes().Find(ref.type);
        if (!cls) {
            return fail("unknown component type " + ref.type + " in \"" + text + "\"");
        }
        Component* c = object->GetComponent(*cls, ref.nth);
        if (!c) {
            std::string which = ref.nth > 0 ? "component " + std::to_string(ref.nth + 1) + " of type " : "";
            return fail("unresolved reference \"" + text + "\": " + object->Path() + " has no " + which +
                        ref.type);
        }
        // Without a type in the text, a field that wants a component lets pick find a fitting one
        // on the object. If there is no pick either, the result stays the object itself and
        // accepts judges it.
        result = c;
    } else if (!want.gameObject && want.pick) {
        Component* c = want.pick(*object, 0);
        if (!c) {
            return fail("unresolved reference \"" + text + "\": " + object->Path() + " has no " +
                        want.typeName);
        }
        result = c;
    }
    // The last test covers each way of getting here, so a component named by type must still be of
    // the kind the field takes.
    if (want.accepts && !want.accepts(result)) {
        auto* c = dynamic_cast<Component*>(result);
        std::string is = c ? c->GetClass().name : "GameObject";
        return fail("wrong kind: \"" + text + "\" is a " + is + ", expected " + want.typeName);
    }
    return result;
}

// ---------------------------------------------------------------- pass 1

GameObject* Build::CreateNode(const json& node, GameObject* parent, Scope& scope, const std::string& file,
                              int depth, const std::string* nameOverride) {
    // Errors raised before the object exists are placed at the parent's path. Each null return
    // comes before anything is created for the node, and its children are then skipped too.
    const std::string parentPath = parent ? parent->Path() : "";
    if (depth > kMaxObjectDepth) {
        Report({file, parentPath, "", ""}, "objects nest deeper than " + std::to_string(kMaxObjectDepth));
        return nullptr;
    }
    if (!node.is_object()) {
        Report({file, parentPath, "", ""}, "expected an object {\"name\": ...}, got " + Describe(node));
        return nullptr;
    }
    if (node.contains("prefab")) {
        return CreateInstance(node, parent, scope, file, depth);
    }
    // Counted before the name is looked at, so nodes refused for their name use up the limit as
    // well.
    if (++objectCount_ > kMaxObjects) {
        Report({file, parentPath, "", ""}, "more than " + std::to_string(kMaxObjects) + " objects");
        return nullptr;
    }
    auto nameIt = node.find("name");
    // '/' separates the names in a path, so a name containing it could not be told from two
    // levels. A prefab's root needs a good name of its own even when the instance gives another.
    if (nameIt == node.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty() ||
        nameIt->get_ref<const std::string&>().find('/') != std::string::npos) {
        Report({file, JoinPath(parentPath, "?"), "", "name"}, "every object needs a name, without '/'");
        return nullptr;
    }
    GameObject* o = world_.CreateObject(nameOverride ? *nameOverride : nameIt->get<std::string>(), parent);
    // The files are recorded just for an inspector. Objects made from a prefab get the prefab's
    // file, not the file that places it.
    if (inspect_ && *inspect_) {
        inspection_.files.emplace(o, file);
    }
    const Where where{file, o->Path(), "", ""};
    CheckKeys(node, kObjectKeys, where);
    ApplyObjectKeys(node, *o, scope, where);

    if (auto t = node.find("template"); t != node.end()) {
        if (!t->is_boolean()) {
            Report({file, where.object, "", "template"}, "expected true or false");
        } else if (t->get<bool>()) {
            // Within a prefab the key is refused, since each placing of that prefab would bring
            // the same template again.
            if (!prefabStack_.empty()) {
                Report({file, where.object, "", "template"}, "templates belong to scene files, not prefabs");
            } else {
                auto id = node.find("id");
                // The id names the template if there is one, otherwise the object's name does.
                // With the id "spark" on an object called "Spark Effect", the template is "spark".
                std::string name = id != node.end() && id->is_string() ? id->get<std::string>() : o->name();
                if (auto seen = templateNames_.find(name); seen != templateNames_.end()) {
                    Report({file, where.object, "", "template"},
                           "a second template named " + name + " (the first is " + seen->second + ")");
                } else if (content_.FindPrefab(name)) {
                    Report({file, where.object, "", "template"}, "a prefab file is already named " + name);
                } else {
                    templateNames_.emplace(name, file + ": " + where.object);
                    // Noted here and registered in Finish, so a build that fails or is not kept
                    // leaves no template behind.
                    templates_.push_back({Ref<GameObject>(o), name});
                }
                // This comes after ApplyObjectKeys, so "active": true on a template does not keep
                // the original active. Copies are switched on when they are made.
                o->SetActive(false);
            }
        }
    }

    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) {
            Report({file, where.object, "", "components"}, "expected a list of components");
        } else {
            for (const auto& entry : *comps) {
                AddComponentFrom(entry, *o, scope, where);
            }
        }
    }
    if (auto kids = node.find("children"); kids != node.end()) {
        if (!kids->is_array()) {
            Report({file, where.object, "", "children"}, "expected a list of objects");
        } else {
            for (const auto& child : *kids) {
                // Children share the scope of their parent, so ids are unique across the whole
                // file set or prefab and not just among siblings.
                CreateNode(child, o, scope, file, depth + 1, nullptr);
            }
        }
    }
    return o;
}

// Runs for a plain node and, for an instance, once more on the same root with the keys of the
// placing node. Keys that are absent change nothing, so an instance without "scale" keeps the
// scale from its prefab. The scope must have an id table.
void Build::ApplyObjectKeys(const json& node, GameObject& o, Scope& scope, const Where& where) {
    auto at = [&](const char* field) {
        Where w = where;
        w.field = field;
        return w;
    };
    if (auto id = node.find("id"); id != node.end()) {
        if (!id->is_string() || !IsValidContentId(id->get_ref<const std::string&>())) {
            Report(at("id"), "an id is letters, digits, '_' and '-'");
        } else {
            const std::string& text = id->get_ref<const std::string&>();
            // The first object keeps a duplicate id, and later references go to it while the rest
            // of the file is checked.
            if (auto seen = scope.ids->find(text); seen != scope.ids->end()) {
                Report(at("id"), "duplicate id " + text + " (also on " + std::string(seen->second.file) +
                                     ": " + seen->second.object->Path() + ")");
            } else {
                scope.ids->emplace(text, IdEntry{&o, where.file});
            }
        }
    }
    if (auto tag = node.find("tag"); tag != node.end()) {
        if (tag->is_string()) {
            o.SetTag(tag->get<std::string>());
        } else {
            Report(at("tag"), "expected a string");
        }
    }
    if (auto layer = node.find("layer"); layer != node.end()) {
        if (layer->is_string()) {
            int index = world_.NameToLayer(layer->get<std::string>());
            if (index < 0) {
                Report(at("layer"), "unknown layer " + Describe(*layer));
            } else {
                o.SetLayer(index);
            }
        } else if (layer->is_number_integer() && layer->get<int64_t>() >= 0 && layer->get<int64_t>() < 32) {
            o.SetLayer(layer->get<int>());
        } else {
            Report(at("layer"), "expected a layer name or a number from 0 to 31");
        }
    }
    if (auto active = node.find("active"); active != node.end()) {
        if (active->is_boolean()) {
            o.SetActive(active->get<bool>());
        } else {
            Report(at("active"), "expected true or false");
        }
    }
    Transform& t = o.transform();
    const std::pair<const char*, Vector3*> vectors[] = {
        {"position", &t.localPosition}, {"rotation", &t.localEulerAngles}, {"scale", &t.localScale}};
    for (const auto& [key, target] : vectors) {
        if (auto v = node.find(key); v != node.end()) {
            // Errors raised while the vector loads take their place from where_ and whereField_.
            // The pointer is cleared straight after, because the Where belongs to the caller and
            // does not last.
            where_ = &where;
            whereField_ = key;
            FieldTraits<Vector3>::Load(*v, *target, *this);
            where_ = nullptr;
        }
    }
}

// Makes one component and records its field values without loading them. An entry that cannot give
// a component is reported and skipped, and the rest of the list goes on.
void Build::AddComponentFrom(const json& entry, GameObject& o, Scope& scope, const Where& where) {
    if (!entry.is_object()) {
        Report(where, "a component is {\"type\": ..., \"fields\": {...}}, got " + Describe(entry));
        return;
    }
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        Report(where, "a component needs a \"type\"");
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    Where at = where;
    at.component = typeName;
    CheckKeys(entry, kComponentKeys, at);
    const ClassInfo* cls = world_.classes().Find(typeName);
    if (!cls) {
        Report(at, "unknown component type " + typeName);
        return;
    }
    // Position, rotation and scale are loaded by ApplyObjectKeys; a second Transform is refused
    // here.
    if (cls == &Transform::StaticClass()) {
        Report(at, "every object has its Transform; set it through position, rotation and scale");
        return;
    }
    if (!cls->create) {
        Report(at, typeName + " is abstract and cannot be added");
        return;
    }
    // Counted before the new component is added, and by exact class. The first Door is called
    // "Door" in messages, the second "Door#2".
    int sameType = 0;
    for (const auto& c : o.components()) {
        sameType += &c->GetClass() == cls;
    }
    if (sameType > 0) {
        at.component += "#" + std::to_string(sameType + 1);
    }
    Component* component = o.AddComponent(*cls);
    if (!component) {
        Report(at, typeName + " cannot be added");
        return;
    }
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
        if (enabled->is_boolean()) {
            component->SetEnabled(enabled->get<bool>());
        } else {
            Where w = at;
            w.field = "enabled";
            Report(w, "expected true or false");
        }
    }
    ComponentRecord* added = nullptr;
    // If AddComponent hands back a component that already has a record, that record is used again,
    // so a component does not get two.
    if (auto [it, fresh] = recordIndex_.try_emplace(component, records_.size()); fresh) {
        added = &records_.emplace_back(ComponentRecord{component, &component->GetClass(), std::move(at), {}});
    } else {
        added = &records_[it->second];
        added->where = std::move(at);
    }
    ComponentRecord& record = *added;
    // The assignments point at the record's own Where. The local one has been moved from and would
    // end with this call.
    const Where& place = record.where;
    auto fields = entry.find("fields");
    if (fields == entry.end()) {
        return;
    }
    if (!fields->is_object()) {
        Where w = place;
        w.field = "fields";
        Report(w, "expected an object of field values");
        return;
    }
    const auto& members = fields->get_ref<const json::object_t&>();
    // Room for all the members is made at once; the record may already hold values.
    record.values.reserve(record.values.size() + members.size());
    for (const auto& [key, value] : members) {
        const FieldInfo* f = cls->FindField(key);
        if (!f) {
            Where w = place;
            w.field = key;
            Report(w, "unknown field");
            // An unknown field does not stop the others, so one pass reports all the wrong names
            // of the entry.
            continue;
        }
        record.values.push_back({f, &value, &scope, &place});
    }
}

// Gives the record of a component, making one if no "components" entry did, as for a component the
// object had from the start. Its place then names the file with the override.
ComponentRecord& Build::RecordOf(Component& c, const std::string& file) {
    if (auto it = recordIndex_.find(&c); it != recordIndex_.end()) {
        return records_[it->second];
    }
    recordIndex_[&c] = records_.size();
    records_.push_back({&c, &c.GetClass(), Where{file, c.gameObject().Path(), c.GetClass().name, ""}, {}});
    return records_.back();
}

GameObject* Build::CreateInstance(const json& node, GameObject* parent, Scope& scope, const std::string& file,
                                  int depth) {
    const std::string parentPath = parent ? parent->Path() : "";
    auto prefab = node.find("prefab");
    auto name = node.find("name");
    // A missing name is fine and leaves the prefab's own. A bad one is reported, and the instance
    // is still built as if unnamed, to find further errors in it.
    bool named = name != node.end() && name->is_string() && !name->get_ref<const std::string&>().empty() &&
                 name->get_ref<const std::string&>().find('/') == std::string::npos;
    if (name != node.end() && !named) {
        Report({file, JoinPath(parentPath, "?"), "", "name"}, "a name is a string without '/'");
    }
    if (!prefab->is_string()) {
        Report({file, JoinPath(parentPath, named ? name->get<std::string>() : "?"), "", "prefab"},
               "expected a prefab name");
        return nullptr;
    }
    const std::string& prefabName = prefab->get_ref<const std::string&>();
    // For an instance without a name the prefab's name stands in the path, since its root does not
    // exist yet.
    const Where here{file, JoinPath(parentPath, named ? name->get<std::string>() : prefabName), "", "prefab"};
    auto doc = content_.FindPrefab(prefabName);
    if (!doc) {
        Report(here, "unknown prefab " + prefabName);
        return nullptr;
    }
    // If A places B and B places A, the stack holds A and B when A comes up again. The same prefab
    // twice side by side is fine, because the first has left the stack by then.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end()) {
        Report(here, "prefab " + prefabName + " places itself");
        return nullptr;
    }
    // Keeps this document alive until the Build ends, even if another prefab of that name takes
    // its place in SceneContent.
    held_.push_back(doc);
    // Each placing gets an id table of its own, so a prefab placed twice does not clash with
    // itself and its inner ids cannot be reached from the file that places it.
    IdTable& ids = tables_.emplace_back();
    Scope& inner = scopes_.emplace_back(Scope{&ids, nullptr});
    prefabStack_.push_back(prefabName);
    std::string instanceName = named ? name->get<std::string>() : std::string();
    GameObject* root =
        CreateNode(doc->root, parent, inner, doc->file, depth + 1, named ? &instanceName : nullptr);
    prefabStack_.pop_back();
    if (!root) {
        return nullptr;
    }
    // The values recorded inside the prefab point to this scope, so setting the root now serves
    // them all in pass 2.
    inner.root = root;
    const Where where{file, root->Path(), "", ""};
    CheckKeys(node, kInstanceKeys, where);
    // Applied after the prefab's own keys, so the placing node wins. Its id goes into the outer
    // scope: the root can have one id inside the prefab and another in the file that places it.
    ApplyObjectKeys(node, *root, scope, where);
    if (auto overrides = node.find("overrides"); overrides != node.end()) {
        if (overrides->is_object()) {
            ApplyOverrides(*overrides, *root, scope, file);
        } else {
            Report({file, where.object, "", "overrides"}, "expected an object of \"Path:Type.field\": value");
        }
    }
    return root;
}

void Build::ApplyOverrides(const json& overrides, GameObject& root, Scope& outer, const std::string& file) {
    // An override resolves "#id" among the ids of the placing file, but "./" starts at the root of
    // the placed prefab. The scope is stored because the values are read later.
    Scope& scope = scopes_.emplace_back(Scope{outer.ids, &root});
    for (const auto& [key, value] : overrides.items()) {
        // The report place views this string, which lasts for one turn of the loop; Report copies
        // what it keeps.
        const std::string field = "overrides." + key;
        const Where at{file, root.Path(), "", field};
        OverrideKey k;
        std::string why;
        // With "Lid:Door.speed" the path is Lid, the type Door and the field speed. An empty path
        // means the root of the instance.
        if (!ParseOverrideKey(key, k, why)) {
            Report(at, why);
            continue;
        }
        GameObject* target = k.path.empty() ? &root : root.FindChild(k.path);
        if (!target) {
            Report(at, root.Path() + " has no child " + k.path);
            continue;
        }
        const ClassInfo* cls = world_.classes().Find(k.type);
        if (!cls) {
            Report(at, "unknown component type " + k.type);
            continue;
        }
        Component* c = target->GetComponent(*cls, k.nth);
        if (!c) {
            Report(at, target->Path() + " has no " + k.type +
                           (k.nth > 0 ? " #" + std::to_string(k.nth + 1) : ""));
            continue;
        }
        // Looked up on the class the component really has, not on the type written in the key.
        const FieldInfo* f = c->GetClass().FindField(k.field);
        if (!f) {
            Report({file, target->Path(), c->GetClass().name, k.field}, "unknown field");
            continue;
        }
        ComponentRecord& record = RecordOf(*c, file);
        // The override has a place of its own, so that a bad value is reported in the file that
        // overrides and not in the prefab.
        const Where& place =
            overridePlaces_.emplace_back(Where{file, target->Path(), c->GetClass().name, ""});
        Assignment a{f, &value, &scope, &place};
        // The new value replaces the recorded one, which is then not loaded at all. Inner
        // instances are finished before outer ones: if a prefab sets speed 2, a prefab placing it
        // says 3 and the scene says 5, just the 5 is loaded.
        if (Assignment* old = record.Find(k.field)) {
            *old = std::move(a);
        } else {
            record.values.push_back(std::move(a));
        }
    }
}

// ---------------------------------------------------------------- pass 2

void Build::CheckRequired() {
    for (auto& record : records_) {
        // The list of required fields is worked out at the first record of a class and used again
        // for the others.
        auto [it, fresh] = required_.try_emplace(record.cls);
        if (fresh) {
            for (const FieldInfo* f : record.cls->AllFields()) {
                // Fields with a requiredFrom of 0 or more are left out of this check.
                if (f->required && f->requiredFrom < 0) {
                    it->second.push_back(f);
                }
            }
        }
        for (const FieldInfo* f : it->second) {
            if (!record.Find(f->name)) {
                Where w = record.where;
                w.field = f->name;
                Report(w, "missing required field");
            }
        }
    }
}

void Build::LoadOne(ComponentRecord& record, Assignment& a) {
    where_ = a.where;
    whereField_ = a.field->name;
    currentScope_ = a.scope;
    // The general message is added if the list of errors did not grow during the load, so a loader
    // that failed without a word still leaves an error.
    size_t before = errors_.size();
    bool ok = a.field->load(*record.component, *a.value, *this);
    if (!ok) {
        if (errors_.size() == before) {
            Error("wrong kind: " + Describe(*a.value) + " is not a " + a.field->typeName());
        }
    } else {
        // Goes from the component's class up through its bases, so a check on "Base.clip" also
        // runs for a class derived from Base. ChecksField comes first because it spares most
        // fields the walk and the joined strings. The check sees the JSON value, not the loaded
        // one.
        for (const ClassInfo* c = content_.ChecksField(a.field->name) ? record.cls : nullptr; c;
             c = c->base) {
            if (const auto* check = content_.FindValueCheck(c->name + "." + a.field->name)) {
                if (std::string problem = (*check)(*a.value); !problem.empty()) {
                    Error(problem);
                }
            }
        }
    }
    // Cleared so that a later Error or ResolveReference does not use the place and scope of this
    // value.
    where_ = nullptr;
    whereField_ = {};
    currentScope_ = nullptr;
}

// A list shared from a field that itself shares another would read the wrong list depending on
// the order the values load in.
bool Build::SharesASharedList(Assignment& a) {
    const std::string& text = a.value->get_ref<const std::string&>();
    size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    ReferenceWant any;
    any.accepts = [](Object* o) { return dynamic_cast<Component*>(o) != nullptr; };
    std::string field = text.substr(dot + 1);
    // Picks the first component on the object that has a listener field of this name, for
    // references that name no type.
    any.pick = [field](GameObject& o, int) -> Component* {
        for (const auto& c : o.components()) {
            if (const FieldInfo* f = c->GetClass().FindField(field); f && f->kind == FieldKind::Listeners) {
                return c.get();
            }
        }
        return nullptr;
    };
    // Resolved without reporting, because a failure gives false and the value then goes to
    // LoadOne, whose loader deals with it.
    auto* owner = dynamic_cast<Component*>(Resolve(text.substr(0, dot), any, *a.scope, false));
    if (!owner) {
        return false;
    }
    auto it = recordIndex_.find(owner);
    if (it == recordIndex_.end()) {
        return false;
    }
    Assignment* shared = records_[it->second].Find(field);
    if (shared && shared->value->is_string()) {
        // No value is being loaded here, so where_ is null and Error takes its place from
        // current_.
        current_ = *a.where;
        current_.field = a.field->name;
        Error("\"" + text + "\" shares a list that is itself shared; name the list it shares");
        return true;
    }
    return false;
}

void Build::LoadValues() {
    for (auto& record : records_) {
        for (auto& a : record.values) {
            // A listener field given as a string shares another field's list. Other values cannot
            // form such a chain and load directly.
            bool share = a.field->kind == FieldKind::Listeners && a.value->is_string();
            if (!share || !SharesASharedList(a)) {
                LoadOne(record, a);
            }
        }
    }
}

BuildResult Build::Finish() {
    BuildResult result;
    if (truncated_) {
        // Added directly, because Report would drop it: the list is already at its limit.
        errors_.push_back({"", "", "", "", "more errors not shown"});
    }
    // A single error is enough to throw the whole build away, whatever the mode.
    const bool keep = errors_.empty() && mode_ == BuildMode::Keep;
    // The inspector sees a build that has no errors and is about to be destroyed. A kept build is
    // not shown to it.
    if (!keep && errors_.empty() && inspect_ && *inspect_) {
        for (const auto& r : roots_) {
            if (GameObject* o = r.Get()) {
                inspection_.roots.push_back(o);
            }
        }
        (*inspect_)(inspection_);
    }
    if (!keep) {
        // Nothing has woken yet: the objects go without a callback.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
            if (GameObject* o = it->Get()) {
                world_.DestroyImmediate(o);
            }
        }
    } else {
        for (const auto& t : templates_) {
            world_.RegisterPrefab(t.prefabName,
                                  [ref = t.object, name = t.prefabName](World& w, GameObject* parent) {
                                      GameObject* original = ref.Get();
                                      if (!original) {
                                          w.log().Error("Template " + name + " went with its scene");
                                          return static_cast<GameObject*>(nullptr);
                                      }
                                      GameObject* copy = w.Instantiate(*original, parent);
                                      // The original was made inactive, so its copy has to be
                                      // switched on.
                                      copy->SetActive(true);
                                      return copy;
                                  });
        }
        for (const auto& r : roots_) {
            if (GameObject* o = r.Get()) {
                result.roots.push_back(o);
            }
        }
    }
    // Closes the BeginBuild of RunScene or RunPrefab, after a refused build has lost its objects
    // and a kept one has its templates registered.
    world_.EndBuild();
    result.errors = std::move(errors_);
    return result;
}

// Reads all the files first and builds afterwards, so one unreadable file is known before any
// object exists. The sources must outlive the call, since places point to their file names.
BuildResult Build::RunScene(std::string_view scene, std::span<const SceneSource> sources) {
    struct FileObjects {
        const json* objects;
        const std::string* file;
        const json* parent; // "#id" or "#id/Child/Path" of an object an earlier file made
    };
    std::vector<FileObjects> files;
    // A file without objects to read would only add noise (every reference into it unresolved).
    bool unreadable = false;
    for (const auto& source : sources) {
        std::shared_ptr<const json> parsed = content_.ParsedFile(source.file, source.text);
        if (!parsed) {
            auto fresh = std::make_shared<json>();
            if (!ParseContentJson(source, *fresh, errors_)) {
                unreadable = true;
                continue;
            }
            // Kept as soon as it parses, before its shape is checked. The document is shared from
            // here on and is not changed by a build.
            content_.KeepParsedFile(source.file, source.text, fresh);
            parsed = std::move(fresh);
        }
        // The build keeps its own share, because a nested load could replace the cached document
        // while values here still point into it.
        const json& doc = *documents_.emplace_back(std::move(parsed));
        const Where top{source.file, "", "", ""};
        if (!doc.is_object()) {
            Report(top, "a scene file is {\"objects\": [...]}");
            unreadable = true;
            continue;
        }
        CheckKeys(doc, {"scene", "parent", "objects"}, top);
        if (auto name = doc.find("scene"); name != doc.end()) {
            // With an empty scene name any string is accepted; otherwise the file must name the
            // scene being loaded.
            if (!name->is_string() || (!scene.empty() && name->get_ref<const std::string&>() != scene)) {
                Report({source.file, "", "", "scene"}, "this file is loaded as part of scene " +
                                                           std::string(scene) + ", not " + Describe(*name));
            }
        }
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) {
            Report({source.file, "", "", "objects"}, "expected a list of root objects");
            unreadable = true;
            continue;
        }
        auto parent = doc.find("parent");
        files.push_back({&*objects, &source.file, parent == doc.end() ? nullptr : &*parent});
    }
    // Opened even if a file was unreadable, because Finish closes the build on every path.
    world_.BeginBuild();
    if (!unreadable) {
        // One id table serves all the files, which lets them refer to each other and makes an id
        // used in two files a duplicate.
        IdTable& ids = tables_.emplace_back();
        Scope& scope = scopes_.emplace_back(Scope{&ids, nullptr});
        for (const auto& [objects, file, parentRef] : files) {
            GameObject* parent = nullptr;
            if (parentRef) {
                parent = FileParent(*parentRef, ids, *file);
                if (!parent) {
                    // FileParent has reported the error, so the load will fail anyway. The later
                    // files are still built to find their errors too.
                    continue;
                }
            }
            for (const auto& node : *objects) {
                GameObject* o = CreateNode(node, parent, scope, *file, 0, nullptr);
                // Objects under a parent from an earlier file go away with that parent, so they
                // are not roots of the build.
                if (o && !parent) {
                    roots_.emplace_back(o);
                }
            }
        }
        CheckRequired();
        LoadValues();
    }
    return Finish();
}

// "#hall/Stage/Lamp" splits into the id "hall" and the path "Stage/Lamp". The table holds what has
// been built so far, so the file with the parent must come earlier in the list. A lone "#" is
// refused by the size test.
GameObject* Build::FileParent(const json& ref, const IdTable& ids, const std::string& file) {
    const Where where{file, "", "", "parent"};
    if (!ref.is_string() || ref.get_ref<const std::string&>().size() < 2 ||
        ref.get_ref<const std::string&>()[0] != '#') {
        Report(where, "expected \"#id\" or \"#id/Child/Path\", got " + Describe(ref));
        return nullptr;
    }
    std::string_view text = ref.get_ref<const std::string&>();
    text.remove_prefix(1);
    const size_t slash = text.find('/');
    // Without a slash the position is npos, and substr then takes the whole text as the id.
    const std::string_view id = text.substr(0, slash);
    auto it = ids.find(id);
    if (it == ids.end()) {
        Report(where, "no object with id " + std::string(id) + " in the files before this one");
        return nullptr;
    }
    GameObject* parent = it->second.object;
    if (slash != std::string_view::npos) {
        parent = parent->FindChild(text.substr(slash + 1));
        if (!parent) {
            Report(where, std::string(ref.get_ref<const std::string&>()) + " names no object");
        }
    }
    return parent;
}

BuildResult Build::RunPrefab(const PrefabDocument& prefab, GameObject* parent) {
    world_.BeginBuild();
    IdTable& ids = tables_.emplace_back();
    Scope& scope = scopes_.emplace_back(Scope{&ids, nullptr});
    // On the stack like a placed prefab, so it can neither place itself further down nor contain
    // templates.
    prefabStack_.push_back(prefab.name);
    GameObject* root = CreateNode(prefab.root, parent, scope, prefab.file, 0, nullptr);
    prefabStack_.pop_back();
    if (root) {
        // Set before LoadValues, where "./" references need it. If there is no root there is
        // nothing to load, and Finish just returns the errors.
        scope.root = root;
        roots_.emplace_back(root);
        CheckRequired();
        LoadValues();
    }
    return Finish();
}

} // namespace

// Adds to errors and does not clear it. The size is tested first, then the cheap reading is tried
// before the slower steps that can say what is wrong.
bool ParseContentJson(const SceneSource& source, json& out, ContentErrors& errors) {
    auto fail = [&](std::string message) {
        errors.push_back({source.file, "", "", "", std::move(message)});
        return false;
    };
    // A text of exactly kMaxContentBytes passes. The shift by 20 turns bytes into MiB for the
    // message.
    if (source.text.size() > kMaxContentBytes) {
        return fail("larger than " + std::to_string(kMaxContentBytes >> 20) + " MiB");
    }
    // Most files are strict JSON within the limits: one pass reads and checks them.
    if (ReadStrictJson(source.text, kContentJsonLimits, out)) {
        return true;
    }
    // Item and string counts bounded before a tree is built (content is authored: these are far
    // beyond any file of ours). A text within them all is within the nesting limit too, so one
    // pass does for the files we ship; the checks one by one say what a text exceeds.
    static_assert(kContentJsonLimits.maxDepth <= kMaxJsonDepth);
    if (std::string over = CheckJsonLimits(source.text, kContentJsonLimits); !over.empty()) {
        // Nesting gets a message of its own when it goes past kMaxJsonDepth; otherwise the text
        // from CheckJsonLimits is passed on.
        if (!NestingWithin(source.text, kMaxJsonDepth)) {
            return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        return fail("refused: " + over);
    }
    // Our own reader takes every file we ship, quicker; what it refuses goes to nlohmann, which
    // takes the same texts and words the reason for the others.
    if (ReadStrictJson(source.text, out)) {
        return true;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value that
    // carries no reason. The second parse through ParseErrorText is there to get the words.
    out = json::parse(source.text, nullptr, false);
    if (out.is_discarded()) {
        ParseErrorText where;
        (void)json::sax_parse(source.text, &where);
        // Leaves the caller a plain null value and not the discarded one.
        out = json();
        // "[json.exception.parse_error.101] parse error at line 2, column 9: ..." without the tag.
        size_t tag = where.what.find("] ");
        return fail("not valid JSON: " +
                    (tag == std::string::npos ? where.what : where.what.substr(tag + 2)));
    }
    return true;
}

BuildResult BuildScene(World& world, std::string_view scene, std::span<const SceneSource> sources,
                       BuildMode mode, const SceneInspector& inspect) {
    // The Build lasts for this call, so a pointer to the inspector is enough. An empty inspector
    // is allowed and is tested before use.
    Build build(world, mode, &inspect);
    build.SetSceneName(scene);
    return build.RunScene(scene, sources);
}

std::string SceneInspection::FileOf(const GameObject& object) const {
    // Objects that were not made from a node have no entry, so the search goes up to the nearest
    // ancestor that has one. The result is empty if none has.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto it = files.find(o); it != files.end()) {
            return it->second;
        }
    }
    return {};
}

BuildResult BuildPrefab(World& world, const PrefabDocument& prefab, GameObject* parent, BuildMode mode) {
    Build build(world, mode);
    return build.RunPrefab(prefab, parent);
}

std::shared_ptr<const PrefabDocument> ParsePrefab(std::string name, const SceneSource& source,
                                                  ContentErrors& errors) {
    json doc;
    if (!ParseContentJson(source, doc, errors)) {
        return nullptr;
    }
    // find is called just on an object; for other JSON the end iterator stands in and the next
    // test refuses the file.
    auto object = doc.is_object() ? doc.find("object") : doc.end();
    // The size of 1 refuses further keys beside "object", so a misspelt or misplaced key at the
    // top does not go unnoticed.
    if (!doc.is_object() || object == doc.end() || !object->is_object() || doc.size() != 1) {
        errors.push_back({source.file, "", "", "", "a prefab file is {\"object\": {...}}"});
        return nullptr;
    }
    auto prefab = std::make_shared<PrefabDocument>();
    // The name comes from the caller and not from the file's content; the name inside the root is
    // that of the object.
    prefab->name = std::move(name);
    prefab->file = source.file;
    prefab->root = std::move(*object);
    return prefab;
}

} // namespace vesk
