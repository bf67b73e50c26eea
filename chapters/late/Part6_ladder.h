#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class Part6_2Hardware;

// The chapter-6 emergency ladder, climbed on both routes; on route B the climb also brings the
// headmaster on.
class Part6_ladder : public ObjectChekcer {
    VESK_COMPONENT(Part6_ladder, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<Part6_2Hardware> hardware;
    Ref<GameObject> uiElement;
    bool isPart6_2 = false;

    void Start() override;
    void Click();

private:
    void OnEnter();
    void OnExit();
};

} // namespace vesk
