#pragma once

#include "platform/engine/Binding.h"

namespace vesk {

// Which kind of advertisement an ad analytics event is about.
enum class ADAnalyticsType { BANNER = 0, INST = 1, VIDEO = 2 };

} // namespace vesk

VESK_ENUM_NAMES(vesk::ADAnalyticsType, "BANNER", "INST", "VIDEO");
