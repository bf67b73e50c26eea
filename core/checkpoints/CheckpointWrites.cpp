/*
 * Turns short calls into Write values: each builder captures its arguments in a closure and hands
 * it back with an anchor step, so the game changes only when a run calls apply. Scene objects are
 * named by pointers to members and looked up in the run's managers at that moment, which lets a
 * table be built before the objects exist. Unset references are mostly skipped without an error.
 * Writes can also steer later ones through the shared CheckpointRun, as LandAt does for Fade.
 */
#include "core/checkpoints/CheckpointWrites.h"

#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/CameraFilters.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "world/PlayerController.h"

namespace vesk::checkpoints {

// Order matters: writes sharing a step run as listed, so where both groups set the same field, the
// value from `b` stays.
std::vector<Write> Join(std::vector<Write> a, const std::vector<Write>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// RoomsTo(32, {40}) gives 30, 31, 32, 40. A `last` below 30 leaves just `more`, and duplicates are
// kept.
std::vector<int> RoomsTo(int last, std::vector<int> more) {
    std::vector<int> rooms;
    for (int r = 30; r <= last; ++r) {
        rooms.push_back(r);
    }
    rooms.insert(rooms.end(), more.begin(), more.end());
    return rooms;
}

namespace {
// Write is copied by After, Only and Join, so whatever a closure captures has to be copyable,
// which std::function demands anyway.
Write At(Step step, std::function<void(CheckpointRun&)> fn) {
    return Write{step, When::Always, std::move(fn)};
}

Write ShowObject(Ref<GameObject> TestCodeManager::*object, bool shown) {
    return At(Step::Writes, [object, shown](CheckpointRun& run) {
        if (GameObject* o = (run.tcm.*object).Get()) {
            o->SetActive(shown);
        }
    });
}

Write Light(bool on) {
    return At(Step::Writes, [on](CheckpointRun& run) { run.gm.TurnLight(on); });
}

Write Place(Point point, std::optional<Vector3> scale) {
    return At(Step::Characters, [point, scale](CheckpointRun& run) {
        GameObject* manager = run.gm.warehouseManager.Get();
        Transform* at = (run.tcm.*point).Get();
        if (!manager) {
            return;
        }
        if (at) {
            manager->transform().SetPosition(at->position());
        }
        // The scale does not depend on the point: with an unset point the manager stays where he
        // is but is still resized.
        if (scale) {
            manager->transform().localScale = *scale;
        }
    });
}
} // namespace

Write SetVariable(std::string name, int value) {
    return At(Step::Writes, [name = std::move(name), value](CheckpointRun& run) {
        run.dialogue.SetVariable(name, ScriptValue{value});
    });
}

// Kept apart from the int overload so that true is wrapped as a bool and not as 1.
Write SetVariable(std::string name, bool value) {
    return At(Step::Writes, [name = std::move(name), value](CheckpointRun& run) {
        run.dialogue.SetVariable(name, ScriptValue{value});
    });
}

Write SetQuest(std::string name, std::string state) {
    return At(Step::Writes, [name = std::move(name), state = std::move(state)](CheckpointRun& run) {
        run.dialogue.SetQuestState(name, state);
    });
}

Write Show(Ref<GameObject> TestCodeManager::*object) {
    return ShowObject(object, true);
}

Write Hide(Ref<GameObject> TestCodeManager::*object) {
    return ShowObject(object, false);
}

Write LightOn() {
    return Light(true);
}

Write LightOff() {
    return Light(false);
}

// Writes comes after Lock in the recipe's order, so this replaces the status a row's `lock` set.
// Row 504 has no Lock step and moves this after Save, locking input once saving is over.
Write LockInput(GameManager::GameStatus status) {
    return At(Step::Writes, [status](CheckpointRun& run) { run.gm.gameStatus = status; });
}

Write ScalePlayer(Vector3 scale) {
    return At(Step::Writes, [scale](CheckpointRun& run) {
        if (GameObject* player = run.gm.Player.Get()) {
            player->transform().localScale = scale;
        }
    });
}

Write FaceRight() {
    return ScalePlayer({-4, 4, 4});
}

Write CameraToPlayer() {
    return At(Step::Writes, [](CheckpointRun& run) { run.gm.ChangeCamera(run.gm.Player.Get(), true); });
}

Write PlayerCamera() {
    return At(Step::Writes, [](CheckpointRun& run) { run.gm.SetPlayerCamera(0.5f); });
}

Write PlaceWarehouseManager(Point point) {
    return Place(point, std::nullopt);
}

Write PlaceWarehouseManager(Point point, Vector3 scale) {
    return Place(point, scale);
}

// Milestones precedes Writes in the recipe, so a row's ordinary writes land on top of whatever the
// milestone stored.
Write Call(void (TestCodeManager::*milestone)()) {
    return At(Step::Milestones, [milestone](CheckpointRun& run) { (run.tcm.*milestone)(); });
}

Write Call(void (TestCodeManager::*milestone)(bool), bool arg) {
    return At(Step::Milestones, [milestone, arg](CheckpointRun& run) { (run.tcm.*milestone)(arg); });
}

// A hook that changes the run's room, spawn or part has to run before the steps that read them;
// the default anchor, Writes, precedes Transition and Room in the recipe.
Write Hook(std::function<void(CheckpointRun&)> fn) {
    return At(Step::Writes, std::move(fn));
}

Write LogEvent(std::string eventName) {
    return At(Step::Writes, [eventName = std::move(eventName)](CheckpointRun& run) {
        if (auto* analytics = FirebaseNotificationContorller::Instance(run.tcm.world())) {
            analytics->LogEvent(eventName);
        }
    });
}

Write CameraEffectsOff() {
    return At(Step::Writes, [](CheckpointRun& run) {
        CameraEffectController* effects = run.gm.cameraEffectController.Get();
        if (!effects) {
            return;
        }
        effects->SetShift(false);
        effects->SetRain(false);
        if (WideScreenFilter* wide = effects->wideScreenH.Get()) {
            wide->SetEnabled(false);
        }
    });
}

// Both values are replaced, not merged: an empty room or a null spawn clears what the run held.
// Row 504 uses this without bInit, passing an empty room so the player's room is left as it was
// while the spawn is still set.
Write LandAt(std::optional<GameManager::RoomPosition> room, Point spawn) {
    return At(Step::Writes, [room, spawn](CheckpointRun& run) {
        run.room = room;
        run.spawn = spawn ? (run.tcm.*spawn).Get() : nullptr;
    });
}

Write OnlyIf(std::function<bool(const CheckpointRun&)> condition, Write w) {
    // The copy is taken before w.apply is moved out, and it carries over the step and the When.
    // The condition is evaluated on each run, so it sees what earlier writes have changed.
    Write guarded = w;
    guarded.apply = [condition = std::move(condition), apply = std::move(w.apply)](CheckpointRun& run) {
        if (condition(run)) {
            apply(run);
        }
    };
    return guarded;
}

namespace {
Write ShowManagerObject(Ref<GameObject> GameManager::*object, bool shown) {
    return At(Step::Writes, [object, shown](CheckpointRun& run) {
        if (GameObject* o = (run.gm.*object).Get()) {
            o->SetActive(shown);
        }
    });
}
} // namespace

Write Show(Ref<GameObject> GameManager::*object) {
    return ShowManagerObject(object, true);
}

Write Hide(Ref<GameObject> GameManager::*object) {
    return ShowManagerObject(object, false);
}

// Takes spawn and part from the run rather than the row, so a LandAt listed earlier at the same
// step redirects it. A row without a caption, such as 505, would get no fade.
Write Fade() {
    return At(Step::Writes, [](CheckpointRun& run) {
        if (run.ui && run.row.caption) {
            run.ui->SetScenesChangeViewEnable(*run.row.caption, run.spawn, run.part);
        }
    });
}

Write StopSound(SoundsManager::SoundsType sound) {
    return At(Step::Writes, [sound](CheckpointRun&) {
        if (SoundsManager* sounds = SoundsManager::Instance()) {
            sounds->StopSoundsFx(sound);
        }
    });
}

Write PickRoomMusic() {
    return At(Step::Writes, [](CheckpointRun& run) {
        if (run.ui) {
            run.ui->SoundSetting();
        }
    });
}

Write ItemPopupPausing(languageController::ObjectName item) {
    return At(Step::Writes, [item](CheckpointRun& run) {
        // Without a popup nothing would ever resume the conversation.
        CameraEffectController* effects = run.gm.cameraEffectController.Get();
        if (!effects) {
            return;
        }
        // Pause has its counterpart in CloseResume, which is hooked to the popup's close event
        // before the conversation is stopped.
        effects->SetCompleteGameUI(item);
        effects->OnCloseCompleteUIEventHandler.Add(&run.tcm, &TestCodeManager::CloseResume);
        run.dialogue.Pause();
    });
}

Write PlaceFactoryManager(bool atStart) {
    return At(Step::Writes, [atStart](CheckpointRun& run) {
        // By name: the controller is chapter content.
        if (GameObject* manager = run.gm.FactoryManager.Get()) {
            run.tcm.world().SendMessage(*manager, "SetPosition", ArgValue{atStart});
        }
    });
}

Write SetPlayerSpeed(float speed) {
    return At(Step::Writes, [speed](CheckpointRun& run) {
        if (PlayerController* player = run.gm.playerController.Get()) {
            player->speed = speed;
        }
    });
}

// A missing UI manager and an unset object both end as null here, so `fn` can take a reference and
// needs no check of its own. EnableCollider is built on this.
Write OnUiObject(Ref<GameObject> UIManager::*object, std::function<void(GameObject&)> fn) {
    return At(Step::Writes, [object, fn = std::move(fn)](CheckpointRun& run) {
        if (GameObject* o = run.ui ? (run.ui->*object).Get() : nullptr) {
            fn(*o);
        }
    });
}

} // namespace vesk::checkpoints
