#pragma once

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>

namespace vesk {

// Names the conversation an object starts, and the listeners to run when a conversation this
// object takes part in (as actor or conversant) starts and ends. The listeners follow every such
// conversation, whatever its title: a character may change its trigger's title while talking.
class ConversationTrigger : public Component {
    VESK_COMPONENT(ConversationTrigger, Component)
public:
    static void Bind(ClassBuilder& b);

    std::string conversation; // the title; may change at run time
    Ref<Transform> actor;     // empty: this object
    Ref<Transform> conversant;
    std::shared_ptr<ListenerList> onConversationStart = std::make_shared<ListenerList>();
    std::shared_ptr<ListenerList> onConversationEnd = std::make_shared<ListenerList>();

    // Starts `conversation` with `actor` (or `actorOverride`) and `conversant`; false when the
    // conversation system refuses (one runs already, or the title is unknown).
    bool StartConversation(Transform* actorOverride = nullptr);
    void OnUse() { StartConversation(); }
    void SetConversation(const std::string& title) { conversation = title; }

    // Notices from the conversation system.
    void OnConversationStart();
    void OnConversationEnd();
};

} // namespace vesk
