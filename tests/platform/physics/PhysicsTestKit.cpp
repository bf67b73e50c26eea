/*
 * Holds the one definition of each logging component that the header declares.
 */
#include "PhysicsTestKit.h"

namespace vesk::testing::phys {

VESK_DEFINE_COMPONENT(ContactLog, "ContactLog")
VESK_DEFINE_COMPONENT(PointerLog, "PointerLog")

} // namespace vesk::testing::phys
