/*
 * Registers the component under the name "Probe" and binds its data members and plain methods by
 * string; quiet and the lifecycle callbacks stay unbound.
 */
#include "Probe.h"

namespace vesk::testing {

VESK_DEFINE_COMPONENT(Probe, "Probe")

void Probe::Bind(ClassBuilder& b) {
    b.Field("value", &Probe::value);
    b.Field("label", &Probe::label);
    b.Field("other", &Probe::other);
    b.Field("buddy", &Probe::buddy);
    b.Field("list", &Probe::list);
    b.Method("Poke", &Probe::Poke);
    b.Method("SetValue", &Probe::SetValue);
    b.Method("Say", &Probe::Say);
    b.Method("Scale", &Probe::Scale);
}

} // namespace vesk::testing
