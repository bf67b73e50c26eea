/*
 * Records a reached ending and opens the journey map on it. MarkSeen belongs before OpenPanel,
 * because the map's reset saves the data record and the mark has to be in it by then.
 */
#include "chapters/late/endings/EndingTail.h"

#include "chapters/late/endings/EndingScrollManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/UIManager.h"

namespace vesk::ending {

void MarkSeen(GameManager& gm, GameManager::EndingType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(GameManager::EndingType::non)) {
        return;
    }
    gm.endingType = type;
    auto at = static_cast<size_t>(index);
    if (gm.data.EndingList.size() <= at) {
        gm.data.EndingList.resize(at + 1, 0);
    }
    gm.data.EndingList[at] = 1;
}

void OpenPanel(World& world, GameManager::EndingType type) {
    UIManager* ui = UIManager::Instance();
    GameObject* panel = ui ? ui->EndingPanel.Get() : nullptr;
    if (!panel) {
        world.log().Error("Ending without an ending panel");
        return;
    }
    // Activating first lets the map's OnEnable read the room the run ended in, before CheckData
    // resets it to port.
    panel->SetActive(true);
    GameObject* scroll = panel->FindChild("EndingScroll");
    auto* map = scroll ? scroll->GetComponent<EndingScrollManager>() : nullptr;
    if (!map) {
        world.log().Error("The ending panel has no journey map");
        return;
    }
    map->CheckData(static_cast<int>(type));
}

} // namespace vesk::ending
