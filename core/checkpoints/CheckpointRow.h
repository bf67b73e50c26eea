#pragma once

#include "core/GameManager.h"
#include "presentation/languageController.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk {

class DialogueSystem;
class TestCodeManager;
class UIManager;

namespace checkpoints {

// The steps of the checkpoint recipe, in the recipe's order. A row may run them in another order;
// steps without work of their own are anchors for the row's writes.
enum class Step : uint8_t {
    Rooms,         // mark the visited rooms
    Stages,        // tutorial stages
    Lock,          // input lock
    DatabaseReset, // conversation database, by the reset band
    QuestReset,    // quest record, by the reset band
    Presets,       // SetPart1 .. SetPartN
    Milestones,    // re-applied milestones (Call writes)
    Writes,        // the checkpoint's own state writes
    Id,            // GameManager::GameIndex
    Sync,          // CheckDialogueData
    Guide,         // UIManager::SetTempBG
    Transition,    // the fade (with bInit) or the saved notice (without)
    Room,          // GameManager::roomPosition
    Camera,
    Characters, // characters placed (Place writes)
    Machine,    // the seaweed-work machine's look
    Save,       // GameManager::SaveData
};

// Which of the two resets a checkpoint makes, by its id: Early (2 to 7) resets the database only
// in reset mode and the quest record always; Always (0, 1, 8 to 11) both; Late (12 on) the
// database always and the quest record only in reset mode.
enum class ResetBand { Early, Always, Late };
ResetBand ResetBandOf(int id);

enum class CameraRule { None, ToPlayer, PlayerCamera };
enum class MachineLook { Unchanged, Initial, Running };

// When a write applies.
enum class When {
    Always,
    WithInit,
    WithoutInit,
    DatabaseWasReset, // database seeds
    QuestWasReset,    // quest-record seeds
};

struct CheckpointRow;

// One run of a row: what the steps share. Hooks may change the room, spawn and part before the
// steps that use them.
struct CheckpointRun {
    TestCodeManager& tcm;
    GameManager& gm;
    UIManager* ui;
    DialogueSystem& dialogue;
    const CheckpointRow& row;
    bool bInit;
    std::optional<GameManager::RoomPosition> room = std::nullopt;
    Transform* spawn = nullptr;
    int part = -1;
    bool databaseReset = false;
    bool questReset = false;
};

// One state write of a row, run right after the step it is anchored to.
struct Write {
    Step after = Step::Writes;
    When when = When::Always;
    std::function<void(CheckpointRun&)> apply;

    Write After(Step step) const {
        Write w = *this;
        w.after = step;
        return w;
    }
    Write Only(When condition) const {
        Write w = *this;
        w.when = condition;
        return w;
    }
};

inline constexpr int kKeep = -1;

// Tutorial stages (0 not yet offered, 2 done); kKeep leaves one as it is.
struct Stages {
    int drone = kKeep;
    int bag = kKeep;
    int memory = kKeep;
};

using Point = Ref<Transform> TestCodeManager::*;

// A checkpoint as data. Rows of one table are sorted by id.
struct CheckpointRow {
    int id = 0;
    std::string_view method = {};
    std::optional<GameManager::RoomPosition> room = std::nullopt; // empty: unchanged
    // Empty: no fade and no saved notice.
    std::optional<languageController::SceneTextType> caption = std::nullopt;
    Point spawn = nullptr;
    int part = -1;
    std::vector<int> rooms = {};
    Stages stages = {};
    std::optional<GameManager::GameStatus> lock = std::nullopt;
    bool resets = true; // the resets of the id's band
    int presets = 0;    // SetPart1 up to SetPart<presets>
    std::vector<Write> writes = {};
    CameraRule camera = CameraRule::None;
    MachineLook machine = MachineLook::Unchanged;
    bool setsSaveInit = true;
    bool saves = true;
    std::vector<Step> order = {}; // empty: the recipe's order
};

} // namespace checkpoints
} // namespace vesk
