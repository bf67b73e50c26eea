#pragma once

#include "chapters/early/ClueObject.h"

namespace vesk {

// Sky-town clue: The calendar with its marked days.
class Calendar_Manager : public ClueObject {
    VESK_COMPONENT(Calendar_Manager, ClueObject)
public:
    static void Bind(ClassBuilder& b);

protected:
    std::string_view Title() const override { return "calendar"; }
};

} // namespace vesk
