/*
 * Runs a maze where one random door at a time is marked by a red light. A click on a door goes
 * through SchoolDoor to MoveDoor, which compares its index with the marked one, draws a new light
 * and updates the count of right doors in a row. The player is then faded out, moved to another
 * door and faded in again, unless the third right door sends him to the next room. Lights and
 * doors are matched by index, so both lists must keep the same order.
 */
#include "minigames/SchoolGame.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Light2D.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(SchoolGame, "SchoolGame")
VESK_DEFINE_COMPONENT(SchoolDoor, "SchoolDoor")

namespace {

SpriteRenderer* PlayerSprite() {
    GameManager* gm = GameManager::Instance();
    GameObject* p = gm ? gm->Player.Get() : nullptr;
    return p ? p->GetComponent<SpriteRenderer>() : nullptr;
}

} // namespace

void SchoolGame::Bind(ClassBuilder& b) {
    b.Required("LightList", &SchoolGame::LightList);
    b.Required("DoorObject", &SchoolGame::DoorObject);
    b.Required("movePosition", &SchoolGame::movePosition);
    b.Method("MoveDoor", &SchoolGame::MoveDoor);
    b.Method("MakeRandLight", &SchoolGame::MakeRandLight);
}

void SchoolGame::Start() {
    MakeRandLight();
    TotalCount = 0;
}

// Marks one light red and remembers its index in roomCount for MoveDoor. The new index can equal
// the old one. An empty list leaves roomCount as it was, at first -1, which matches no door
// numbered from 0.
void SchoolGame::MakeRandLight() {
    if (LightList.empty()) {
        return;
    }
    const int index = world().random().Range(0, static_cast<int>(LightList.size()));
    // All lights go white first, so the red of the last draw does not stay on beside the new one.
    for (const Ref<Light2D>& light : LightList) {
        if (Light2D* l = light.Get()) {
            l->color = Color::white();
        }
    }
    if (Light2D* red = LightList[static_cast<size_t>(index)].Get()) {
        red->color = Color{0.78f, 0, 0, 1};
    }
    roomCount = index;
}

// Draws until the result differs from the door used: with four doors and index 2 it gives 0, 1 or
// 3. The early return is needed because with a single door numbered 0 the loop would never end.
// With no doors it gives -1, and MoveDoor then starts no walk.
int SchoolGame::ExitDoor(int index) {
    const int doors = static_cast<int>(DoorObject.size());
    // A maze of one door can only let the player out where he went in.
    if (doors < 2) {
        return doors == 1 ? 0 : -1;
    }
    int exit = index;
    while (exit == index) {
        exit = world().random().Range(0, doors);
    }
    return exit;
}

void SchoolGame::MoveDoor(int index) {
    const int exit = ExitDoor(index);
    // Compared before MakeRandLight runs, since that overwrites roomCount with the next door.
    if (index == roomCount) {
        world().log().Info("호로롱");
        MakeRandLight();
        TotalCount++;
        // The count goes 1, 2, 3 and the third right door passes the test. The scene change takes
        // over the move, so the return skips the walk.
        if (TotalCount > 2) {
            if (UIManager* ui = UIManager::Instance()) {
                ui->SetScenesChangeViewEnable(languageController::SceneTextType::ProfessorRoom,
                                              movePosition.Get(), 6);
            }
            if (GameManager* gm = GameManager::Instance()) {
                gm->roomPosition = GameManager::RoomPosition::ProfessorRoom;
            }
            return;
        }
    } else {
        MakeRandLight();
        TotalCount = 0;
    }
    if (exit >= 0) {
        StartSequence(WalkThrough(this, exit));
    }
}

Sequence SchoolGame::WalkThrough(SchoolGame* self, int exitDoor) {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->gameStatus = GameManager::GameStatus::DO_FORCE;
    }
    if (SpriteRenderer* sprite = PlayerSprite()) {
        tween::Fade(*sprite, 0, 1);
    }
    co_await Wait(1);
    // The manager is fetched again because the one read before the wait may be gone by now.
    gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    GameObject* door = self->DoorObject[static_cast<size_t>(exitDoor)].Get();
    if (!player || !door) {
        co_return;
    }
    const Vector3 from = player->transform().position();
    const Vector3 to = door->transform().position();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float dz = to.z - from.z;
    // The straight distance is used as the time, so the hidden player moves one unit a second: an
    // offset of 3 and 4 takes 5 seconds.
    const float seconds = std::sqrt(dx * dx + dy * dy + dz * dz);
    tween::Move(player->transform(), to, seconds).SetEase(Ease::Linear);
    co_await Wait(seconds);
    co_await Wait(0.2f);
    if (SpriteRenderer* sprite = PlayerSprite()) {
        tween::Fade(*sprite, 1, 1);
    }
    if (GameManager* m = GameManager::Instance()) {
        m->gameStatus = GameManager::GameStatus::NOTING;
    }
}

// ---------------------------------------------------------------- a door

void SchoolDoor::Bind(ClassBuilder& b) {
    b.Required("uiElement", &SchoolDoor::uiElement);
    b.Required("schoolGame", &SchoolDoor::schoolGame);
    b.Field("DoorIndex", &SchoolDoor::DoorIndex);
    b.Method("Click", &SchoolDoor::Click);
}

void SchoolDoor::Start() {
    OnEnterObjectEventHandler.Add(this, &SchoolDoor::OnEnter);
    OnExitObjectEventHandelr.Add(this, &SchoolDoor::OnExit);
}

void SchoolDoor::OnEnter() {
    // Cleared before listening, so entering again without a clean exit does not make one tap run
    // Click twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::move, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &SchoolDoor::Click);
}

void SchoolDoor::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void SchoolDoor::Click() {
    // A closed gate stops the whole click, so the count, the light and the sound stay untouched.
    if (!AdGate()) {
        return;
    }
    if (SchoolGame* game = schoolGame.Get()) {
        game->MoveDoor(DoorIndex);
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::DOOR);
    }
}

} // namespace vesk
