#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Image;
class Text;

// Developer test panel: reads the gyroscope out and turns a target by it.
class GyroscopeController : public Component {
    VESK_COMPONENT(GyroscopeController, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<Transform> target;
    Ref<Text> InfoText;
    Ref<Text> ResultText;
    Ref<Image> WarningImage;
    Ref<Text> WarningText;

    void Start() override;
    void Update() override;
};

// Developer mover: W, A, S and D move the object 4 units a second.
class DungeonPlayerController : public Component {
    VESK_COMPONENT(DungeonPlayerController, Component)
public:
    static void Bind(ClassBuilder& b);
    void Update() override;
};

// Markers the scenes carry; they do nothing.
class LightHint : public Component {
    VESK_COMPONENT(LightHint, Component)
public:
    static void Bind(ClassBuilder& b);
};

class MoveHelper : public Component {
    VESK_COMPONENT(MoveHelper, Component)
public:
    static void Bind(ClassBuilder& b);
};

class AutoDIsable : public Component {
    VESK_COMPONENT(AutoDIsable, Component)
public:
    static void Bind(ClassBuilder& b);
};

class RailWorker : public Component {
    VESK_COMPONENT(RailWorker, Component)
public:
    static void Bind(ClassBuilder& b);
    float Speed = 1;   // not read
    bool bLeft = true; // not read
};

// Keeps its object alive across scene loads.
class DonotDestory : public Component {
    VESK_COMPONENT(DonotDestory, Component)
public:
    static void Bind(ClassBuilder& b);
    void Start() override;
};

} // namespace vesk
