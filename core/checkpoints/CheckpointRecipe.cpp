/*
 * Runs one checkpoint row as a series of small steps over a shared CheckpointRun. RunCheckpointRow
 * fills the run from the row, then goes through the row's own order or the default one, calls the
 * function for each step and applies the row's writes tied to that step. Steps pass results on
 * through the run: the two reset steps set flags that Applies reads for later writes.
 */
#include "core/checkpoints/CheckpointRecipe.h"

#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/UIManager.h"

#include <string>

namespace vesk::checkpoints {

namespace {

constexpr Step kRecipeOrder[] = {
    Step::Rooms,      Step::Stages, Step::Lock,       Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Milestones, Step::Writes, Step::Id,         Step::Sync,          Step::Guide,      Step::Transition,
    Step::Room,       Step::Camera, Step::Characters, Step::Machine,       Step::Save,
};

void MarkRooms(CheckpointRun& run) {
    std::vector<int>& rooms = run.gm.RoomCome;
    for (int r : run.row.rooms) {
        if (r < 0) {
            continue;
        }
        // Grows the list on demand: with 3 entries and room 5 it becomes 6 long, rooms 3 and 4 are
        // 0 and room 5 is 1.
        if (static_cast<size_t>(r) >= rooms.size()) {
            rooms.resize(static_cast<size_t>(r) + 1, 0);
        }
        rooms[static_cast<size_t>(r)] = 1;
    }
}

void SetStages(CheckpointRun& run) {
    auto set = [](int& stage, int value) {
        if (value != kKeep) {
            stage = value;
        }
    };
    set(run.gm.DroneTutorial, run.row.stages.drone);
    set(run.gm.BagTutorial, run.row.stages.bag);
    set(run.gm.MemoryCardTutorial, run.row.stages.memory);
}

void SetLock(CheckpointRun& run) {
    if (run.row.lock) {
        run.gm.gameStatus = *run.row.lock;
    }
}

void ResetDatabase(CheckpointRun& run) {
    // Early ids, 2 to 7, need the reset mode as well: id 5 without isResetQuestData keeps its
    // database but still resets the quest record.
    if (!run.row.resets || (ResetBandOf(run.row.id) == ResetBand::Early && !run.tcm.isResetQuestData)) {
        return;
    }
    run.dialogue.ResetDatabase();
    run.databaseReset = true;
}

void ResetQuestRecord(CheckpointRun& run) {
    // The mirror case: id 20 without isResetQuestData keeps its quest record but resets the
    // database.
    if (!run.row.resets || (ResetBandOf(run.row.id) == ResetBand::Late && !run.tcm.isResetQuestData)) {
        return;
    }
    run.gm.ResetQuestData();
    run.questReset = true;
}

void ApplyPresets(CheckpointRun& run) {
    // Each preset writes the end state of its chapter, in chapter order.
    const int presets = run.row.presets;
    // The tests add up: presets 3 runs parts 1, 2 and 3, and 0 runs none.
    if (presets >= 1) {
        run.tcm.SetPart1();
    }
    if (presets >= 2) {
        run.tcm.SetPart2();
    }
    if (presets >= 3) {
        run.tcm.SetPart3();
    }
    if (presets >= 4) {
        run.tcm.SetPart4();
    }
}

// For steps that have no work of their own and serve only as a place for writes to attach.
void Nothing(CheckpointRun&) {}

void SetId(CheckpointRun& run) {
    run.gm.GameIndex = run.row.id;
}

void Sync(CheckpointRun& run) {
    run.tcm.CheckDialogueData();
}

void RefreshGuide(CheckpointRun& run) {
    if (run.ui) {
        run.ui->SetTempBG();
    }
}

// The field's name in the binding table, for the message.
std::string SpawnFieldName(TestCodeManager& tcm, Point point) {
    // A member pointer carries no name, so the field is found by comparing its address in this
    // object with those in the binding table.
    const void* address = &(tcm.*point);
    for (const FieldInfo* f : tcm.GetClass().AllFields()) {
        if (f->address(tcm) == address) {
            return f->name;
        }
    }
    return "?";
}

void Transition(CheckpointRun& run) {
    // Without a caption the whole step is skipped, saveInit included.
    if (!run.row.caption) {
        return;
    }
    if (run.bInit) {
        // Tells a row that names no spawn point from one whose reference is empty; only the second
        // is logged, and the change still goes ahead.
        if (run.row.spawn && !run.spawn) {
            run.tcm.world().log().Error("Checkpoint " + std::to_string(run.row.id) + ": spawn point " +
                                        SpawnFieldName(run.tcm, run.row.spawn) +
                                        " is not set; the fade leaves the player where he stands");
        }
        if (run.ui) {
            run.ui->SetScenesChangeViewEnable(*run.row.caption, run.spawn, run.part);
        }
        if (run.row.setsSaveInit) {
            run.gm.saveInit = true;
        }
    } else if (run.ui) {
        run.ui->SetSaveUI();
    }
}

void SetRoom(CheckpointRun& run) {
    if (run.room) {
        run.gm.roomPosition = *run.room;
    }
}

void MoveCamera(CheckpointRun& run) {
    switch (run.row.camera) {
    case CameraRule::None:
        break;
    case CameraRule::ToPlayer:
        run.gm.ChangeCamera(run.gm.Player.Get(), true);
        break;
    case CameraRule::PlayerCamera:
        run.gm.SetPlayerCamera(0.5f);
        break;
    }
}

void SetMachine(CheckpointRun& run) {
    if (run.row.machine != MachineLook::Unchanged) {
        run.gm.SetSeaworkAnim(run.row.machine == MachineLook::Running, false);
    }
}

void Save(CheckpointRun& run) {
    if (run.row.saves) {
        run.gm.SaveData();
    }
}

// Indexed by Step.
constexpr void (*kSteps[])(CheckpointRun&) = {
    MarkRooms, SetStages,  SetLock, ResetDatabase, ResetQuestRecord, ApplyPresets, Nothing,
    Nothing,   SetId,      Sync,    RefreshGuide,  Transition,       SetRoom,      MoveCamera,
    Nothing,   SetMachine, Save,
};
// Checks the number of entries only; their order must be kept in line with Step by hand.
static_assert(std::size(kSteps) == static_cast<size_t>(Step::Save) + 1);

bool Applies(When when, const CheckpointRun& run) {
    switch (when) {
    case When::Always:
        return true;
    case When::WithInit:
        return run.bInit;
    case When::WithoutInit:
        return !run.bInit;
    case When::DatabaseWasReset:
        return run.databaseReset;
    case When::QuestWasReset:
        return run.questReset;
    }
    return false;
}

} // namespace

// Ids 0, 1 and 8 to 11 give Always, 2 to 7 Early, and 12 upwards Late.
ResetBand ResetBandOf(int id) {
    if (id >= 2 && id <= 7) {
        return ResetBand::Early;
    }
    return id <= 11 ? ResetBand::Always : ResetBand::Late;
}

std::span<const Step> RecipeOrder() {
    return kRecipeOrder;
}

void RunCheckpointRow(const CheckpointRow& row, TestCodeManager& tcm, bool bInit) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        tcm.world().log().Warning("Checkpoint " + std::to_string(row.id) + " needs the game manager");
        return;
    }
    CheckpointRun run{tcm, *gm, UIManager::Instance(), tcm.world().Context<DialogueSystem>(), row, bInit};
    // The row is const, so room, spawn and part are copied into the run, where Transition and
    // SetRoom read them.
    run.room = row.room;
    run.spawn = row.spawn ? (tcm.*row.spawn).Get() : nullptr;
    run.part = row.part;
    std::span<const Step> order = row.order.empty() ? RecipeOrder() : std::span<const Step>(row.order);
    for (Step step : order) {
        kSteps[static_cast<size_t>(step)](run);
        for (const Write& w : row.writes) {
            // A write runs right after its step, so one tied to a step that the row's order leaves
            // out is never applied.
            if (w.after == step && Applies(w.when, run)) {
                w.apply(run);
            }
        }
    }
}

} // namespace vesk::checkpoints
