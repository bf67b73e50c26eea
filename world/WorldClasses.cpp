/*
 * Hands the component classes of the player, the quests, the bag, the doors and the small world
 * objects to the ClassRegistry it is given, one Add per class. It keeps no state of its own: the
 * registry belongs to the caller. The groups follow subject, not inheritance.
 */
#include "world/WorldClasses.h"

#include "platform/engine/Binding.h"
#include "world/ConversationTriggers.h"
#include "world/FlashLightFindObject.h"
#include "world/FollowObject.h"
#include "world/MoveNPC.h"
#include "world/NPCController.h"
#include "world/NormalMove.h"
#include "world/ObjectChekcer.h"
#include "world/PlayerController.h"
#include "world/RandomMoveNPC.h"
#include "world/TestPanels.h"
#include "world/WorldComponents.h"

// Quests and the bag.
#include "world/InventoryController.h"
#include "world/InventoryInfoPanel.h"
#include "world/InventoryItem.h"
#include "world/QuestButtonChecker.h"
#include "world/QuestCheckerController.h"
#include "world/QuestUpdate.h"
#include "world/TimerContorller.h"

// Doors and passages.
#include "world/Bed.h"
#include "world/CoinSafeGame.h"
#include "world/CopperObject.h"
#include "world/Door.h"
#include "world/ElavatorController.h"
#include "world/HintManager.h"
#include "world/QuestMovePlayer.h"
#include "world/QuestMover.h"
#include "world/VentMover.h"

namespace vesk {

// Each class is named as a template argument, so one that is renamed or removed stops the build
// here. Nothing checks for an earlier call: a second call would run every Add again.
void RegisterWorldClasses(ClassRegistry& registry) {
    // Doors and passages and the hint panel.
    registry.Add<QuestMovePlayer>();
    registry.Add<QuestMover>();
    // VentMover derives from ObjectChekcer, which is added further down, so this list does not put
    // base classes first.
    registry.Add<VentMover>();
    registry.Add<Door>();
    registry.Add<ElavatorController>();
    registry.Add<Bed>();
    registry.Add<CopperObject>();
    registry.Add<CoinSafeGame>();
    registry.Add<HintManager>();
    registry.Add<PlayerController>();
    registry.Add<ObjectChekcer>();
    registry.Add<FlashLightFindObject>();
    registry.Add<NPCController>();
    registry.Add<FollowObject>();
    registry.Add<MoveNPC>();
    registry.Add<RandomMoveNPC>();
    registry.Add<NormalMove>();
    // Quests and the bag.
    registry.Add<QuestButtonChecker>();
    registry.Add<QuestCheckerController>();
    registry.Add<QuestUpdate>();
    registry.Add<TimerContorller>();
    registry.Add<InventoryController>();
    registry.Add<InventoryItem>();
    registry.Add<InventoryInfoPanel>();
    // Small world components and the conversation triggers.
    registry.Add<characterController>();
    registry.Add<Volume2D>();
    registry.Add<ChangeLight>();
    // The string in this class's VESK_DEFINE_COMPONENT has the same spelling, and content goes by
    // names, so changing that string would also mean changing the content that uses it.
    registry.Add<OutlineColider>();
    registry.Add<MeshLayer>();
    registry.Add<SortingOrderByY>();
    registry.Add<Rotate>();
    registry.Add<GyroscopeController>();
    registry.Add<DungeonPlayerController>();
    registry.Add<LightHint>();
    registry.Add<MoveHelper>();
    registry.Add<AutoDIsable>();
    registry.Add<RailWorker>();
    registry.Add<DonotDestory>();
    registry.Add<AutoConversation>();
    registry.Add<SomeConversationTrigger>();
    registry.Add<TirggerStartConversation>();
    registry.Add<BackConversation>();
}

} // namespace vesk
