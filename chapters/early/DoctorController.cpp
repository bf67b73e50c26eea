#include "chapters/early/DoctorController.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DoctorController, "DoctorController")

} // namespace vesk
