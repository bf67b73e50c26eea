/*
 * Builds the reveal of the journey map and plays it. OnEnable sorts the indexes of PartList into
 * those the current room implies and the rest. CheckData then merges these with the seen endings
 * and the reached one into TotalEndingList, and EndringRoutine shows the entries one at a time in
 * that list's order. OnEnable has to run before CheckData, because the reset CheckData makes
 * outside the menu overwrites the room and counters that setInit reads. The node lists all hold
 * positions in PartList, so reordering PartList changes what they mean.
 */
#include "chapters/late/endings/EndingScrollManager.h"

#include "chapters/early/FactoryManagerController.h"
#include "chapters/late/endings/EndingPart.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/SoundsManager.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "world/PlayerController.h"

#include <algorithm>
#include <array>

namespace vesk {

VESK_DEFINE_COMPONENT(EndingScrollManager, "EndingScrollManager")

namespace {

using Room = GameManager::RoomPosition;
constexpr int kEndings = 7;

// The order must match the lists in EndingNodes, since both are read with the same ending number;
// swapping two names would log one ending while the map shows another.
constexpr std::array<std::string_view, kEndings> kEventNames = {
    "EscapeFail", "EscapeSuccess", "revolutionary_army_Kill", "revolutionary_army", "headmaster_kill",
    "headmaster", "hidden"};

bool In(Room room, std::initializer_list<Room> rooms) {
    return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
}

void Append(std::vector<int>& to, std::initializer_list<int> nodes) {
    to.insert(to.end(), nodes);
}

// The bag and route counters a new run starts without.
constexpr std::array kRunItems = {&GameManagerData::spoon,
                                  &GameManagerData::stringline,
                                  &GameManagerData::Brokenparts,
                                  &GameManagerData::ChurchPass,
                                  &GameManagerData::FarmPass,
                                  &GameManagerData::wateringCan,
                                  &GameManagerData::Map,
                                  &GameManagerData::Accesscard,
                                  &GameManagerData::FactoryBrooch,
                                  &GameManagerData::engineerBrooch,
                                  &GameManagerData::slpeepingJuice,
                                  &GameManagerData::Juice,
                                  &GameManagerData::sleepingpill,
                                  &GameManagerData::FactoryPill,
                                  &GameManagerData::SubmarinKey,
                                  &GameManagerData::FulltimeFamer,
                                  &GameManagerData::Drug,
                                  &GameManagerData::PillRecipe,
                                  &GameManagerData::isChoiceMember,
                                  &GameManagerData::isEscapeShip};

} // namespace

void EndingScrollManager::Bind(ClassBuilder& b) {
    b.Field("StartDelay", &EndingScrollManager::StartDelay);
    b.Field("Delay", &EndingScrollManager::Delay);
    b.Field("List_EscapeFail", &EndingScrollManager::List_EscapeFail);
    b.Field("List_EscapeSuccess", &EndingScrollManager::List_EscapeSuccess);
    b.Field("List_revolutionary_army_Kill", &EndingScrollManager::List_revolutionary_army_Kill);
    b.Field("List_revolutionary_army", &EndingScrollManager::List_revolutionary_army);
    b.Field("List_headmaster_kill", &EndingScrollManager::List_headmaster_kill);
    b.Field("List_headmaster", &EndingScrollManager::List_headmaster);
    b.Field("List_hidden", &EndingScrollManager::List_hidden);
    b.Field("isMenu", &EndingScrollManager::isMenu);
    b.Field("content", &EndingScrollManager::content);
    b.Field("PartList", &EndingScrollManager::PartList);
    b.Method("CheckData", &EndingScrollManager::CheckData);
    b.Method("SetNoneData", &EndingScrollManager::SetNoneData);
}

const std::vector<int>* EndingScrollManager::EndingNodes(int ending) const {
    // The pointers refer to this component's own fields, so a result is valid only while the
    // component lives, and it sees later changes to the field. The position in the array is the
    // ending number.
    const std::array<const std::vector<int>*, kEndings> lists = {&List_EscapeFail,
                                                                 &List_EscapeSuccess,
                                                                 &List_revolutionary_army_Kill,
                                                                 &List_revolutionary_army,
                                                                 &List_headmaster_kill,
                                                                 &List_headmaster,
                                                                 &List_hidden};
    return ending >= 0 && ending < kEndings ? lists[static_cast<size_t>(ending)] : nullptr;
}

std::string_view EndingScrollManager::EventName(int ending) {
    return ending >= 0 && ending < kEndings ? kEventNames[static_cast<size_t>(ending)] : std::string_view();
}

void EndingScrollManager::Start() {
    if (GameObject* c = content.Get()) {
        initContentPos = {c->transform().localPosition.x, c->transform().localPosition.y};
    }
    started_ = true;
}

void EndingScrollManager::OnEnable() {
    // This must happen here and not in CheckData, whose reset puts the room back to port: a run
    // that ended in the factory would then count only node 0 as its path.
    setInit();
    if (!isMenu) {
        if (SoundsManager* sounds = SoundsManager::Instance()) {
            sounds->ChangeBGM(SoundsManager::BGMType::CreditBGM);
            sounds->StopSoundsFx(SoundsManager::SoundsType::SubmarineEngine);
        }
    }
}

void EndingScrollManager::OnDisable() {
    // started_ covers a disable before Start, when initContentPos holds no measured position and
    // the content would jump to it. Only x and y are restored; z becomes 0.
    if (GameObject* c = content.Get(); c && started_) {
        c->transform().localPosition = Vector3{initContentPos.x, initContentPos.y, 0};
    }
}

// Each group of rooms lists the whole path up to its stage, not just the last node. For Room::vent
// and a PartList of six, NowPosition becomes 0, 1 and DefalutPosition 2, 3, 4, 5.
void EndingScrollManager::setInit() {
    NowPosition.clear();
    DefalutPosition.clear();
    GameManager* gm = GameManager::Instance();
    if (gm) {
        const Room room = gm->roomPosition;
        if (In(room, {Room::underWater, Room::port, Room::ship})) {
            Append(NowPosition, {0});
        }
        if (In(room, {Room::room, Room::seawork, Room::vent})) {
            Append(NowPosition, {0, 1});
        }
        if (In(room, {Room::wareHouse, Room::lampTown, Room::steeldoor, Room::hardwareStore, Room::Chapel})) {
            Append(NowPosition, {0, 1, 2});
        }
        if (In(room, {Room::skytown, Room::Domitory, Room::Storage, Room::FarmRoom, Room::orchard, Room::Farm,
                      Room::SkytownWareHouse, Room::FarmManagerRoom, Room::FarmManagerRoom_H})) {
            Append(NowPosition, {0, 1, 2, 3});
        }
        if (In(room, {Room::factory, Room::pharmacy, Room::machineroom, Room::factorymanagerroom,
                      Room::restroom, Room::mainfactoryroom, Room::powerroom, Room::anchoroom,
                      Room::emergencyarea, Room::submarineroom, Room::sea})) {
            Append(NowPosition, {0, 1, 2, 3, 4});
            // Node 5 joins the path only when isEscapeShip is 1; the rooms of the last group go
            // from 4 to 8 without it.
            if (gm->data.isEscapeShip == 1) {
                Append(NowPosition, {5});
            }
        }
        // underWater and ship are also in the first group, so they have already added node 0
        // before this test. The path that follows depends on isChoiceMember: 1 ends in 13, 2 ends
        // in 9, and another value adds nothing.
        if (In(room, {Room::Prison,
                      Room::SearchRoom,
                      Room::PartyRoom,
                      Room::Pool,
                      Room::Cliff,
                      Room::Passage,
                      Room::Kitchen,
                      Room::underWater,
                      Room::ship,
                      Room::residentialarea,
                      Room::School,
                      Room::Fountain,
                      Room::EmergencyLadder,
                      Room::Hallway_1,
                      Room::Hallway_2,
                      Room::hallway_3,
                      Room::hallway_4,
                      Room::wheelhouse,
                      Room::Recodingroom,
                      Room::Part6_steeldoor,
                      Room::leadersroom})) {
            if (gm->data.isChoiceMember == 1) {
                Append(NowPosition, {0, 1, 2, 3, 4, 8, 13});
            } else if (gm->data.isChoiceMember == 2) {
                Append(NowPosition, {0, 1, 2, 3, 4, 8, 9});
            }
        }
    }
    for (int i = 0; i < static_cast<int>(PartList.size()); ++i) {
        if (std::find(NowPosition.begin(), NowPosition.end(), i) == NowPosition.end()) {
            DefalutPosition.push_back(i);
        }
    }
}

// Merges node positions into TotalEndingList without moving entries that are already there. A true
// isNow upgrades an existing entry, while a false one leaves it as it is, so a cleared node never
// loses its mark here. With entries 0 and 1 both false, merging 1, 2 as true gives 0 false, 1
// true, 2 true.
void EndingScrollManager::SetEndingData(const std::vector<int>& _list, bool isNow) {
    const std::vector<int> copy = _list;
    // Only entries present before the call are searched, so a new position that occurs twice in
    // _list is appended twice.
    const size_t before = TotalEndingList.size();
    std::vector<int> fresh;
    for (int pos : copy) {
        bool usedUp = false;
        for (size_t i = 0; i < before; ++i) {
            if (TotalEndingList[i].postiion == pos) {
                if (isNow) {
                    TotalEndingList[i] = EndingTotal(true, pos);
                }
                usedUp = true;
                break;
            }
        }
        if (!usedUp) {
            fresh.push_back(pos);
        }
    }
    for (int pos : fresh) {
        TotalEndingList.emplace_back(isNow, pos);
    }
}

void EndingScrollManager::SetDefault() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        world().log().Warning("Ending reset without the game manager");
        return;
    }
    if (PlayerController* pc = gm->playerController.Get()) {
        pc->isFollowAnchor = false;
    }
    if (GameObject* fm = gm->FactoryManager.Get()) {
        if (auto* controller = fm->GetComponent<FactoryManagerController>()) {
            controller->isStartMove = false;
        }
    }
    gm->ChangeCamera(gm->Player.Get(), true);
    gm->gameStatus = GameManager::GameStatus::NOTING;
    gm->veskData.Part5_1EventCount = 0;
    gm->veskData.Part5_2EventCount = 0;
    gm->data.DroneBook = 0;
    gm->ResetQuestData();
    gm->data.isShootPoolGuard = false;
    gm->data.isDeadGateKeeper = false;
    gm->data.isBindGateKeeper = false;
    gm->roomPosition = Room::port;
    // This loop clears just what kRunItems names. isChoiceMember and isEscapeShip are among them,
    // so setInit has to have read both by now.
    for (int GameManagerData::*item : kRunItems) {
        gm->data.*item = 0;
    }
    gm->ResetQuestData();
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->isResetQuestData = true;
    }
    gm->ResetQuestData();
    gm->ChangeCamera(gm->Player.Get(), true);
    gm->GameIndex = 0;
    // Saving comes last so that the stored record has all the values set above.
    gm->SaveData();
}

// The order of the merges decides the order of the reveal as well as the marks: nodes of seen
// endings come first, then the rest of the current path, then the remaining nodes.
void EndingScrollManager::CheckData(int index) {
    if (!isMenu) {
        SetDefault();
    }
    TotalEndingList.clear();
    if (GameManager* gm = GameManager::Instance()) {
        const std::vector<int>& seen = gm->data.EndingList;
        for (int i = 0; i < kEndings && i < static_cast<int>(seen.size()); ++i) {
            if (seen[static_cast<size_t>(i)] == 1) {
                SetEndingData(*EndingNodes(i), false);
            }
        }
    }
    SetEndingData(NowPosition, true);
    // NowPosition and DefalutPosition together cover PartList, so each node has an entry after
    // this call and the uncleared ones are shown too.
    SetEndingData(DefalutPosition, false);
    for (const Ref<GameObject>& node : PartList) {
        if (GameObject* n = node.Get()) {
            n->SetActive(false);
        }
    }
    // By now the ending's nodes are in the list, so this marks them as cleared without changing
    // their place in the reveal: if node 5 stands there as false and the ending lists 5, it
    // becomes true where it is. SetNoneData gets null here and logs no event.
    if (const std::vector<int>* nodes = EndingNodes(index)) {
        SetEndingData(*nodes, true);
        if (auto* analytics = FirebaseNotificationContorller::Instance(world())) {
            analytics->LogEvent(std::string(EventName(index)));
        }
    }
    // A node list naming a node the map does not hold would reveal nothing there: drop it.
    const int nodeCount = static_cast<int>(PartList.size());
    std::erase_if(TotalEndingList,
                  [nodeCount](const EndingTotal& e) { return e.postiion < 0 || e.postiion >= nodeCount; });
    StartSequence(EndringRoutine(this));
}

Sequence EndingScrollManager::EndringRoutine(EndingScrollManager* self) {
    co_await Wait(self->StartDelay);
    // The size and the entry are read afresh each turn, because a CheckData call during a wait can
    // rebuild the list and would invalidate an iterator or a reference.
    for (size_t i = 0; i < self->TotalEndingList.size(); ++i) {
        const EndingTotal entry = self->TotalEndingList[i];
        const auto at = static_cast<size_t>(entry.postiion);
        if (GameObject* node = at < self->PartList.size() ? self->PartList[at].Get() : nullptr) {
            node->SetActive(true);
            if (auto* part = node->GetComponent<EndingPart>()) {
                part->SetView(entry.isNow);
            }
        }
        // The pause also follows a position with no object, which keeps the rhythm even. With the
        // defaults of 1.5 and 0.5 the first entry appears after about 1.5 s and the fifth after
        // about 3.5 s.
        co_await Wait(self->Delay);
    }
}

} // namespace vesk
