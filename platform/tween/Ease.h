#pragma once

#include "platform/engine/Binding.h"

namespace vesk {

// Shapes of a tween's progress over one loop.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// What happens at the end of each loop: start over, run back, or go on from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Parameters some eases take. Back reads `overshoot`; Elastic reads `amplitude` (at least 1) and
// `period` (0 means 0.3); Flash reads `flashes` (how many times the value reaches the end; 1 is a
// plain curve).
struct EaseParams {
    float overshoot = 1.70158f;
    float amplitude = 1;
    float period = 0;
    int flashes = 1;
};

// Progress in [0, 1] mapped through the ease. 0 and 1 map to exactly 0 and 1; Back and Elastic
// leave [0, 1] in between.
float EaseValue(Ease ease, float t, const EaseParams& params = {});

} // namespace vesk

VESK_ENUM_NAMES(vesk::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
                "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint",
                "OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc",
                "InElastic", "OutElastic", "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce",
                "OutBounce", "InOutBounce", "Flash", "InFlash", "OutFlash", "InOutFlash");
VESK_ENUM_NAMES(vesk::LoopType, "Restart", "Yoyo", "Incremental");
