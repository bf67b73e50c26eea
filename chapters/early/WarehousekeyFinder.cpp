/*
 * Runs a tap-to-open puzzle whose reward is the warehouse key. Update decides each frame from the
 * saved quest data whether the area can be entered, the enter event raises the prompt, and Click
 * shows the locked box and the puzzle. The puzzle reports back through OnFindEventHandler, whose
 * handler stores the key, opens the box and puts the puzzle away. bStart blocks the prompt while
 * the puzzle is open.
 */
#include "chapters/early/WarehousekeyFinder.h"

#include "core/TestCodeManager.h"

#include "chapters/early/StoryCharacter.h"
#include "minigames/ButtonGameManger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(WarehousekeyFinder, "WarehousekeyFinder")

void WarehousekeyFinder::Bind(ClassBuilder& b) {
    b.Field("FamerGame", &WarehousekeyFinder::FamerGame);
    b.Field("ButtonGameManger", &WarehousekeyFinder::ButtonGameManger);
    b.Field("uiElement", &WarehousekeyFinder::uiElement);
    b.Field("BoxCollider2", &WarehousekeyFinder::BoxCollider2);
    b.Field("bStart", &WarehousekeyFinder::bStart);
    b.Method("Click", &WarehousekeyFinder::Click);
    b.Method("ButtonGameManger_OnFindEventHandler", &WarehousekeyFinder::ButtonGameManger_OnFindEventHandler);
}

void WarehousekeyFinder::Awake() {
    isBottomSetting = true;
    BoxCollider2 = gameObject().GetComponent<BoxCollider2D>();
}

void WarehousekeyFinder::Start() {
    OnEnterObjectEventHandler.Add(this, &WarehousekeyFinder::WarehousekeyFinder_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &WarehousekeyFinder::WarehousekeyFinder_OnExitObjectEventHandelr);
    // Subscribed for good: the key is found whenever the toggle-button puzzle is solved.
    if (GameObject* manager = ButtonGameManger.Get()) {
        // The vesk:: qualifier is needed because the field ButtonGameManger hides the class of the
        // same name here.
        if (auto* buttons = manager->GetComponent<vesk::ButtonGameManger>()) {
            buttons->OnFindEventHandler.Add(this, &WarehousekeyFinder::ButtonGameManger_OnFindEventHandler);
        }
    }
}

void WarehousekeyFinder::WarehousekeyFinder_OnEnterObjectEventHandler() {
    BoxCollider2D* area = BoxCollider2.Get();
    // A prompt refused here is not retried when the puzzle or talk ends; it takes another enter
    // event.
    if (bStart || !area || !area->Enabled() || world().Context<DialogueSystem>().IsConversationActive()) {
        return;
    }
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), kPromptY, 0);
    prompt::Listen(uiElement.Get(), this, &WarehousekeyFinder::Click);
}

void WarehousekeyFinder::WarehousekeyFinder_OnExitObjectEventHandelr() {
    HidePrompt();
}

void WarehousekeyFinder::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void WarehousekeyFinder::SetKeyBox(bool open) {
    UIManager* ui = story::Ui();
    GameObject* box = ui ? ui->FamerObject.Get() : nullptr;
    if (!box) {
        return;
    }
    story::Show(box->FindChild("Open/Image"), open);
    story::Show(box->FindChild("Open"), open);
    story::Show(box->FindChild("Lock"), !open);
}

void WarehousekeyFinder::Click() {
    if (!AdGate()) {
        return;
    }
    // bStart and FamerGame must change in the same call: Update clears bStart on any frame that
    // finds the puzzle inactive.
    bStart = true;
    HidePrompt();
    UIManager* ui = story::Ui();
    story::Show(ui ? ui->FamerObject.Get() : nullptr, true);
    SetKeyBox(false);
    story::Show(FamerGame.Get(), true);
    if (PlayerController* player = story::Player()) {
        player->SetWorkingMotion(true);
    }
}

void WarehousekeyFinder::ButtonGameManger_OnFindEventHandler() {
    if (GameManager* gm = story::GM()) {
        // Set rather than incremented, so a repeated solved event still leaves one key. It comes
        // before CheckDialogueData so that the refresh can see the new count.
        gm->veskData.WarehouseKeyCount = 1;
    }
    // The talk that asks for the key reads the conversation variable, which would otherwise lag
    // until the next checkpoint or harvest.
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->CheckDialogueData();
    }
    SetKeyBox(true);
    story::Show(FamerGame.Get(), false);
    story::Show(ButtonGameManger.Get(), false);
    if (PlayerController* player = story::Player()) {
        player->SetWorkingMotion(false);
    }
}

void WarehousekeyFinder::Update() {
    GameObject* game = FamerGame.Get();
    // Reset by watching the puzzle itself, so closing it unsolved also lets the prompt come back.
    if (!game || !game->ActiveSelf()) {
        bStart = false;
    }
    GameManager* gm = story::GM();
    // With the quest active and a count of 0 the collider is on; solving makes the count 1 and the
    // next Update turns it off. Without a GameManager it is off.
    const bool wanted = gm && gm->veskData.AccesscardQuest == "active" && gm->veskData.WarehouseKeyCount == 0;
    story::SetCollider(BoxCollider2.Get(), wanted);
    if (GameObject* shown = uiElement.Get();
        shown && shown->ActiveSelf() && world().Context<DialogueSystem>().IsConversationActive()) {
        // Only hidden: unlike with HidePrompt, the Click listener stays attached.
        shown->SetActive(false);
    }
}

} // namespace vesk
