/*
 * Turns a named call without arguments into a quest key for either view. The class is a base that
 * takes its own derived class as template argument: a setter hands its key to Show, which casts to
 * that class and calls its SetItem, where the key is looked up in the quest table. BindSetters
 * registers the setters by name, and each owner calls it from its Bind. A new quest key needs a
 * setter, a row in the binding table and an entry in the quest table.
 */
#pragma once

#include "platform/engine/ClassBuilder.h"

#include <string>

namespace vesk {

// The one setter per quest key that the quest list entry and the quest detail window both offer.
// Each shows its key through the owner's SetItem, so the two views keep a single path per key.
template <typename Owner>
class QuestKeySetters {
public:
    void setpart0() { Show("part0"); }
    void setOldMan() { Show("oldman"); }
    void setLampTownManager() { Show("lamptownmanager"); }
    void setPopOwner() { Show("popowner"); }
    // Setter names and keys need not match, and the key is what counts: it has to equal an entry
    // of the quest table letter for letter, capitals included, or SetItem returns without a
    // change.
    void setPopOwnerMain() { Show("speacialseaweed"); }
    void setOldmanChess() { Show("chess"); }
    void setCopperWIre() { Show("copperwire"); }
    void setSteelDoorPassword() { Show("steeldoorpassword"); }
    void setCoinQuest() { Show("coinquest"); }
    void setsteeldoorpassword_info() { Show("steeldoorpassword_info"); }
    void setfruit() { Show("fruit"); }
    void setfulltimeFamer() { Show("fulltimeFamer"); }
    void setaccesscard() { Show("accesscard"); }
    void setSeaweed() { Show("seaweed"); }
    void setFire() { Show("fire"); }
    void setpart3_MainAccessCard() { Show("part3_MainAccessCard"); }
    void setDeliveryMan() { Show("deliveryman"); }
    void setfactorymanager() { Show("factorymanager"); }
    void setFactoryDoctor() { Show("FactoryDoctor"); }
    void setComputerQuest() { Show("ComputerQuest"); }
    void setEscape() { Show("Escape"); }
    void setOldFamer() { Show("OldFamer"); }
    void setFactoryEscape() { Show("Factory_Escape"); }
    // The same identifiers exist as CheckerType values; that enum is scoped, so they do not clash
    // with these methods inside the detail window's class.
    void Factory_GetPill() { Show("Factory_GetPill"); }
    void Factory_SelectMember() { Show("Factory_SelectMember"); }
    void Factory_Drug() { Show("Factory_Drug"); }
    void SetPartyroomQuest() { Show("PartyroomQuest"); }
    void setDeadManMove() { Show("DeadManMove"); }
    void setccvtQuest() { Show("ccvtQuest"); }
    void setccvtQuest5_2() { Show("ccvtQuest5_2"); }
    void setDroneCheck() { Show("DroneCheck"); }
    void setMoveDoor() { Show("MoveDoor"); }
    void setSleeping() { Show("Sleeping"); }
    void setMoveGuard() { Show("MoveGuard"); }

    // Makes every setter callable by name on the owner's class.
    static void BindSetters(ClassBuilder& b) {
        using S = QuestKeySetters;
        struct Setter {
            const char* name;
            void (S::*method)();
        };
        // A setter left out here still works from C++ but is not registered by name. The table is
        // static, so it outlives the call.
        static constexpr Setter kSetters[] = {
            {"setpart0", &S::setpart0},
            {"setOldMan", &S::setOldMan},
            {"setLampTownManager", &S::setLampTownManager},
            {"setPopOwner", &S::setPopOwner},
            {"setPopOwnerMain", &S::setPopOwnerMain},
            {"setOldmanChess", &S::setOldmanChess},
            {"setCopperWIre", &S::setCopperWIre},
            {"setSteelDoorPassword", &S::setSteelDoorPassword},
            {"setCoinQuest", &S::setCoinQuest},
            {"setsteeldoorpassword_info", &S::setsteeldoorpassword_info},
            {"setfruit", &S::setfruit},
            {"setfulltimeFamer", &S::setfulltimeFamer},
            {"setaccesscard", &S::setaccesscard},
            {"setSeaweed", &S::setSeaweed},
            {"setFire", &S::setFire},
            {"setpart3_MainAccessCard", &S::setpart3_MainAccessCard},
            {"setDeliveryMan", &S::setDeliveryMan},
            {"setfactorymanager", &S::setfactorymanager},
            {"setFactoryDoctor", &S::setFactoryDoctor},
            {"setComputerQuest", &S::setComputerQuest},
            {"setEscape", &S::setEscape},
            {"setOldFamer", &S::setOldFamer},
            {"setFactoryEscape", &S::setFactoryEscape},
            {"Factory_GetPill", &S::Factory_GetPill},
            {"Factory_SelectMember", &S::Factory_SelectMember},
            {"Factory_Drug", &S::Factory_Drug},
            {"SetPartyroomQuest", &S::SetPartyroomQuest},
            {"setDeadManMove", &S::setDeadManMove},
            {"setccvtQuest", &S::setccvtQuest},
            {"setccvtQuest5_2", &S::setccvtQuest5_2},
            {"setDroneCheck", &S::setDroneCheck},
            {"setMoveDoor", &S::setMoveDoor},
            {"setSleeping", &S::setSleeping},
            {"setMoveGuard", &S::setMoveGuard},
        };
        for (const Setter& s : kSetters) {
            // A pointer to a base method converts to a pointer to a derived one, so Method sees
            // the owner's class and not this base. Owner must be complete here, which holds
            // because the body is instantiated only where Bind calls it.
            b.Method(s.name, static_cast<void (Owner::*)()>(s.method));
        }
    }

private:
    // The cast is unchecked and relies on Owner deriving from QuestKeySetters<Owner>; the literal
    // becomes a temporary std::string for the call.
    void Show(const char* key) { static_cast<Owner&>(*this).SetItem(key); }
};

} // namespace vesk
