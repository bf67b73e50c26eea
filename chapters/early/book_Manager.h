#pragma once

#include "chapters/early/ClueObject.h"

namespace vesk {

// Sky-town clue: A book left open on the table.
class book_Manager : public ClueObject {
    VESK_COMPONENT(book_Manager, ClueObject)
public:
    static void Bind(ClassBuilder& b);

protected:
    std::string_view Title() const override { return "Book"; }
};

} // namespace vesk
