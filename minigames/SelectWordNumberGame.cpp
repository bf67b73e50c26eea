/*
 * Runs a digit keypad whose password type selects the expected code, the placeholder dashes and
 * the outcome of a right entry. Keys reach SelectNumber, which edits numberList or calls Confirm,
 * then redraws through SetText. Confirm compares the joined digits with Code() as text and lets
 * solved_ admit one success per opening; OnEnable clears both the digits and that latch. The coin
 * safe needs a second stage: the right code only opens the safe box, whose completion event then
 * starts the reward sequence, guarded by rewarded_.
 */
#include "minigames/SelectWordNumberGame.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/SafeBox.h"
#include "platform/device/NumberFormat.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/UIManager.h"
#include "world/HintManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SelectWordNumberGame, "SelectWordNumberGame")

namespace {
using Type = SelectWordNumberGame::passwordType;
using Sounds = SoundsManager::SoundsType;
namespace events = minigame::events;

constexpr const char* kWrongCode = "번호 찾기 실패";

// Read afresh at each call, so the gate's code, its logged event and its hint follow the current
// choice. Without a GameManager the answer is false, which gives the gate "699" instead of "646".
bool HardwareRoute() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->data.isChoiceMember == 2;
}

void SetChild(GameObject& panel, const char* name, bool shown) {
    if (GameObject* child = panel.FindChild(name)) {
        child->SetActive(shown);
    }
}
} // namespace

void SelectWordNumberGame::Bind(ClassBuilder& b) {
    b.Field("hintManager", &SelectWordNumberGame::hintManager);
    b.Field("HintButton", &SelectWordNumberGame::HintButton);
    b.Field("masterController", &SelectWordNumberGame::masterController);
    b.Field("CodeNumber", &SelectWordNumberGame::CodeNumber);
    b.Field("password", &SelectWordNumberGame::password);
    b.Field("safeBox", &SelectWordNumberGame::safeBox);
    b.Field("NoramlPassword", &SelectWordNumberGame::NoramlPassword);
    b.Required("PassWordText", &SelectWordNumberGame::PassWordText);
    b.Method("SelectNumber", &SelectWordNumberGame::SelectNumber);
    b.Method("SetHint", &SelectWordNumberGame::SetHint);
    b.Method("GetAccessCard", &SelectWordNumberGame::GetAccessCard);
    b.Method("SetText", &SelectWordNumberGame::SetText);
    b.Method("EndTween", &SelectWordNumberGame::EndTween);
}

std::string SelectWordNumberGame::Code() const {
    switch (password) {
    case Type::normal:
        return "93822";
    case Type::steeldoor:
        return "96090";
    case Type::codeGame:
        // Built from CodeNumber at the moment of the call, so a new number set while the panel is
        // open applies to the next confirm.
        return FormatGrouped(static_cast<int64_t>(CodeNumber));
    case Type::Cabinet:
        return "7680886";
    case Type::DroneBook:
        return "2";
    case Type::Part6_Gate:
        return HardwareRoute() ? "646" : "699";
    }
    return {};
}

// The fixed codes have as many dashes as digits, five for "93822" and seven for "7680886", so
// changing a code's length means changing its dashes here. The code game shows two whatever
// CodeNumber holds.
std::string SelectWordNumberGame::Dashes() const {
    switch (password) {
    case Type::normal:
    case Type::steeldoor:
        return "-----";
    case Type::codeGame:
        return "--";
    case Type::Cabinet:
        return "-------";
    case Type::DroneBook:
        return "-";
    case Type::Part6_Gate:
        return "---";
    }
    return {};
}

// Joins the digits in key order: 9, 3, 8, 2, 2 gives "93822". Because Confirm compares text,
// leading zeros count: 0 then 2 gives "02", which does not match the code "2".
std::string SelectWordNumberGame::Entry() const {
    std::string entry;
    for (int digit : numberList) {
        entry += std::to_string(digit);
    }
    return entry;
}

void SelectWordNumberGame::OnEnable() {
    numberList.clear();
    solved_.Reset();
    rewarded_.Reset();
    SetText();
    // Undoes ShowFoundView, which may have left these two panels on their found view in an earlier
    // opening.
    if (password == Type::Cabinet || password == Type::DroneBook) {
        SetChild(gameObject(), "SelectNumber", true);
        SetChild(gameObject(), "GridNumber", true);
        SetChild(gameObject(), "Exit", true);
        SetChild(gameObject(), "FindUI", false);
    }
    if (password == Type::steeldoor) {
        UIManager* ui = UIManager::Instance();
        if (GameObject* view = ui ? ui->SteerDoorTopPanel.Get() : nullptr) {
            view->SetActive(true);
        }
        minigame::Sound(Sounds::SteelDoor);
    }
    if (password == Type::normal) {
        if (SafeBox* box = safeBox.Get()) {
            box->gameObject().SetActive(true);
            // Paired with the Remove in OnDisable; without that, every reopening would add the
            // handler once more.
            box->OnCompleteHandler.Add(this, &SelectWordNumberGame::SafeBox_OnCompleteHandler);
        }
    }
}

void SelectWordNumberGame::OnDisable() {
    if (password != Type::normal) {
        return;
    }
    if (SafeBox* box = safeBox.Get()) {
        box->OnCompleteHandler.Remove(this, &SelectWordNumberGame::SafeBox_OnCompleteHandler);
    }
    if (Collider2D* spot = NoramlPassword.Get()) {
        spot->SetEnabled(true);
    }
}

// The entry has no length limit; a surplus digit just makes it differ from the code. An index that
// is no digit, delete or confirm leaves the entry alone and only redraws it.
void SelectWordNumberGame::SelectNumber(int index) {
    if (solved_.Done()) {
        return; // solved in this opening: later taps change nothing
    }
    if (index >= 0 && index <= 9) {
        numberList.push_back(index);
    } else if (index == kDelete) {
        if (numberList.empty()) {
            return;
        }
        numberList.pop_back();
    } else if (index == kConfirm) {
        Confirm();
    }
    SetText();
}

void SelectWordNumberGame::Confirm() {
    // The digits stay after a confirm, right or wrong; the player deletes them.
    const std::string entry = Entry();
    const bool right = entry == Code();
    World& w = world();
    // In the cases that break, a success returns first, so only a wrong code reaches the log line
    // under the switch.
    switch (password) {
    case Type::normal:
        // The order of the two tests matters: a wrong entry stops at the first one, so it does not
        // use up the single success of this opening.
        if (right && solved_.Begin()) {
            if (SafeBox* box = safeBox.Get()) {
                box->gameObject().SetActive(true);
                box->SetOpen();
            }
            minigame::LogEvent(w, events::kCoinQuestComplete);
            return;
        }
        break;
    case Type::steeldoor:
        if (right && solved_.Begin()) {
            gameObject().SetActive(false);
            UIManager* ui = UIManager::Instance();
            if (GameObject* view = ui ? ui->SteerDoorTopPanel.Get() : nullptr) {
                w.SendMessage(*view, "SetOpen"); // SteelDoorController::SetOpen
            }
            minigame::LogEvent(w, events::kSteelDoorComplete);
            return;
        }
        break;
    case Type::codeGame:
        if (right && solved_.Begin()) {
            minigame::LogEvent(w, events::kCodeGameComplete);
            if (GameManager* gm = GameManager::Instance()) {
                // The quest state is kept in two places, here and in the dialogue system's quest
                // field below; both must get the same value.
                gm->veskData.EngineerComputerQuest = "returnToNPC";
            }
            w.Context<DialogueSystem>().SetQuestField("EngineerComputerQuest", "State",
                                                      ScriptValue{std::string("returnToNPC")});
        } else {
            w.log().Info(kWrongCode);
        }
        // The terminal answers every entry, wrong ones included.
        OnFindEventHandler.Raise(entry);
        return;
    case Type::Cabinet:
        if (right && solved_.Begin()) {
            minigame::LogEvent(w, events::kCabinetComplete);
            ShowFoundView();
            minigame::Sound(Sounds::Cabinet);
            OnFindCabinetHandler.Raise();
            return;
        }
        break;
    case Type::DroneBook:
        if (right && solved_.Begin()) {
            ShowFoundView();
            OnFindCabinetHandler.Raise();
            return;
        }
        break;
    case Type::Part6_Gate:
        if (right && solved_.Begin()) {
            minigame::LogEvent(w, HardwareRoute() ? events::kGateHardware : events::kGateHeadmaster);
            OnFindEventHandler.Raise(entry);
        }
        return; // a wrong code does nothing more
    }
    w.log().Info(kWrongCode);
}

// Mirror image of the child switching in OnEnable: a child added to one list needs its opposite in
// the other.
void SelectWordNumberGame::ShowFoundView() {
    SetChild(gameObject(), "FindUI", true);
    SetChild(gameObject(), "SelectNumber", false);
    SetChild(gameObject(), "GridNumber", false);
    SetChild(gameObject(), "Exit", false);
}

void SelectWordNumberGame::SetHint() {
    if (password != Type::Part6_Gate) {
        return;
    }
    if (HintManager* hints = hintManager.Get()) {
        // Picks by the same test as Code(), so the hint and the expected code belong to the same
        // route.
        hints->SetHint(static_cast<int>(HardwareRoute() ? GameManager::HintType::Hallway_Revolution_SteelDoor
                                                        : GameManager::HintType::Hallway_SteelDoor));
    }
}

void SelectWordNumberGame::GetAccessCard() {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->mainAccesscardGet(true);
    }
    minigame::ShowResult(languageController::ObjectName::accesscard);
    gameObject().SetActive(false);
}

void SelectWordNumberGame::SetText() {
    Text* display = PassWordText.Get();
    if (!display) {
        return;
    }
    if (numberList.empty()) {
        display->text = Dashes();
        return;
    }
    display->text = Entry();
    // One blink at a time. The digits are already updated above, so a key pressed during a blink
    // still shows at once.
    if (bTween) {
        return;
    }
    bTween = true;
    // The callback runs about 0.75 s later, after three loops of 0.25 s, when the keypad may be
    // gone. It therefore holds a Ref and checks it instead of using this.
    Ref<SelectWordNumberGame> self = this;
    tween::ColorTo(*display, Color{1, 1, 1, 0.1f}, 0.25f).From().SetLoops(3).OnComplete([self] {
        if (SelectWordNumberGame* keypad = self.Get()) {
            keypad->EndTween();
        }
    });
}

void SelectWordNumberGame::EndTween() {
    bTween = false;
}

// Separate from solved_, which is already used up when the code is confirmed: this latch keeps a
// repeated completion event from paying the reward twice.
void SelectWordNumberGame::SafeBox_OnCompleteHandler() {
    if (!rewarded_.Begin()) {
        return;
    }
    StartSequence(SafeBoxEnd(this));
}

// Pays out 0.3 s after the safe completes. The panel is hidden last, since closing it leads to
// OnDisable, which drops the safe's handler and enables the coin-safe spot again.
Sequence SelectWordNumberGame::SafeBoxEnd(SelectWordNumberGame* self) {
    if (GameObject* master = self->masterController.Get()) {
        self->world().SendMessage(*master, "setEnableBox"); // ChapelMasterController
    }
    co_await Wait(0.2);
    co_await Wait(0.1);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->GetCoins(false); // the coin checkpoint without a scene change
    }
    minigame::ShowResult(languageController::ObjectName::Coin);
    self->gameObject().SetActive(false);
}

} // namespace vesk
