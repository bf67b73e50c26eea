// The conversation database loader and, for databases that load, a short run of every
// conversation: the input is one database file.
#include "platform/dialogue/DialogueClasses.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/World.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Each input gets its own world, dialogue system and view. A refused database is an ordinary
// outcome; one that loads has its conversations started in turn and driven through the view.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vesk::World world;
    world.log().SetCapture(false);
    vesk::RegisterDialogueClasses(world.classes());
    auto& system = world.Context<vesk::DialogueSystem>();
    auto view = std::make_shared<vesk::TestConversationView>(system);
    system.SetView(view);
    std::string text(reinterpret_cast<const char*>(data), size);
    auto result = system.LoadDatabase({{"fuzz.json", text}}, {.checkMethods = false});
    if (!result.ok) {
        return 0;
    }
    for (const auto& conv : system.Database()->Conversations()) {
        system.StartConversation(conv.title);
        // The cap of 50 steps ends a conversation that loops without finishing.
        for (int step = 0; step < 50 && system.IsConversationActive(); ++step) {
            // Stops at the first call that returns true; Unpause runs only when all three return
            // false.
            if (!view->Continue() && !view->Choose(size_t{0}) && !system.StepBack()) {
                system.Unpause();
            }
        }
        // Reaching the cap can leave the conversation active.
        system.StopConversation();
        system.ResetDatabase();
    }
    return 0;
}
