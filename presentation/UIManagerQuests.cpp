// The quest list of the HUD, the new-quest alert and the quest banner.
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/QuestUpdate.h"

#include <initializer_list>
#include <string_view>

namespace vesk {

namespace {
// Where a row reads its state: a quest of the conversation system, or a text field of the
// quest record.
enum class Source { Quest, Record };

struct QuestRow {
    Ref<GameObject> UIManager::*entry;
    Source source;
    const char* quest;             // Source::Quest
    std::string VeskData::*record; // Source::Record
    std::string_view states[2];    // shows when the state is one of these
};

constexpr std::string_view kActive = "active";

constexpr QuestRow QuestState(Ref<GameObject> UIManager::*entry, const char* quest) {
    return {entry, Source::Quest, quest, nullptr, {kActive, {}}};
}
constexpr QuestRow RecordState(Ref<GameObject> UIManager::*entry, std::string VeskData::*record,
                               std::string_view second = {}) {
    return {entry, Source::Record, nullptr, record, {kActive, second}};
}

using U = UIManager;
using V = VeskData;

// In refresh order. Row 15 (the Part 3 access card) and the timer of the warehouse manager's
// quest have their own steps below.
constexpr QuestRow kQuestRows[] = {
    QuestState(&U::QuestCCTV_5_2, "CCTV_Part5_2"),
    QuestState(&U::QuestMoveGuard, "MoveGuard"),
    QuestState(&U::QuestSleeping, "PartyroomQuest5_2"),
    QuestState(&U::QusetMoveDoor, "MoveDoor"),
    QuestState(&U::QuestDroneCheck, "DroneCheck"),
    QuestState(&U::QuestCCTV, "CCTVQuest"),
    QuestState(&U::QuestDeadMan, "DeadManMoveQuest"),
    QuestState(&U::QuestPartyRoomDrug, "PartyroomQuest"),
    QuestState(&U::QuestGetPill, "FactoryGetPill"),
    QuestState(&U::QuestSelectMember, "FactorySelectMemeber"),
    QuestState(&U::QuestFactoryDrug, "FactoryDrug"),
    QuestState(&U::QuestFactoryEscape, "FactoryEscapeQuest"),
    QuestState(&U::QuestGuidePart0, "Part0Quest"),
    QuestState(&U::QuestGuideFire, "FireQuest"),
    // 15: QuestGuidePart3AccessCard
    RecordState(&U::QuestGuildeDoctor, &V::FactorydoctorQuest, "returnToNPC"),
    RecordState(&U::QuestGuideComputer, &V::EngineerComputerQuest, "returnToNPC"),
    RecordState(&U::QuestGuideEspcae_Ship, &V::StartEscapeQuest, "returnToNPC"),
    RecordState(&U::QuestGuideFactoryManager, &V::FactoryManagerQuest, "returnToNPC"),
    QuestState(&U::QuestGuideSeaweed, "seaweed"),
    QuestState(&U::QuestGuideOldman, "part1MainQuest"),
    QuestState(&U::QuestGuideLampTownManager, "warehouseManagerQuest"),
    QuestState(&U::QuestGuidePopOwner, "PupOwnerQuest"),
    QuestState(&U::QuestGuidePopOwnerSeaWeed, "SpeacialSeaweedQuest"),
    QuestState(&U::QuestGuideOldmanchess, "Oldmanchess"),
    QuestState(&U::QuestGuideCopperWIre, "Copperwire"),
    QuestState(&U::QuestGuideSteelDoorPassword, "steeldoorPasswordQuest"),
    RecordState(&U::QuestBuideCoinQuest, &V::strCoinQuest),
    RecordState(&U::QuestGuidePassword, &V::Part2PasswordQuest),
    RecordState(&U::QuestGuideFurit, &V::fruitQuest),
    RecordState(&U::QuestGuideFullTimeFamer, &V::fullTimeFamerQuest),
    RecordState(&U::QuestGuideDeliveryMan, &V::deliveryManQuest, "grantable"),
    RecordState(&U::QuestGuideAccessCard, &V::AccesscardQuest),
};
constexpr size_t kAccessCardRowAfter = 14; // row 15 follows the first fourteen

bool Matches(const QuestRow& row, const std::string& state) {
    for (std::string_view s : row.states) {
        if (!s.empty() && state == s) {
            return true;
        }
    }
    return false;
}
} // namespace

bool UIManager::FadeRunning() const {
    GameObject* fade = ScenesChangeView.Get();
    return fade && fade->ActiveSelf();
}

void UIManager::CheckQuestGuide() {
    if (GameObject* timer = TimerObject.Get()) {
        timer->SetActive(false);
    }
    bEnableQuest = false;
    const DialogueSystem& dialogue = world().Context<DialogueSystem>();
    GameManager* gm = GameManager::Instance();
    const VeskData fresh{};
    const VeskData& record = gm ? gm->veskData : fresh;

    auto show = [this](Ref<GameObject> UIManager::*entry, bool visible) {
        GameObject* o = (this->*entry).Get();
        if (!o) {
            return;
        }
        if (visible && !o->ActiveSelf()) {
            bEnableQuest = true;
        }
        o->SetActive(visible);
    };
    auto stateOf = [&](const QuestRow& row) {
        return row.source == Source::Quest ? dialogue.GetQuestState(row.quest) : record.*row.record;
    };

    for (size_t i = 0; i < std::size(kQuestRows); ++i) {
        if (i == kAccessCardRowAfter) {
            show(&U::QuestGuidePart3AccessCard,
                 dialogue.GetQuestState("FireQuest") == "success" && record.Part3_MainAccessCard == 0);
        }
        const QuestRow& row = kQuestRows[i];
        bool visible = Matches(row, stateOf(row));
        show(row.entry, visible);
        if (visible && row.entry == &U::QuestGuideLampTownManager) {
            if (GameObject* timer = TimerObject.Get()) {
                timer->SetActive(true);
            }
        }
    }

    if (bEnableQuest && !FadeRunning() && bCompleteRoutine) {
        bCompleteRoutine = false;
        StartSequence(NewQuestAlertRoutine(this));
    }
    setQuestRect();
}

Sequence UIManager::NewQuestAlertRoutine(UIManager* self) {
    co_await Wait(0.3);
    if (!self->FadeRunning()) {
        languageController* lc = languageController::Instance();
        self->ShowAlert(lc ? lc->setAlert(languageController::ObjectName::quest) : std::string());
        if (SoundsManager* sounds = SoundsManager::Instance()) {
            sounds->PlaySoundsFx(SoundsManager::SoundsType::GETQUEST);
        }
        self->world().log().Info("퀘스트 획득");
    }
    co_await Wait(5);
    self->bCompleteRoutine = true;
}

void UIManager::setQuestRect() {
    if (GameObject* list = PQuest.Get()) {
        if (auto* rect = list->GetComponent<RectTransform>()) {
            LayoutGroup::RebuildImmediate(*rect);
        }
    }
}

void UIManager::QuestRoutine_2() {
    StartSequence(QuestListShowRoutine(this));
}

Sequence UIManager::QuestListShowRoutine(UIManager* self) {
    co_await Wait(0.5);
    if (GameObject* list = self->PQuest.Get()) {
        list->SetActive(true);
    }
}

void UIManager::SetOldFamerQuest(bool flag) {
    if (GameObject* entry = QuestOldFamer.Get()) {
        entry->SetActive(flag);
    }
    if (flag) {
        languageController* lc = languageController::Instance();
        ShowAlert(lc ? lc->setAlert(languageController::ObjectName::quest) : std::string());
    }
}

void UIManager::SetquestUpdate(QuestCheckerController::CheckerType checkerType) {
    QuestUpdate* banner = questUpdate.Get();
    if (!banner) {
        return;
    }
    banner->gameObject().SetActive(true);
    banner->SetQuest(checkerType);
}

void UIManager::EscapeSubQuestStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->veskData.EscapeSubQuestNumber != 0) {
        return;
    }
    SetquestUpdate(QuestCheckerController::CheckerType::EscapeSub1);
    gm->veskData.EscapeSubQuestNumber = 1;
    gm->SaveVeskData();
    world().Context<DialogueSystem>().SetVariable("EscapeSubQuestNumber", 1);
}

} // namespace vesk
