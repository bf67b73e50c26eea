#pragma once

namespace vesk {

// The phases of a touch as UI and colliders receive it.
enum class PointerPhase { Down, Drag, Up };

} // namespace vesk
