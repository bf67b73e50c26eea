/*
 * Draws one quest list entry from the quest table and the saved progress. A key goes through
 * SetItem to quests::FindKey, whose kind picks plain rows, the password note or the escape plan.
 * Rows are filled by ItemEnable, which writes names and icons and then asks quests::DoneRows which
 * marks to show. ItemEnable only switches things on, so ItemDisable has to run first to clear what
 * the last refresh left. OnEnable and the clock in FixedUpdate both redraw from InfoType, so
 * progress made elsewhere appears without a notification.
 */
#include "world/QuestButtonChecker.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "world/QuestModel.h"

#include <array>

namespace vesk {

VESK_DEFINE_COMPONENT(QuestButtonChecker, "QuestButtonChecker")

namespace {
using Name = languageController::ObjectName;

constexpr float kRefreshSeconds = 1;
// Fifty steps of 0.02 s add up to a hair under 1 in floats; the refresh is meant for the fiftieth.
constexpr float kClockSlack = 1e-4f;
constexpr int kRowTextSize = 15;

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

} // namespace

void QuestButtonChecker::Bind(ClassBuilder& b) {
    b.Field("InfoType", &QuestButtonChecker::InfoType);
    b.Field("EscapeQuest", &QuestButtonChecker::EscapeQuest);
    b.Field("Escape1", &QuestButtonChecker::Escape1);
    b.Field("Escape2", &QuestButtonChecker::Escape2);
    b.Field("Escape3", &QuestButtonChecker::Escape3);
    b.Field("Item1", &QuestButtonChecker::Item1);
    b.Field("Item2", &QuestButtonChecker::Item2);
    b.Field("Item3", &QuestButtonChecker::Item3);
    b.Field("Item4", &QuestButtonChecker::Item4);
    b.Field("time", &QuestButtonChecker::time);
    b.Method("SetItem", &QuestButtonChecker::SetItem);
    b.Method("ItemDisable", &QuestButtonChecker::ItemDisable);
    b.Method("setData", &QuestButtonChecker::setData);
    BindSetters(b);
}

void QuestButtonChecker::OnEnable() {
    // Item1 stands for all seven references: while it is set no lookup happens, and while it stays
    // empty each enable searches again.
    if (!Item1) {
        setData();
    }
    SetItem(InfoType);
}

void QuestButtonChecker::FixedUpdate() {
    time += world().time().deltaTime;
    if (time + kClockSlack >= kRefreshSeconds) {
        // Starting again from zero, not subtracting the second, avoids a negative rest: a refresh
        // fired at 0.99999 would leave -0.00001. OnEnable does not touch the clock, so the first
        // timed refresh after showing the entry can come in under a second.
        time = 0;
        SetItem(InfoType);
    }
}

void QuestButtonChecker::setData() {
    GameObject& self = gameObject();
    Item1 = self.FindChild("Info1");
    Item2 = self.FindChild("Info2");
    Item3 = self.FindChild("Info3");
    Item4 = self.FindChild("Info4");
    Escape1 = self.FindChild("Info5");
    Escape2 = self.FindChild("Info6");
    Escape3 = self.FindChild("Info7");
    for (GameObject* row :
         {Item1.Get(), Item2.Get(), Item3.Get(), Item4.Get(), Escape1.Get(), Escape2.Get(), Escape3.Get()}) {
        GameObject* label = row ? row->FindChild("Text") : nullptr;
        if (Text* text = label ? label->GetComponent<Text>() : nullptr) {
            text->fontSize = kRowTextSize;
            text->resizeTextMaxSize = kRowTextSize;
        }
    }
}

void QuestButtonChecker::SetItem(std::string type) {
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
    // Needed before ItemEnable: going from a three-row key to a one-row key would otherwise leave
    // rows 2 and 3 and their marks on screen.
    ItemDisable();
    ItemEnable(key->rowCount, key->rows[0], key->rows[1], key->rows[2], key->rows[3], key->MarkType());
}

void QuestButtonChecker::ItemDisable() {
    for (GameObject* row : {Item1.Get(), Item2.Get(), Item3.Get(), Item4.Get()}) {
        SetShown(row, false);
        SetChildShown(row, "Complete", false);
    }
}

void QuestButtonChecker::ItemEnable(int index, ObjectName objectName_1, ObjectName objectName_2,
                                    ObjectName objectName_3, ObjectName objectName_4,
                                    CheckerType checkerType) {
    const std::array<GameObject*, 4> rows{Item1.Get(), Item2.Get(), Item3.Get(), Item4.Get()};
    const std::array<ObjectName, 4> names{objectName_1, objectName_2, objectName_3, objectName_4};
    // Outside 1 to 4 no row is filled, which also keeps the array index in range; the marks below
    // are still applied.
    if (index >= 1 && index <= 4) {
        languageController* lc = languageController::Instance();
        UIManager* ui = UIManager::Instance();
        for (int i = 0; i < index; ++i) {
            GameObject* row = rows[i];
            if (!row) {
                continue;
            }
            row->SetActive(true);
            GameObject* label = row->FindChild("Text");
            if (Text* text = label ? label->GetComponent<Text>() : nullptr) {
                text->text = lc ? lc->GetItme(names[i]) : std::string();
            }
            if (Image* icon = row->GetComponent<Image>()) {
                icon->sprite = ui ? ui->setItemIcon(names[i]) : std::string();
            }
        }
    }
    const auto done = quests::DoneRows(world(), checkerType);
    // A false flag leaves the mark as it is, so a row that is no longer done loses its mark
    // through ItemDisable and not here.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (done[i]) {
            SetChildShown(rows[i], "Complete", true);
        }
    }
}

void QuestButtonChecker::ShowPasswordInfo() {
    ItemDisable();
    SetChildShown(&gameObject(), "Dummy", false);
    SetChildShown(&gameObject(), "Dummy (1)", false);
}

void QuestButtonChecker::ShowEscape() {
    ItemDisable();
    GameManager* gm = GameManager::Instance();
    const VeskData fresh{};
    const VeskData& record = gm ? gm->veskData : fresh;
    // A step number outside the table gives null, and the entry then shows just what the sub-quest
    // number adds below.
    if (const quests::QuestKey* step = quests::EscapeStep(record.EscapeNumber)) {
        ItemEnable(step->rowCount, step->rows[0], step->rows[1], step->rows[2], step->rows[3], step->type);
    }
    const int sub = record.EscapeSubQuestNumber;
    GameObject* third = Item3.Get();
    if (sub == 1 && third && !third->ActiveSelf()) {
        // The plan's third row joins the list: the list's layout has to make room for it.
        third->SetActive(true);
        SetChildShown(third, "Complete", false);
        if (UIManager* ui = UIManager::Instance()) {
            ui->setQuestRect();
        }
    }
    // For sub-quests 1 to 5 the plan's three rows overwrite the step's: at step 0 with sub-quest
    // 2, row 1 changes from factoryManager_Escape to EmergencyQuest within the same call.
    if (sub >= 1 && sub <= 5) {
        const quests::QuestKey& plan = quests::EscapePlan();
        ItemEnable(plan.rowCount, plan.rows[0], plan.rows[1], plan.rows[2], plan.rows[3], plan.type);
    }
    // DoneRows has two flags for EmergencyQuest, so the third row's mark comes from the sub-quest
    // number, set after ItemDisable has cleared it.
    if (sub == 5) {
        SetChildShown(third, "Complete", true);
    }
}

} // namespace vesk
