/*
 * Fills the quest detail window from the same quest table as the list entry. SetItem looks the key
 * up and branches on its kind; each branch first calls ItemDisable, which hides the rows,
 * strike-throughs and extra panels, and then switches on what its quest needs. Titles and
 * descriptions come from languageController by the quest's type, while the rows' strike-throughs
 * come from quests::DoneRows. Nothing here polls: the content is as current as the last SetItem
 * call, and OnEnable deals only with window order and the tutorial.
 */
#include "world/QuestCheckerController.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/QuestModel.h"

#include <array>

namespace vesk {

VESK_DEFINE_COMPONENT(QuestCheckerController, "QuestCheckerController")

namespace {
using Name = languageController::ObjectName;

void SetShown(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

void SetChildShown(GameObject* o, const char* child, bool shown) {
    if (o) {
        SetShown(o->FindChild(child), shown);
    }
}

template <typename T>
T* ChildComponent(GameObject* o, const char* child) {
    GameObject* c = o ? o->FindChild(child) : nullptr;
    return c ? c->GetComponent<T>() : nullptr;
}

// Sub-steps of the escape plan: how many lines show and how many of them are struck through.
struct PlanLines {
    int shown;
    int struck;
};
// Indexed by EscapeSubQuestNumber. Entry 0 keeps the panel hidden and also serves numbers outside
// the table. The shown count must not exceed 3, the number of line objects; sub-quests 3 and 4
// look the same.
constexpr PlanLines kPlan[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {3, 2}, {3, 3}};
} // namespace

void QuestCheckerController::Bind(ClassBuilder& b) {
    b.Field("TItleText", &QuestCheckerController::TItleText);
    b.Field("Item1", &QuestCheckerController::Item1);
    b.Field("Item2", &QuestCheckerController::Item2);
    b.Field("Item3", &QuestCheckerController::Item3);
    b.Field("Item4", &QuestCheckerController::Item4);
    b.Field("InfoText", &QuestCheckerController::InfoText);
    b.Field("JuiceRecipe", &QuestCheckerController::JuiceRecipe);
    b.Field("SteelDoorPassword", &QuestCheckerController::SteelDoorPassword);
    b.Field("EscapeQuest", &QuestCheckerController::EscapeQuest);
    b.Field("Escape1", &QuestCheckerController::Escape1);
    b.Field("Escape2", &QuestCheckerController::Escape2);
    b.Field("Escape3", &QuestCheckerController::Escape3);
    b.Method("SetItem", &QuestCheckerController::SetItem);
    b.Method("ItemDisable", &QuestCheckerController::ItemDisable);
    BindSetters(b);
}

void QuestCheckerController::OnEnable() {
    // Comes before the tutorial checks, which can return early, so the window moves to the end of
    // its siblings on each opening.
    transform().SetAsLastSibling();
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->QuestTutorial != 0) {
        return;
    }
    // The first look at a quest ends the quest tutorial; the value is saved with the next progress save.
    gm->QuestTutorial = 2;
    // The tutorial is already marked as over at this point, so a missing UIManager skips only the
    // hiding and the follow-up window.
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    SetShown(ui->QuestTutorial.Get(), false);
    if (gm->roomPosition == GameManager::RoomPosition::ship) {
        ui->SetWindowTutorial(0, 150);
    }
}

void QuestCheckerController::SetItem(std::string type) {
    const quests::QuestKey* key = quests::FindKey(type);
    if (!key) {
        return;
    }
    switch (key->kind) {
    case quests::KeyKind::Escape:
        ShowEscape();
        return;
    case quests::KeyKind::PasswordInfo:
        ShowPasswordInfo();
        return;
    case quests::KeyKind::Rows:
        break;
    }
    ItemDisable();
    // The texts go by the key's type while the strikes below go by MarkType: the ccvtQuest5_2 key
    // shows the texts of ccvtQuest but is struck by CCTV_5_2.
    SetTexts(key->type);
    ItemEnable(key->rowCount, key->rows[0], key->rows[1], key->rows[2], key->rows[3], key->MarkType());
    // The recipe panel belongs to this one key and has to come after ItemDisable, which hides it.
    if (key->key == "popowner") {
        SetShown(JuiceRecipe.Get(), true);
    }
}

// Resets each strike-through along with its row, since ItemEnable never switches one off.
void QuestCheckerController::ItemDisable() {
    for (GameObject* row : {Item1.Get(), Item2.Get(), Item3.Get(), Item4.Get()}) {
        SetShown(row, false);
        SetChildShown(row, "Line", false);
    }
    SetShown(JuiceRecipe.Get(), false);
    SetShown(EscapeQuest.Get(), false);
    SetShown(SteelDoorPassword.Get(), false);
    for (GameObject* line : {Escape1.Get(), Escape2.Get(), Escape3.Get()}) {
        SetShown(line, false);
        SetChildShown(line, "Line", false);
    }
}

template <typename ObjectName>
void QuestCheckerController::ItemEnable(int index, ObjectName objectName_1, ObjectName objectName_2,
                                        ObjectName objectName_3, ObjectName objectName_4,
                                        CheckerType checkerType) {
    const std::array<GameObject*, 4> rows{Item1.Get(), Item2.Get(), Item3.Get(), Item4.Get()};
    const std::array<ObjectName, 4> names{objectName_1, objectName_2, objectName_3, objectName_4};
    if (index >= 1 && index <= 4) {
        languageController* lc = languageController::Instance();
        UIManager* ui = UIManager::Instance();
        for (int i = 0; i < index; ++i) {
            GameObject* row = rows[i];
            if (!row) {
                continue;
            }
            row->SetActive(true);
            if (Text* text = ChildComponent<Text>(row, "Text")) {
                text->text = lc ? lc->GetItme(names[i]) : std::string();
            }
            if (Image* icon = ChildComponent<Image>(row, "Image")) {
                icon->sprite = ui ? ui->setItemIcon(names[i]) : std::string();
            }
        }
    }
    // Flags follow row order: for lamptownmanager, {true, false, true} strikes rows 1 and 3.
    const std::array<bool, 4> done = quests::DoneRows(world(), checkerType);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (done[i]) {
            SetChildShown(rows[i], "Line", true);
        }
    }
}

// The template body lives in this file, so this line produces the one version that code elsewhere
// can link against; a call there with another name type would compile and then fail at link time.
template void QuestCheckerController::ItemEnable<Name>(int, Name, Name, Name, Name, CheckerType);

void QuestCheckerController::SetTexts(CheckerType checkerType) {
    languageController* lc = languageController::Instance();
    if (Text* title = TItleText.Get()) {
        title->text = lc ? lc->GetQuestTitle(checkerType) : std::string();
    }
    if (Text* info = InfoText.Get()) {
        info->text = lc ? lc->GetQuestChekcerInfoText(checkerType) : std::string();
    }
}

void QuestCheckerController::ShowPasswordInfo() {
    ItemDisable();
    SetTexts(CheckerType::steeldoorpassword_Info);
    SetShown(SteelDoorPassword.Get(), true);
}

void QuestCheckerController::ShowEscape() {
    ItemDisable();
    GameManager* gm = GameManager::Instance();
    const VeskData fresh{};
    const VeskData& record = gm ? gm->veskData : fresh;
    // Past the last step the title and description of the quest shown before stay.
    if (const quests::QuestKey* step = quests::EscapeStep(record.EscapeNumber)) {
        SetTexts(step->type);
        ItemEnable(step->rowCount, step->rows[0], step->rows[1], step->rows[2], step->rows[3], step->type);
    }
    const int sub = record.EscapeSubQuestNumber;
    // The range check comes before the lookup, so a sub-quest number of 6 or -1 falls back to {0,
    // 0} and the panel stays hidden.
    const PlanLines plan = sub >= 1 && sub < static_cast<int>(std::size(kPlan)) ? kPlan[sub] : kPlan[0];
    if (plan.shown == 0) {
        return;
    }
    SetShown(EscapeQuest.Get(), true);
    const std::array<GameObject*, 3> lines{Escape1.Get(), Escape2.Get(), Escape3.Get()};
    for (int i = 0; i < plan.shown; ++i) {
        SetShown(lines[i], true);
        SetChildShown(lines[i], "Line", i < plan.struck);
    }
}

} // namespace vesk
