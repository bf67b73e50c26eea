/*
 * Loads a control's listener list from content and copies it for clones. The JSON is an array of
 * calls, null for an empty list, or a string that names another component's list to share. A call
 * is checked against the method table of its target's class, including the kind of argument,
 * before it is accepted. Load works in two stages, reading all calls first and storing them only
 * if none failed. It reuses an existing list object so that sharing survives, while Remap builds a
 * new one.
 */
#include "platform/engine/ListenerTraits.h"

#include "platform/engine/GameObject.h"

#include <limits>

namespace vesk {

namespace {

std::string ArgDescription(ArgKind k) {
    switch (k) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Int:
        return "an int argument";
    case ArgKind::Float:
        return "a number argument";
    case ArgKind::Bool:
        return "a bool argument";
    case ArgKind::String:
        return "a string argument";
    case ArgKind::Object:
        return "an object reference or null as argument";
    }
    // Reached only by a value that is none of the kinds above.
    return "?";
}

// Checks the argument against the kind the method declares and stores it as the matching C++ type,
// which selects the alternative ArgValue holds. A null pointer for arg means the key was absent,
// which differs from a JSON null. The prefix in where tells the reader of an error which listener
// it concerns.
bool ReadArg(const nlohmann::json* arg, const MethodInfo& m, ArgValue& out, FieldLoadContext& ctx,
             const std::string& where) {
    auto fail = [&] {
        ctx.Error(where + m.name + " takes " + ArgDescription(m.arg));
        return false;
    };
    if (m.arg == ArgKind::None) {
        // A method without an argument accepts a missing key or an explicit null, and nothing
        // else.
        return arg == nullptr || arg->is_null() ? true : fail();
    }
    if (!arg) {
        return fail();
    }
    switch (m.arg) {
    case ArgKind::Int: {
        if (!arg->is_number_integer()) {
            return fail();
        }
        // The comparison follows the signedness the JSON value is stored with, because a huge
        // unsigned number read as int64_t would turn negative and seem to fit. 2147483647 passes
        // and 3000000000 is refused.
        bool fits = arg->is_number_unsigned()
                        ? arg->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : arg->get<int64_t>() >= std::numeric_limits<int>::min() &&
                              arg->get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            ctx.Error(where + "argument out of range for " + m.name);
            return false;
        }
        out = static_cast<int>(arg->get<int64_t>());
        return true;
    }
    case ArgKind::Float:
        // Whole numbers are accepted too, so 2 is passed as 2.0.
        if (!arg->is_number()) {
            return fail();
        }
        out = arg->get<float>();
        return true;
    case ArgKind::Bool:
        if (!arg->is_boolean()) {
            return fail();
        }
        out = arg->get<bool>();
        return true;
    case ArgKind::String:
        if (!arg->is_string()) {
            return fail();
        }
        out = arg->get<std::string>();
        return true;
    case ArgKind::Object: {
        // Null passes an empty reference, but it has to be written out: a missing key was already
        // refused above.
        if (arg->is_null()) {
            out = Ref<Object>();
            return true;
        }
        if (!arg->is_string()) {
            return fail();
        }
        ReferenceWant want;
        want.gameObject = true;
        want.typeName = "GameObject";
        // Only game objects can be passed, although the argument is stored as a reference to
        // Object.
        want.accepts = [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; };
        Object* o = ctx.ResolveReference(arg->get<std::string>(), want);
        if (!o) {
            return false;
        }
        out = Ref<Object>(o);
        return true;
    }
    case ArgKind::None:
        break;
    }
    return fail();
}

// Fills call only after the last check, so a refused item leaves it untouched. Messages number
// listeners from 1, so index 0 is reported as "listener 1".
bool ReadCall(const nlohmann::json& item, size_t index, AuthoredCall& call, FieldLoadContext& ctx) {
    const std::string where = "listener " + std::to_string(index + 1) + ": ";
    if (!item.is_object()) {
        ctx.Error(where + "expected {\"target\", \"method\", \"arg\"}");
        return false;
    }
    for (const auto& [key, value] : item.items()) {
        // Unknown keys are errors, so a misspelt "args" is reported instead of silently dropping
        // the argument.
        if (key != "target" && key != "method" && key != "arg") {
            ctx.Error(where + "unknown key \"" + key + "\"");
            return false;
        }
    }
    auto target = item.find("target");
    auto method = item.find("method");
    // The end tests come first in each pair, since an end iterator must not be dereferenced.
    if (target == item.end() || !target->is_string() || method == item.end() || !method->is_string()) {
        ctx.Error(where + "needs \"target\" (a reference) and \"method\" (a name)");
        return false;
    }
    const std::string name = method->get<std::string>();
    ReferenceWant want;
    want.typeName = "component with method " + name;
    // An object target means its first component that has the method.
    want.pick = [name](GameObject& o, int nth) -> Component* {
        for (const auto& c : o.components()) {
            // nth drops only on components that have the method, so others on the object do not
            // count.
            if (c->GetClass().FindMethod(name) && nth-- == 0) {
                return c.get();
            }
        }
        return nullptr;
    };
    want.accepts = [](Object* o) { return dynamic_cast<Component*>(o) != nullptr; };
    auto* component = dynamic_cast<Component*>(ctx.ResolveReference(target->get<std::string>(), want));
    if (!component) {
        return false;
    }
    // The accepts test lets any component through, whether or not it has the method, so the method
    // is looked up again on the one that was resolved.
    const MethodInfo* m = component->GetClass().FindMethod(name);
    if (!m) {
        ctx.Error(where + component->GetClass().name + " has no method " + name);
        return false;
    }
    auto arg = item.find("arg");
    ArgValue value;
    // Comes after the method lookup because the method's declared kind decides what JSON is valid
    // here.
    if (!ReadArg(arg == item.end() ? nullptr : &*arg, *m, value, ctx, where)) {
        return false;
    }
    call.target = Ref<Component>(component);
    call.method = name;
    call.arg = std::move(value);
    return true;
}

// Splits at the last dot: "#id7:Panel.onClose" becomes the reference "#id7:Panel" and the field
// "onClose". A dot at either end would leave one half empty and is refused.
bool ShareList(const std::string& text, std::shared_ptr<ListenerList>& out, FieldLoadContext& ctx) {
    size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        ctx.Error("expected a list of calls or \"#id:Type.field\" naming a list to share");
        return false;
    }
    const std::string field = text.substr(dot + 1);
    ReferenceWant want;
    want.typeName = "component with listener list " + field;
    want.pick = [field](GameObject& o, int nth) -> Component* {
        for (const auto& c : o.components()) {
            const FieldInfo* f = c->GetClass().FindField(field);
            // Counts only components whose field of that name is a listener list; a field of the
            // same name but another kind is passed over.
            if (f && f->kind == FieldKind::Listeners && nth-- == 0) {
                return c.get();
            }
        }
        return nullptr;
    };
    want.accepts = [](Object* o) { return dynamic_cast<Component*>(o) != nullptr; };
    auto* owner = dynamic_cast<Component*>(ctx.ResolveReference(text.substr(0, dot), want));
    if (!owner) {
        return false;
    }
    const FieldInfo* f = owner->GetClass().FindField(field);
    // The exact type must be confirmed before the cast below, because the field's address carries
    // no type of its own.
    if (!f || f->type != typeid(std::shared_ptr<ListenerList>)) {
        ctx.Error(owner->GetClass().name + " has no listener list " + field);
        return false;
    }
    auto* slot = static_cast<std::shared_ptr<ListenerList>*>(f->address(*owner));
    // Compares the addresses of the two fields, which catches a control that names its own list.
    if (slot == &out) {
        ctx.Error("a listener list cannot share itself");
        return false;
    }
    // The source may have no list yet. Creating it in the source's own field gives both controls
    // one object, and a later load of the source fills that same object.
    if (!*slot) {
        *slot = std::make_shared<ListenerList>();
    }
    out = *slot;
    return true;
}

} // namespace

bool FieldTraits<std::shared_ptr<ListenerList>>::Load(const nlohmann::json& j,
                                                      std::shared_ptr<ListenerList>& out,
                                                      FieldLoadContext& ctx) {
    if (j.is_string()) {
        return ShareList(j.get<std::string>(), out, ctx);
    }
    if (!j.is_array() && !j.is_null()) {
        ctx.Error("expected a list of calls or \"#id:Type.field\" naming a list to share");
        return false;
    }
    std::vector<AuthoredCall> calls;
    // Reading goes on after a bad call, so one load reports the problems of several listeners. A
    // single failure still rejects the whole list and leaves the old one unchanged.
    bool ok = true;
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            AuthoredCall call;
            if (ReadCall(j[i], i, call, ctx)) {
                calls.push_back(std::move(call));
            } else {
                ok = false;
            }
        }
    }
    if (!ok) {
        return false;
    }
    // Filled in place: another control may already share this list object.
    if (!out) {
        out = std::make_shared<ListenerList>();
    }
    // Replaces the authored calls for every control that shares the list. Run-time listeners stay,
    // and null or an empty array leaves no authored calls.
    out->ClearAuthored();
    for (auto& call : calls) {
        out->AddAuthored(std::move(call));
    }
    return true;
}

// Gives the clone its own list, so later changes do not reach the source. Only authored calls are
// carried over; listeners added at run time are not.
void FieldTraits<std::shared_ptr<ListenerList>>::Remap(std::shared_ptr<ListenerList>& list,
                                                       const RemapFn& remap) {
    if (!list) {
        return;
    }
    auto copy = std::make_shared<ListenerList>();
    // Taken by value, because the target and argument are rewritten below and the source list must
    // keep its own.
    for (AuthoredCall call : list->Authored()) {
        if (Component* target = call.target.Get()) {
            call.target = Ref<Component>(dynamic_cast<Component*>(remap(target)));
        }
        // An object passed as argument is remapped like the target. Other argument kinds and empty
        // references are copied as they are.
        if (auto* r = std::get_if<Ref<Object>>(&call.arg); r && r->Get()) {
            *r = Ref<Object>(remap(r->Get()));
        }
        copy->AddAuthored(std::move(call));
    }
    list = std::move(copy);
}

} // namespace vesk
