#pragma once

#include "platform/engine/FieldTraits.h"
#include "platform/engine/ListenerList.h"

#include <memory>

namespace vesk {

// A listener list field reads from content as a list of calls
//   [{"target": "#btn:Probe", "method": "SetValue", "arg": 3}, ...]
// (target a component, or an object meaning its first component with the method; "arg" typed by
// the method: absent for none, a number, bool, string, or an object reference or null), or as
// "#id:Type.field": the same list object as that component's listener field, so two controls share
// one list. The shared field must hold a list of its own, not share another.
// A copied control gets its own copy of the authored calls, targets remapped.
template <>
struct FieldTraits<std::shared_ptr<ListenerList>> {
    static constexpr FieldKind kind = FieldKind::Listeners;
    static std::string TypeName() { return "listener list"; }
    static bool Load(const nlohmann::json& j, std::shared_ptr<ListenerList>& out, FieldLoadContext& ctx);
    static void Remap(std::shared_ptr<ListenerList>& list, const RemapFn& remap);
};

} // namespace vesk
