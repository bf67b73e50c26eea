// Animator controller files: read with the content loader's limits, every controller registered or
// refused with its problems, never a crash.
#include "platform/engine/World.h"
#include "platform/render/AnimatorController.h"
#include "platform/scene/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vesk::SceneSource source{"fuzz.json", std::string(reinterpret_cast<const char*>(data), size)};
    vesk::ContentErrors errors;
    nlohmann::json j;
    if (!vesk::ParseContentJson(source, j, errors)) {
        if (errors.empty()) {
            __builtin_trap(); // a refusal always says why
        }
        return 0;
    }
    vesk::AnimatorControllers controllers;
    (void)controllers.LoadControllers(j, source.file);
    return 0;
}
