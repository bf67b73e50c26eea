/*
 * Registers the book clue with no bindings of its own.
 */
#include "chapters/early/book_Manager.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(book_Manager, "book_Manager")

void book_Manager::Bind(ClassBuilder& /*b*/) {}

} // namespace vesk
