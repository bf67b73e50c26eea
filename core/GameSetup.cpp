/*
 * Brings a World to the state the game boots on, in two stages. SetUpGameWorld installs the
 * platform, registers the component classes and sets the data roots; LoadGameContent then reads
 * the scenes and the dialogue. The order matters because content names classes that must already
 * be registered. Loading problems are collected in a list and returned, so the caller decides how
 * to react.
 */
#include "core/GameSetup.h"

#include "antiaddiction/AntiAddictionKit.h"
#include "chapters/ChapterClasses.h"
#include "core/CoreClasses.h"
#include "minigames/MinigameClasses.h"
#include "platform/Platform.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"
#include "platform/scene/ContentLoader.h"
#include "platform/services/PlatformServices.h"
#include "presentation/GameResources.h"
#include "presentation/HudClasses.h"
#include "presentation/PresentationClasses.h"
#include "presentation/UiManagerClasses.h"
#include "publisher/framework/FrameworkClasses.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/services/PublisherServiceClasses.h"
#include "world/WorldClasses.h"

namespace vesk {

void RegisterGameClasses(ClassRegistry& registry) {
    RegisterCoreClasses(registry);
    RegisterPresentationClasses(registry);
    RegisterUiManagerClasses(registry);
    RegisterHudClasses(registry);
    RegisterWorldClasses(registry);
    RegisterMinigameClasses(registry);
    RegisterChapterClasses(registry);
    RegisterFrameworkClasses(registry);
    RegisterPublisherServiceClasses(registry);
    RegisterKitClasses(registry);
}

void SetUpGameWorld(World& world, const std::filesystem::path& dataDir,
                    const std::optional<std::filesystem::path>& userDataDir) {
    // Set ahead of InstallPlatform, so the storage choice is in place when the platform is
    // installed.
    world.Context<StorageOptions>().dataDirectory = userDataDir;
    InstallPlatform(world);
    RegisterGameClasses(world.classes());
    world.Context<GameResources>().SetDataRoot(dataDir);
    world.Context<GameResources>().LoadSoundList();
    FrameworkContext::Of(world).SetDataRoot(dataDir);
}

ContentErrors LoadConversationDatabase(World& world, const std::filesystem::path& dataDir) {
    ContentErrors errors;
    const std::filesystem::path folder = dataDir / "dialogue";
    // A missing folder counts as having no dialogue, not as an error, so the list comes back
    // empty.
    if (!ContentFolderExists(folder)) {
        return errors;
    }
    auto result = world.Context<DialogueSystem>().LoadDatabaseFolder(folder);
    for (const auto& e : result.errors) {
        errors.push_back({"dialogue", "", "", "", e});
    }
    // Covers a failure that came without a message, so a caller looking at the list alone still
    // notices it. A failure with two messages adds nothing here.
    if (!result.ok && errors.empty()) {
        errors.push_back({"dialogue", "", "", "", "the conversation database did not load"});
    }
    return errors;
}

// Dialogue is loaded even when the content had errors, so one run reports both; content errors
// come first.
ContentErrors LoadGameContent(World& world, const std::filesystem::path& dataDir) {
    ContentErrors errors = LoadContent(world, dataDir);
    ContentErrors dialogue = LoadConversationDatabase(world, dataDir);
    errors.insert(errors.end(), dialogue.begin(), dialogue.end());
    return errors;
}

} // namespace vesk
