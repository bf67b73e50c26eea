/*
 * Runs a timed pick-the-number round on a panel. Enabling the panel fills the text fields, hides
 * both marks, refills the clock and turns the matrix camera effect on; Update then counts down
 * while Draw shows what is left. A click or the end of the clock leads to Close, after which
 * OnCompleteEventHandler reports true for the "2" and false otherwise.
 */
#include "minigames/DroneBookGame.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(DroneBookGame, "DroneBookGame")

namespace {

void Matrix(bool on) {
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->Start_Matrix(on);
    }
}

} // namespace

void DroneBookGame::Bind(ClassBuilder& b) {
    b.Required("FillImage", &DroneBookGame::FillImage);
    b.Required("FillText", &DroneBookGame::FillText);
    b.Required("Ok", &DroneBookGame::Ok);
    b.Required("XObject", &DroneBookGame::XObject);
    b.Required("TextList", &DroneBookGame::TextList);
    b.Field("DefaultTime", &DroneBookGame::DefaultTime);
    b.Plays("", {"calendarUIOff"});
    b.Method("ClickGame", &DroneBookGame::ClickGame);
}

void DroneBookGame::OnEnable() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::DronBGM);
    }
    for (const Ref<Text>& field : TextList) {
        if (Text* t = field.Get()) {
            t->SetText("5");
        }
    }
    // Range leaves out its upper bound, so the pick is 0 to size - 1; an empty list has no valid
    // index.
    if (!TextList.empty()) {
        const int pick = world().random().Range(0, static_cast<int>(TextList.size()));
        if (Text* t = TextList[static_cast<size_t>(pick)].Get()) {
            t->SetText("2");
        }
    }
    for (GameObject* mark : {XObject.Get(), Ok.Get()}) {
        if (mark) {
            mark->SetActive(false);
        }
    }
    time = DefaultTime;
    Draw();
    isEnd = false;
    Matrix(true);
}

void DroneBookGame::OnDisable() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->StopSoundsFx(SoundsManager::SoundsType::DronBGM);
    }
}

void DroneBookGame::Close() {
    if (Animator* a = gameObject().GetComponent<Animator>()) {
        a->Play("calendarUIOff");
    }
    Matrix(false);
}

void DroneBookGame::Update() {
    if (isEnd) {
        return;
    }
    time -= world().time().deltaTime;
    // Cut to 0 before Draw, so the last frame shows "0" and an empty bar. The event comes last, so
    // its listeners find isEnd already set.
    if (time <= 0) {
        time = 0;
        Close();
        isEnd = true;
        Draw();
        OnCompleteEventHandler.Raise(false);
        return;
    }
    Draw();
}

void DroneBookGame::Draw() {
    if (Text* t = FillText.Get()) {
        t->SetText(std::to_string(static_cast<int>(std::round(time))));
    }
    // With 30 of 60 seconds left the bar is at 0.5. A DefaultTime of 0 gives an empty bar instead
    // of a division by zero.
    if (Image* fill = FillImage.Get()) {
        fill->fillAmount = DefaultTime > 0 ? time / DefaultTime : 0;
    }
}

void DroneBookGame::ClickGame(GameObject* clickObject) {
    if (!clickObject) {
        return;
    }
    // The text may sit on the clicked object or on a child; with no text at all the click counts
    // as wrong.
    Text* field = clickObject->GetComponent<Text>();
    if (!field) {
        field = clickObject->GetComponentInChildren<Text>(true);
    }
    const bool right = field && field->text == "2";
    if (GameObject* mark = right ? Ok.Get() : XObject.Get()) {
        mark->transform().localPosition = clickObject->transform().localPosition;
        mark->SetActive(true);
    }
    Close();
    OnCompleteEventHandler.Raise(right);
}

} // namespace vesk
