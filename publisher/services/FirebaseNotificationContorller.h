#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace vesk {

class ClassBuilder;

// The game's analytics glue in the main scene: story events go through LogEvent to the tracker
// fan-out. The most recently woken one is the instance.
class FirebaseNotificationContorller : public Component {
    VESK_COMPONENT(FirebaseNotificationContorller, Component)

public:
    static void Bind(ClassBuilder& b);

    // Null when the scene has none (or it has been destroyed): callers test it.
    static FirebaseNotificationContorller* Instance(World& world);

    void Awake() override;
    void OnDestroy() override;

    void LogEvent(const std::string& eventName);
};

} // namespace vesk
