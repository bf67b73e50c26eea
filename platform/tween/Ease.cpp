/*
 * Turns linear progress t into eased progress. EaseValue is the entry point: it settles both ends
 * itself, then picks a formula by ease, computing the simple curves in place and handing bounce,
 * elastic, flash and the in-out powers to the helpers above it. The functions keep no state, so a
 * result depends on the arguments alone. The helpers count on t being strictly between 0 and 1,
 * which the early returns in EaseValue ensure.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    // Four parabolas that meet at 1, one for each bounce. 7.5625 is 2.75 squared, so the first
    // reaches 1 at t = 1 / 2.75; the added constants lift the later, shallower arcs so that their
    // edges also touch 1.
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InOutPower(float t, int power) {
    if (t < 0.5f) {
        return 0.5f * std::pow(2 * t, static_cast<float>(power));
    }
    // The first half turned about the point (0.5, 0.5). With power 2, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875.
    return 1 - 0.5f * std::pow(2 * (1 - t), static_cast<float>(power));
}

float Elastic(Ease ease, float t, const EaseParams& p) {
    const bool inOut = ease == Ease::InOutElastic;
    float period = p.period > 0 ? p.period : (inOut ? 0.45f : 0.3f);
    // Below 1, asin would get an argument above 1 and return NaN.
    float amplitude = std::max(1.f, p.amplitude);
    // Phase shift that makes the wave hit the end value exactly: at u = 0 in the lambda, amplitude
    // * sin(asin(1 / amplitude)) is 1.
    float s = period / (2 * kPi) * std::asin(1 / amplitude);
    auto in = [&](float u) {
        u -= 1;
        return -(amplitude * std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / period));
    };
    if (ease == Ease::InElastic) {
        return in(t);
    }
    if (ease == Ease::OutElastic) {
        return amplitude * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
    }
    if (t < 0.5f) {
        return 0.5f * in(2 * t);
    }
    return 1 - 0.5f * in(2 * (1 - t));
}

// The value runs to the end and back `flashes` times, ending at the end; the In/Out variants shape
// each run like the quadratic eases.
float FlashShape(Ease ease, float t, int flashes) {
    int n = std::max(1, flashes);
    // An odd number of runs, so that the last one rises to 1. With 2 flashes there are 3 runs, and
    // t = 0.5 gives u = 1.5: halfway through the falling run, tri = 0.5.
    int segments = 2 * n - 1;
    float u = t * static_cast<float>(segments);
    // Rounding can bring u up to `segments` when t is just under 1; the clamp keeps that in the
    // last run.
    int seg = std::min(static_cast<int>(u), segments - 1);
    float f = u - static_cast<float>(seg);
    float tri = seg % 2 == 0 ? f : 1 - f;
    switch (ease) {
    case Ease::InFlash:
        return tri * tri;
    case Ease::OutFlash:
        return 1 - (1 - tri) * (1 - tri);
    case Ease::InOutFlash:
        return InOutPower(tri, 2);
    default:
        return tri;
    }
}

} // namespace

float EaseValue(Ease ease, float t, const EaseParams& p) {
    // Exact ends matter because some formulas miss them: InExpo at 0 would give 2^-10, about
    // 0.001. The checks also keep the square roots of the Circ eases from negative arguments.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    const float s = p.overshoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1;
        return 1 - u * u * u * u;
    }
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1;
        return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo:
        return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.f, 10 * (2 * t - 1))
                        : 1 - 0.5f * std::pow(2.f, -10 * (2 * t - 1));
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
        float u = t - 1;
        return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                        : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, t, p);
    case Ease::InBack:
        // Dips below 0 early on: with the default overshoot, t = 0.5 gives about -0.088.
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        float k = s * 1.525f;
        if (t < 0.5f) {
            float u = 2 * t;
            return 0.5f * u * u * ((k + 1) * u - k);
        }
        float u = 2 * t - 2;
        return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    case Ease::InBounce:
        // The In bounce is the Out bounce with both time and value reversed; InOutBounce joins the
        // two at half size.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return FlashShape(ease, t, p.flashes);
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

} // namespace vesk
