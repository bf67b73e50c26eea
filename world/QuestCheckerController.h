#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"

namespace vesk {

// The quest detail window. For now only the quest kinds, which the texts and banners key on.
class QuestCheckerController : public Component {
    VESK_COMPONENT(QuestCheckerController, Component)
public:
    enum class CheckerType {
        part0,
        OldMan,
        LampTownManager,
        PopOwner,
        PopOwnerMain,
        OldManchess,
        Copper,
        non,
        steeldoorpassword,
        Coin,
        steeldoorpassword_Info,
        fruit,
        fulltime,
        accesscard,
        seaweed,
        fire,
        part3_MainAccessCard,
        deliveryMan,
        factoryManager,
        factoryDoctor,
        engineerComputer,
        AnchorConversation,
        factoryManager_Escape,
        EmergencyQuest,
        EscapeSub1,
        EscapeSub2,
        EscapeSub3,
        OldFamer,
        FactoryEscape,
        Factory_GetPill,
        Factory_SelectMember,
        Factory_Drug,
        PartyroomQuest,
        DeadManMove,
        ccvtQuest,
        DroneCheck,
        moveDoor,
        Sleeping,
        MoveGuard,
        CCTV_5_2
    };
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::QuestCheckerController::CheckerType, "part0", "OldMan", "LampTownManager", "PopOwner",
                "PopOwnerMain", "OldManchess", "Copper", "non", "steeldoorpassword", "Coin",
                "steeldoorpassword_Info", "fruit", "fulltime", "accesscard", "seaweed", "fire",
                "part3_MainAccessCard", "deliveryMan", "factoryManager", "factoryDoctor", "engineerComputer",
                "AnchorConversation", "factoryManager_Escape", "EmergencyQuest", "EscapeSub1", "EscapeSub2",
                "EscapeSub3", "OldFamer", "FactoryEscape", "Factory_GetPill", "Factory_SelectMember",
                "Factory_Drug", "PartyroomQuest", "DeadManMove", "ccvtQuest", "DroneCheck", "moveDoor",
                "Sleeping", "MoveGuard", "CCTV_5_2");
