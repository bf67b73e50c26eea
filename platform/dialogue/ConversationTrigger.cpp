/*
 * Turns a use of the object into a StartConversation call on the world's DialogueSystem, with
 * title and participants taken from its fields. In the other direction, the start and end notices
 * run the matching listener list.
 */
#include "platform/dialogue/ConversationTrigger.h"

#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ListenerTraits.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ConversationTrigger, "ConversationTrigger")

void ConversationTrigger::Bind(ClassBuilder& b) {
    b.Field("conversation", &ConversationTrigger::conversation);
    b.Field("actor", &ConversationTrigger::actor);
    b.Field("conversant", &ConversationTrigger::conversant);
    b.Field("onConversationStart", &ConversationTrigger::onConversationStart);
    b.Field("onConversationEnd", &ConversationTrigger::onConversationEnd);
    b.Method("OnUse", &ConversationTrigger::OnUse);
    b.Method("SetConversation", &ConversationTrigger::SetConversation);
    b.Method("OnConversationStart", &ConversationTrigger::OnConversationStart);
    b.Method("OnConversationEnd", &ConversationTrigger::OnConversationEnd);
}

bool ConversationTrigger::StartConversation(Transform* actorOverride) {
    // An override wins over the bound actor, and with neither set this object's own transform
    // speaks. The conversant is passed on without such a fallback.
    Transform* speaker = actorOverride ? actorOverride : actor ? actor.Get() : &transform();
    return world().Context<DialogueSystem>().StartConversation(conversation, speaker, conversant.Get());
}

void ConversationTrigger::OnConversationStart() {
    // Held: a listener may replace the list.
    if (auto list = onConversationStart) {
        list->Invoke(world());
    }
}

void ConversationTrigger::OnConversationEnd() {
    if (auto list = onConversationEnd) {
        list->Invoke(world());
    }
}

} // namespace vesk
