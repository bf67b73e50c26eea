// The quest list of the HUD, the new-quest alert and the quest banner.
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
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

using Kind = QuestCheckerController::CheckerType;

// The source decides which of quest and record is valid; the other is null and must not be read.
// An unused second state is an empty view, which Matches skips.
struct QuestRow {
    Ref<GameObject> UIManager::*entry;
    Source source;
    const char* quest;             // Source::Quest
    std::string VeskData::*record; // Source::Record
    std::string_view states[2];    // shows when the state is one of these
    Kind kind;                     // whose title the entry shows
};

constexpr std::string_view kActive = "active";

// Builds a row that shows solely while the conversation system reports "active". Using the
// builders keeps source and pointer in agreement.
constexpr QuestRow QuestState(Ref<GameObject> UIManager::*entry, const char* quest, Kind kind) {
    return {entry, Source::Quest, quest, nullptr, {kActive, {}}, kind};
}
// The optional second state keeps an entry visible through a further stage: with "returnToNPC" the
// quest stays listed in that state as well as while active.
constexpr QuestRow RecordState(Ref<GameObject> UIManager::*entry, std::string VeskData::*record, Kind kind,
                               std::string_view second = {}) {
    return {entry, Source::Record, nullptr, record, {kActive, second}, kind};
}

using U = UIManager;
using V = VeskData;

// In refresh order. Row 15 (the Part 3 access card) and the timer of the warehouse manager's
// quest have their own steps below.
constexpr QuestRow kQuestRows[] = {
    // Route B's camera quest has no title of its own: it is route A's.
    QuestState(&U::QuestCCTV_5_2, "CCTV_Part5_2", Kind::ccvtQuest),
    QuestState(&U::QuestMoveGuard, "MoveGuard", Kind::MoveGuard),
    QuestState(&U::QuestSleeping, "PartyroomQuest5_2", Kind::Sleeping),
    QuestState(&U::QusetMoveDoor, "MoveDoor", Kind::moveDoor),
    QuestState(&U::QuestDroneCheck, "DroneCheck", Kind::DroneCheck),
    QuestState(&U::QuestCCTV, "CCTVQuest", Kind::ccvtQuest),
    QuestState(&U::QuestDeadMan, "DeadManMoveQuest", Kind::DeadManMove),
    QuestState(&U::QuestPartyRoomDrug, "PartyroomQuest", Kind::PartyroomQuest),
    QuestState(&U::QuestGetPill, "FactoryGetPill", Kind::Factory_GetPill),
    QuestState(&U::QuestSelectMember, "FactorySelectMemeber", Kind::Factory_SelectMember),
    QuestState(&U::QuestFactoryDrug, "FactoryDrug", Kind::Factory_Drug),
    QuestState(&U::QuestFactoryEscape, "FactoryEscapeQuest", Kind::FactoryEscape),
    QuestState(&U::QuestGuidePart0, "Part0Quest", Kind::part0),
    QuestState(&U::QuestGuideFire, "FireQuest", Kind::fire),
    // 15: QuestGuidePart3AccessCard
    RecordState(&U::QuestGuildeDoctor, &V::FactorydoctorQuest, Kind::factoryDoctor, "returnToNPC"),
    RecordState(&U::QuestGuideComputer, &V::EngineerComputerQuest, Kind::engineerComputer, "returnToNPC"),
    // The sea escape's title follows its stage (EscapeTitle).
    RecordState(&U::QuestGuideEspcae_Ship, &V::StartEscapeQuest, Kind::factoryManager_Escape, "returnToNPC"),
    RecordState(&U::QuestGuideFactoryManager, &V::FactoryManagerQuest, Kind::factoryManager, "returnToNPC"),
    QuestState(&U::QuestGuideSeaweed, "seaweed", Kind::seaweed),
    QuestState(&U::QuestGuideOldman, "part1MainQuest", Kind::OldMan),
    QuestState(&U::QuestGuideLampTownManager, "warehouseManagerQuest", Kind::LampTownManager),
    QuestState(&U::QuestGuidePopOwner, "PupOwnerQuest", Kind::PopOwner),
    QuestState(&U::QuestGuidePopOwnerSeaWeed, "SpeacialSeaweedQuest", Kind::PopOwnerMain),
    QuestState(&U::QuestGuideOldmanchess, "Oldmanchess", Kind::OldManchess),
    QuestState(&U::QuestGuideCopperWIre, "Copperwire", Kind::Copper),
    QuestState(&U::QuestGuideSteelDoorPassword, "steeldoorPasswordQuest", Kind::steeldoorpassword),
    RecordState(&U::QuestBuideCoinQuest, &V::strCoinQuest, Kind::Coin),
    RecordState(&U::QuestGuidePassword, &V::Part2PasswordQuest, Kind::steeldoorpassword_Info),
    RecordState(&U::QuestGuideFurit, &V::fruitQuest, Kind::fruit),
    RecordState(&U::QuestGuideFullTimeFamer, &V::fullTimeFamerQuest, Kind::fulltime),
    RecordState(&U::QuestGuideDeliveryMan, &V::deliveryManQuest, Kind::deliveryMan, "grantable"),
    RecordState(&U::QuestGuideAccessCard, &V::AccesscardQuest, Kind::accesscard),
};
// A zero-based index into kQuestRows: the access card is refreshed just before the row at 14,
// QuestGuildeDoctor. Adding or removing a row above that point means adjusting this number, or the
// step moves within the refresh order.
constexpr size_t kAccessCardRowAfter = 14; // row 15 follows the first fourteen

// The sea escape's three stages, as the quest model names them.
Kind EscapeTitle(int escapeNumber) {
    // Stage 1 and stage 2 have their own titles; 0 and other values fall back to the title the
    // table row carries.
    switch (escapeNumber) {
    case 1:
        return Kind::AnchorConversation;
    case 2:
        return Kind::EmergencyQuest;
    default:
        return Kind::factoryManager_Escape;
    }
}

// Writes to the Text component on the child named "Text"; an entry without that child or component
// keeps whatever it shows.
void SetEntryTitle(GameObject* entry, const languageController& lc, Kind kind) {
    GameObject* label = entry ? entry->FindChild("Text") : nullptr;
    if (Text* text = label ? label->GetComponent<Text>() : nullptr) {
        text->text = lc.GetQuestTitle(kind);
    }
}

// The empty check matters for record fields: a blank state would otherwise equal the unused second
// slot {} and show a quest that has not begun.
bool Matches(const QuestRow& row, const std::string& state) {
    for (std::string_view s : row.states) {
        if (!s.empty() && state == s) {
            return true;
        }
    }
    return false;
}
} // namespace

// Rewrites the titles of hidden entries too, so an entry is already right when it appears. Without
// a languageController the old titles stay.
void UIManager::SetQuestTitles() {
    const languageController* lc = languageController::Instance();
    if (!lc) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    for (const QuestRow& row : kQuestRows) {
        // The row is recognised by its member pointer, not its position, so reordering the table
        // does not break the escape title.
        const bool escape = row.entry == &U::QuestGuideEspcae_Ship;
        SetEntryTitle((this->*row.entry).Get(), *lc,
                      escape && gm ? EscapeTitle(gm->veskData.EscapeNumber) : row.kind);
    }
    // The access card has no table row, so the loop above does not reach it.
    SetEntryTitle(QuestGuidePart3AccessCard.Get(), *lc, Kind::part3_MainAccessCard);
}

// Judged by whether the scene-change view is switched on; a missing view counts as no fade.
bool UIManager::FadeRunning() const {
    GameObject* fade = ScenesChangeView.Get();
    return fade && fade->ActiveSelf();
}

// Recomputes the list from the current quest states, so it has to be called after a state changes.
// It may be repeated freely: an entry that is already visible does not raise the alert again.
void UIManager::CheckQuestGuide() {
    // Switched off first and back on in the loop when the warehouse manager's quest is visible, so
    // the timer disappears once that quest no longer matches.
    if (GameObject* timer = TimerObject.Get()) {
        timer->SetActive(false);
    }
    bEnableQuest = false;
    const DialogueSystem& dialogue = world().Context<DialogueSystem>();
    GameManager* gm = GameManager::Instance();
    // Stands in when there is no GameManager. It is a named local because record refers to it
    // until the end of the method.
    const VeskData fresh{};
    const VeskData& record = gm ? gm->veskData : fresh;

    // Applies visibility and notes new arrivals. The old state must be read before SetActive,
    // since just the change from hidden to visible counts as a new quest.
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
    // Tests the source before touching either pointer, because the unused one in the row is null.
    auto stateOf = [&](const QuestRow& row) {
        return row.source == Source::Quest ? dialogue.GetQuestState(row.quest) : record.*row.record;
    };

    for (size_t i = 0; i < std::size(kQuestRows); ++i) {
        if (i == kAccessCardRowAfter) {
            // Visible from the success of the fire quest until Part3_MainAccessCard leaves 0. The
            // quest state comes from the conversation system, not from the record's FireQuest.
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

    SetQuestTitles();
    // One alert covers however many entries appeared in this refresh. An entry that turns up
    // during a fade or a running alert is listed without one, as the next refresh already finds it
    // visible.
    if (bEnableQuest && !FadeRunning() && bCompleteRoutine) {
        // Cleared before the sequence starts, so another refresh during its first wait cannot
        // launch a second alert.
        bCompleteRoutine = false;
        StartSequence(NewQuestAlertRoutine(this));
    }
    // Comes last because the layout depends on which entries are active and on the length of their
    // titles.
    setQuestRect();
}

// Holds the alert slot for 0.3 + 5 = 5.3 of waiting, counted from the refresh that started it.
Sequence UIManager::NewQuestAlertRoutine(UIManager* self) {
    co_await Wait(0.3);
    // Checked again because a fade may have begun during the 0.3 wait. The alert is then dropped,
    // yet the wait of 5 still runs.
    if (!self->FadeRunning()) {
        languageController* lc = languageController::Instance();
        self->ShowAlert(lc ? lc->setAlert(languageController::ObjectName::quest) : std::string());
        if (SoundsManager* sounds = SoundsManager::Instance()) {
            sounds->PlaySoundsFx(SoundsManager::SoundsType::GETQUEST);
        }
        self->world().log().Info("퀘스트 획득");
    }
    co_await Wait(5);
    // Frees the slot taken in CheckQuestGuide; until this line runs, no further new-quest alert
    // can start from there.
    self->bCompleteRoutine = true;
}

// Forces the layout at once, so entries just shown or hidden do not leave the list with its former
// arrangement.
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

// Shows the whole list container after a pause of 0.5; which entries inside it are visible is left
// to CheckQuestGuide.
Sequence UIManager::QuestListShowRoutine(UIManager* self) {
    co_await Wait(0.5);
    if (GameObject* list = self->PQuest.Get()) {
        list->SetActive(true);
    }
}

// This entry is outside kQuestRows, so CheckQuestGuide neither shows nor hides it. The alert
// appears on every call with true, even when the entry is already visible, and does not go through
// bCompleteRoutine.
void UIManager::SetOldFamerQuest(bool flag) {
    if (GameObject* entry = QuestOldFamer.Get()) {
        entry->SetActive(flag);
    }
    if (flag) {
        languageController* lc = languageController::Instance();
        ShowAlert(lc ? lc->setAlert(languageController::ObjectName::quest) : std::string());
    }
}

// Switches the banner on and hands it the quest; hiding it again is not done here.
void UIManager::SetquestUpdate(QuestCheckerController::CheckerType checkerType) {
    QuestUpdate* banner = questUpdate.Get();
    if (!banner) {
        return;
    }
    banner->gameObject().SetActive(true);
    banner->SetQuest(checkerType);
}

// Runs once per record: it acts while EscapeSubQuestNumber is 0 and moves it to 1, so later calls
// return early and the banner does not reappear.
void UIManager::EscapeSubQuestStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->veskData.EscapeSubQuestNumber != 0) {
        return;
    }
    SetquestUpdate(QuestCheckerController::CheckerType::EscapeSub1);
    gm->veskData.EscapeSubQuestNumber = 1;
    gm->SaveVeskData();
    // The number is kept in two places, the saved record and the conversation system's variable,
    // and both must be set to the same value for conversations to see the new stage.
    world().Context<DialogueSystem>().SetVariable("EscapeSubQuestNumber", 1);
}

} // namespace vesk
