#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "world/QuestKeySetters.h"

#include <string>

namespace vesk {

class Text;

// The quest detail window: title, description, the things a quest asks for with a strike-through
// over each one done, and the extra panels of the juice recipe, the password note and the escape
// plan. The quest list's buttons open it with their key; it only reads game state, apart from
// ending the quest tutorial the first time it opens.
class QuestCheckerController : public Component, public QuestKeySetters<QuestCheckerController> {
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

    static void Bind(ClassBuilder& b);

    Ref<Text> TItleText;
    // Rows with the children "Text", "Image" and "Line" (the strike-through).
    Ref<GameObject> Item1;
    Ref<GameObject> Item2;
    Ref<GameObject> Item3;
    Ref<GameObject> Item4;
    Ref<Text> InfoText;
    Ref<GameObject> JuiceRecipe;
    Ref<GameObject> SteelDoorPassword;
    Ref<GameObject> EscapeQuest;
    // The escape plan's sub-step lines, each with a child "Line".
    Ref<GameObject> Escape1;
    Ref<GameObject> Escape2;
    Ref<GameObject> Escape3;

    void OnEnable() override;

    // Shows the quest of a key; a key not in the quest table changes nothing.
    void SetItem(std::string type);
    void ItemDisable();
    // Shows rows 1 to `index` (1 to 4) and strikes the done ones. The names are
    // languageController::ObjectName, which cannot be named here: that header includes this one.
    template <typename ObjectName>
    void ItemEnable(int index, ObjectName objectName_1, ObjectName objectName_2, ObjectName objectName_3,
                    ObjectName objectName_4, CheckerType checkerType);

private:
    void SetTexts(CheckerType checkerType);
    void ShowEscape();
    void ShowPasswordInfo();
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
