/*
 * Turns the player's contact with the trigger into enter and exit events and manages the prompt
 * that a handler registers through SetObject. SetObject stores the prompt in UiElemnet, and Update
 * then decides its visibility every frame until DisableObject clears it. The dialogue variable
 * oldManIndex selects how SetObject behaves: at zero only two rooms get a prompt.
 */
#include "world/ObjectChekcer.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/UiTargetManager.h"
#include "publisher/services/AdManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ObjectChekcer, "ObjectChekcer")

namespace {

using Status = GameManager::GameStatus;

// The one prompt that keeps its visibility through scripted events.
constexpr const char* kEventProofObject = "End_hallway_2";

std::string Label(languageController::ObjectType type) {
    languageController* lc = languageController::Instance();
    return lc ? lc->GetText(type) : std::string();
}

Text* LabelText(GameObject& ui) {
    GameObject* child = ui.FindChild("Text");
    return child ? child->GetComponent<Text>() : nullptr;
}

// With no UIManager nothing can cover the prompt, so this counts as clear.
bool BottomClear() {
    UIManager* ui = UIManager::Instance();
    return !ui || ui->CheckBottomUI();
}

} // namespace

void ObjectChekcer::Bind(ClassBuilder& b) {
    b.Field("isBottomSetting", &ObjectChekcer::isBottomSetting);
    b.Field("strname", &ObjectChekcer::strname);
    b.Field("myType", &ObjectChekcer::myType);
}

// ShowPopAds is called only when a manager exists and isShowPop is set; in every other case the
// result is true.
bool ObjectChekcer::AdGate() {
    AdManager* ads = AdManager::Instance();
    return !(ads && ads->isShowPop && ads->ShowPopAds());
}

void ObjectChekcer::SetObject(languageController::ObjectType title, GameObject* ui, GameObject* pObject,
                              int yMargin, int xMargin) {
    if (!ui) {
        return;
    }
    int oldManIndex = world().Context<DialogueSystem>().GetVariableInt("oldManIndex");
    int appliedX = 0;
    Text* label = LabelText(*ui);
    // From here on the type and label are remembered, so Update can rewrite the text. The
    // horizontal margin stays 0 in this branch, whatever xMargin was passed.
    if (oldManIndex != 0) {
        UiElemnet = ui;
        myType = title;
        ui->SetActive(true);
        if (label) {
            label->SetText(Label(title));
        }
        MyText = label;
    } else {
        // Before the story's first prompts only the opening rooms show any.
        GameManager* gm = GameManager::Instance();
        // A missing manager counts as port, which is not one of the two rooms, so no prompt
        // appears.
        GameManager::RoomPosition room = gm ? gm->roomPosition : GameManager::RoomPosition::port;
        if (room != GameManager::RoomPosition::underWater && room != GameManager::RoomPosition::ship) {
            return;
        }
        UiElemnet = ui;
        ui->SetActive(true);
        if (label) {
            label->SetText(Label(title));
        }
        // Only the early prompts use the caller's horizontal margin: an xMargin of 40 is applied
        // as 40 here and as 0 in the branch above.
        appliedX = xMargin;
    }
    if (auto* target = ui->GetComponent<UiTargetManager>()) {
        target->WorldObject = pObject;
        target->y_Margin = static_cast<float>(yMargin);
        target->x_Margin = static_cast<float>(appliedX);
    }
}

// Hides both the remembered prompt and the one passed in, which may differ. Without the Reset,
// Update would show the remembered one again on the next frame.
void ObjectChekcer::DisableObject(GameObject* ui) {
    if (GameObject* shown = UiElemnet.Get()) {
        shown->SetActive(false);
    }
    UiElemnet.Reset();
    if (ui) {
        ui->SetActive(false);
    }
}

void ObjectChekcer::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("player")) {
        bStay = true;
        OnEnterObjectEventHandler.Raise();
    }
}

// Repeats the enter event for as long as the player stays, so handlers must tolerate being raised
// again with nothing changed.
void ObjectChekcer::OnTriggerStay2D(Collider2D& other) {
    OnTriggerEnter2D(other);
}

void ObjectChekcer::OnTriggerExit2D(Collider2D& other) {
    if (other.CompareTag("player")) {
        bStay = false;
        OnExitObjectEventHandelr.Raise();
    }
}

void ObjectChekcer::Update() {
    if (!isBottomSetting) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    Status status = gm ? gm->gameStatus : Status::NOTING;
    GameObject* prompt = UiElemnet.Get();
    if (prompt) {
        // Leaves before the status check below, which would hide this object's prompt during the
        // event.
        if (status == Status::DO_EVENT && name() == kEventProofObject) {
            return;
        }
        if (status != Status::NOTING) {
            prompt->SetActive(false);
            return;
        }
        prompt->SetActive(BottomClear());
    }
    if (!prompt || !BottomClear()) {
        return;
    }
    // A conversation can run while the status is still NOTING, so it needs its own check.
    if (world().Context<DialogueSystem>().IsConversationActive()) {
        prompt->SetActive(false);
        return;
    }
    prompt->SetActive(true);
    if (Text* label = MyText.Get()) {
        // Fetched anew every frame, so the prompt follows a change in the text the language
        // controller returns.
        label->SetText(Label(myType));
    }
}

} // namespace vesk
