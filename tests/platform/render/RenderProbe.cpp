/*
 * Lets animation events reach test code by method name and logs the calls with their frame, so
 * tests can compare exact timing.
 */
#include "RenderProbe.h"

#include "platform/render/Animator.h"

namespace vesk::testing {

VESK_DEFINE_COMPONENT(RenderProbe, "RenderProbe")

void RenderProbe::Bind(ClassBuilder& b) {
    b.Method("Begin", &RenderProbe::Begin);
    b.Method("Step", &RenderProbe::Step);
    b.Method("Mark", &RenderProbe::Mark);
    b.Method("Count", &RenderProbe::Count);
    b.Method("Switch", &RenderProbe::Switch);
    b.Method("Hide", &RenderProbe::Hide);
}

void RenderProbe::Switch(const std::string& state) {
    // Logged before the switch, so this line precedes calls made by the new state.
    Record("Switch:" + state);
    GetComponent<Animator>()->Play(state);
}

void RenderProbe::Record(const std::string& what) {
    world().Context<CallLog>().lines.push_back(name() + "." + what + "@" +
                                               std::to_string(world().time().frameCount));
}

} // namespace vesk::testing
