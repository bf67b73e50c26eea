#pragma once

#include "chapters/early/ClueObject.h"

namespace vesk {

// Sky-town clue: the cabinet. It is shut for good once the main access card is in hand.
class Cabinet_Manager : public ClueObject {
    VESK_COMPONENT(Cabinet_Manager, ClueObject)
public:
    static void Bind(ClassBuilder& b);

    void Update() override;

protected:
    std::string_view Title() const override { return "cabinet"; }
    bool Offered() const override;
};

} // namespace vesk
