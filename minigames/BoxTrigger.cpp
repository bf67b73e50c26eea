/*
 * Turns trigger contacts into events for the sorting game. An exit area raises the fail event for
 * whatever enters; a selection area reports entering and leaving only for objects whose name is a
 * number.
 */
#include "minigames/BoxTrigger.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

#include <charconv>

namespace vesk {

VESK_DEFINE_COMPONENT(BoxTrigger, "BoxTrigger")

void BoxTrigger::Bind(ClassBuilder& b) {
    b.Field("isExit", &BoxTrigger::isExit);
}

bool BoxTrigger::KindOf(const GameObject& box, int& kind) {
    const std::string& name = box.name();
    const char* end = name.data() + name.size();
    // The whole name must be used up: "12" gives 12, while "12a", "+3" and " 3" fail. A failed
    // "12a" still writes 12 to kind, so use it only on true.
    const auto [ptr, ec] = std::from_chars(name.data(), end, kind);
    return ec == std::errc{} && ptr == end && !name.empty();
}

void BoxTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (isExit) {
        OnFailEvent.Raise();
        return;
    }
    int kind = 0;
    // Anything else passing the zone (a name that is no kind) is no box to sort.
    if (KindOf(other.gameObject(), kind)) {
        OnEnterEvent.Raise(kind, &other.gameObject());
    }
}

void BoxTrigger::OnTriggerExit2D(Collider2D& other) {
    int kind = 0;
    if (!isExit && KindOf(other.gameObject(), kind)) {
        OnExitEnvent.Raise(kind, &other.gameObject());
    }
}

} // namespace vesk
