#pragma once

#include "core/GameData.h"
#include "core/VeskData.h"
#include "core/checkpoints/CheckpointRow.h"
#include "platform/engine/Math.h"
#include "presentation/SoundsManager.h"

#include <string>
#include <utility>
#include <vector>

namespace vesk::checkpoints {

// The verbs that checkpoint rows are written in. Each makes one Write, anchored to the step of
// the recipe where such a write belongs; .After(step) and .Only(when) move or guard it.

// `a` then `b`: rows build their writes from shared groups.
std::vector<Write> Join(std::vector<Write> a, const std::vector<Write>& b);
// The rooms of the late chapters from the search room (30) up to `last`, then `more`.
std::vector<int> RoomsTo(int last, std::vector<int> more = {});

// A conversation variable.
Write SetVariable(std::string name, int value);
Write SetVariable(std::string name, bool value);
// A conversation quest's state.
Write SetQuest(std::string name, std::string state);
Write Show(Ref<GameObject> TestCodeManager::*object);
Write Hide(Ref<GameObject> TestCodeManager::*object);
Write LightOn();
Write LightOff();
Write LockInput(GameManager::GameStatus status);
// The player's scale; x -4 faces right, 4 faces left.
Write ScalePlayer(Vector3 scale);
Write FaceRight();
Write CameraToPlayer(); // GameManager::ChangeCamera(Player, true)
Write PlayerCamera();   // GameManager::SetPlayerCamera(0.5)
// The warehouse manager to a point, and to a scale when given (anchored to Characters).
Write PlaceWarehouseManager(Point point);
Write PlaceWarehouseManager(Point point, Vector3 scale);
// A milestone or preset re-applied (anchored to Milestones).
Write Call(void (TestCodeManager::*milestone)());
Write Call(void (TestCodeManager::*milestone)(bool), bool arg);
// Anything a row needs that no verb says.
Write Hook(std::function<void(CheckpointRun&)> fn);
// An analytics event of the publisher's glue (FirebaseNotificationContorller::LogEvent).
Write LogEvent(std::string eventName);
// The camera effects' shift and rain off and its wide-screen filter disabled.
Write CameraEffectsOff();
// Where the row lands, chosen when the write runs (before the transition): the room and the spawn
// point of the fade.
Write LandAt(std::optional<GameManager::RoomPosition> room, Point spawn);
// `w` only when `condition` holds at the moment it would run (same step).
Write OnlyIf(std::function<bool(const CheckpointRun&)> condition, Write w);

// A field of the quest record.
template <typename V, typename T>
Write SetRecord(V VeskData::*field, T value) {
    return Write{Step::Writes, When::Always,
                 [field, v = V(std::move(value))](CheckpointRun& run) { run.gm.veskData.*field = v; }};
}
// A field of the data record.
template <typename V, typename T>
Write SetData(V GameManagerData::*field, T value) {
    return Write{Step::Writes, When::Always,
                 [field, v = V(std::move(value))](CheckpointRun& run) { run.gm.data.*field = v; }};
}
// A field of the game manager (tutorial stages, flags).
template <typename V, typename T>
Write SetFlag(V GameManager::*field, T value) {
    return Write{Step::Writes, When::Always,
                 [field, v = V(std::move(value))](CheckpointRun& run) { run.gm.*field = v; }};
}

// Written after a fresh quest record, only when the record was reset.
inline Write Seed(Write w) {
    return w.After(Step::QuestReset).Only(When::QuestWasReset);
}
// Written after the conversation database reset, only when it was reset.
inline Write DatabaseSeed(Write w) {
    return w.After(Step::DatabaseReset).Only(When::DatabaseWasReset);
}

// A scene object of the game manager shown or hidden.
Write Show(Ref<GameObject> GameManager::*object);
Write Hide(Ref<GameObject> GameManager::*object);
// The row's fade (caption, spawn, part) alone, for rows without the Transition step: no saveInit,
// no saved notice.
Write Fade();
// A looping sound effect stopped.
Write StopSound(SoundsManager::SoundsType sound);
// The room music picked again for the current room (UIManager::SoundSetting).
Write PickRoomMusic();
// The item-obtained popup; the running conversation waits until the popup closes.
Write ItemPopupPausing(languageController::ObjectName item);
// The factory manager stops following and goes to his start point (true) or the anchor room
// (false).
Write PlaceFactoryManager(bool atStart);

// The player's walking speed (PlayerController::speed).
Write SetPlayerSpeed(float speed);
// `fn` on a scene object of the UI manager (the chapter companions), when it is set.
Write OnUiObject(Ref<GameObject> UIManager::*object, std::function<void(GameObject&)> fn);
// A collider that a component on a UI-manager object holds, switched on or off.
template <typename C, typename Col>
Write EnableCollider(Ref<GameObject> UIManager::*object, Ref<Col> C::*collider, bool on) {
    return OnUiObject(object, [collider, on](auto& o) {
        if (C* owner = o.template GetComponent<C>()) {
            if (Col* c = (owner->*collider).Get()) {
                c->SetEnabled(on);
            }
        }
    });
}

} // namespace vesk::checkpoints
