// Prefab files: parsed with the content loader's limits and built, in validate mode, against the
// game's own classes: errors collected, never a crash.
#include "core/GameSetup.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vesk::World world;
    world.log().SetCapture(false);
    vesk::RegisterGameClasses(world.classes());
    vesk::SceneSource source{"fuzz.json", std::string(reinterpret_cast<const char*>(data), size)};
    vesk::ContentErrors errors;
    auto prefab = vesk::ParsePrefab("Fuzz", source, errors);
    if (!prefab) {
        if (errors.empty()) {
            __builtin_trap(); // a refusal always says why
        }
        return 0;
    }
    (void)vesk::BuildPrefab(world, *prefab, nullptr, vesk::BuildMode::Validate);
    return 0;
}
