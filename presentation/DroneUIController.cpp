/*
 * Fills the pages of the place overview from the game manager's progress. Each opening runs the
 * tutorial step, then CheckUI, then the appear animation. CheckUI writes the titles, resets the
 * fills, sets each page's percentage and bar, draws finished pages full and highlights the current
 * room last. kEntries drives titles and pages, kHighlights maps rooms to entries, and PageOf maps
 * rooms to pages, so a new room may need a change in all three. Closing the panel ends the drone
 * tutorial.
 */
#include "presentation/DroneUIController.h"

#include "chapters/early/OldmanPrision.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/l10n/Localization.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/UiAppearGroup.h"
#include "presentation/CameraEffectController.h"
#include "presentation/GameResources.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(DroneUIController, "DroneUIController")

namespace {

using D = DroneUIController;
using Room = GameManager::RoomPosition;
using EntryField = Ref<GameObject> D::*;

enum class TitleKind {
    Visited, // the room's name once visited, else "???"
    Always,  // the room's name
    SkyTown, // the localization package's own term
};

// One place entry: `name` is the string its field is bound under, `page` groups it for FillPage,
// and `room` supplies the title. For SkyTown titles `room` is not read, so those rows carry `port`
// only to fill the column.
struct EntryRow {
    const char* name;
    EntryField member;
    int page;
    TitleKind title;
    Room room;
};

// Makes the bound name and the member pointer from the same token, so the two cannot drift apart.
#define VESK_DRONE_ENTRY(field, page, title, room)                                                           \
    { #field, &D::field, page, TitleKind::title, Room::room }

// Two rows may use the same room: Part2_Main shows the name of lampTown from the start,
// Part2_Lamptown only once it has been visited.
constexpr EntryRow kEntries[] = {
    VESK_DRONE_ENTRY(Part0_Main, 0, Always, port),
    VESK_DRONE_ENTRY(Part0_Ship, 0, Visited, ship),
    VESK_DRONE_ENTRY(Part0_Lodging, 0, Visited, room),
    VESK_DRONE_ENTRY(Part0_Seaweed, 0, Visited, seawork),
    VESK_DRONE_ENTRY(Part0_Vent, 0, Visited, vent),
    VESK_DRONE_ENTRY(Part2_Main, 1, Always, lampTown),
    VESK_DRONE_ENTRY(Part2_Warehouse, 1, Visited, wareHouse),
    VESK_DRONE_ENTRY(Part2_HardwareStore, 1, Visited, hardwareStore),
    VESK_DRONE_ENTRY(Part2_Lamptown, 1, Visited, lampTown),
    VESK_DRONE_ENTRY(Part2_Church, 1, Visited, Chapel),
    VESK_DRONE_ENTRY(Part2_Steeldoor, 1, Visited, steeldoor),
    VESK_DRONE_ENTRY(Part3_Main, 2, Always, skytown),
    VESK_DRONE_ENTRY(Part3_Dormitory, 2, Visited, Domitory),
    VESK_DRONE_ENTRY(Part3_FarmTool, 2, Visited, Storage),
    VESK_DRONE_ENTRY(Part3_FarmManagerRoom, 2, Visited, FarmManagerRoom),
    VESK_DRONE_ENTRY(Part3_FarmManagerRoom_H, 2, Visited, FarmManagerRoom_H),
    VESK_DRONE_ENTRY(Part3_wareHouse, 2, Visited, SkytownWareHouse),
    VESK_DRONE_ENTRY(Part3_Farm, 2, Visited, Farm),
    VESK_DRONE_ENTRY(Part3_Orchard, 2, Visited, orchard),
    VESK_DRONE_ENTRY(Part4_Main, 3, Always, factory),
    VESK_DRONE_ENTRY(Part4_Hostpital, 3, Visited, pharmacy),
    VESK_DRONE_ENTRY(Part4_Factory_Room, 3, Visited, machineroom),
    VESK_DRONE_ENTRY(Part4_FactoryManagerRoom, 3, Visited, factorymanagerroom),
    VESK_DRONE_ENTRY(Part4_RestRoom, 3, Visited, restroom),
    VESK_DRONE_ENTRY(Part4_EngineerArea, 3, Visited, mainfactoryroom),
    VESK_DRONE_ENTRY(Part4_Anchor_Office, 3, Visited, anchoroom),
    VESK_DRONE_ENTRY(Part4_Submarine, 3, Visited, submarineroom),
    VESK_DRONE_ENTRY(Part4_EmergencyArea, 3, Visited, emergencyarea),
    VESK_DRONE_ENTRY(Part4_PowerRoom, 3, Visited, powerroom),
    VESK_DRONE_ENTRY(Part5_Main, 4, SkyTown, port),
    VESK_DRONE_ENTRY(Part5_SearchBar, 4, Visited, SearchRoom),
    VESK_DRONE_ENTRY(Part5_PartyRoom, 4, Visited, PartyRoom),
    VESK_DRONE_ENTRY(Part5_Pool, 4, Visited, Pool),
    VESK_DRONE_ENTRY(Part5_Prison, 4, Visited, Prison),
    VESK_DRONE_ENTRY(Part5_Handrail, 4, Visited, Cliff),
    VESK_DRONE_ENTRY(Part5_Kitchen, 4, Visited, Kitchen),
    VESK_DRONE_ENTRY(Part5_Vent, 4, Visited, Passage),
    VESK_DRONE_ENTRY(Part6_1_Main, 5, SkyTown, port),
    VESK_DRONE_ENTRY(Part6_1_ResidentialArea, 5, Visited, residentialarea),
    VESK_DRONE_ENTRY(Part6_1_School, 5, Visited, School),
    VESK_DRONE_ENTRY(Part6_1_fountain, 5, Visited, Fountain),
    VESK_DRONE_ENTRY(Part6_1_Sewer, 5, Visited, sewer),
    VESK_DRONE_ENTRY(Part6_1_Park, 5, Visited, EmergencyLadder),
    VESK_DRONE_ENTRY(Part6_2_Main, 6, SkyTown, port),
    VESK_DRONE_ENTRY(Part6_2_MemroyRoom_Hallway, 6, Visited, Hallway_1),
    VESK_DRONE_ENTRY(Part6_2_MemoryRoom, 6, Visited, Recodingroom),
    VESK_DRONE_ENTRY(Part6_2_Wheelhouse_Hallway, 6, Visited, Hallway_2),
    VESK_DRONE_ENTRY(Part6_2_Wheelhouse, 6, Visited, wheelhouse),
    VESK_DRONE_ENTRY(Part6_2_Hallway, 6, Visited, hallway_3),
    VESK_DRONE_ENTRY(Part6_2_Steeldoor, 6, Visited, Part6_steeldoor),
    VESK_DRONE_ENTRY(Part6_2_LeaderRoom_hallway, 6, Visited, hallway_4),
    VESK_DRONE_ENTRY(Part6_2_LeaderRoom, 6, Visited, leadersroom),
    VESK_DRONE_ENTRY(Part6_2_LightHouse, 6, Visited, LightHouse),
};

#undef VESK_DRONE_ENTRY

// Several rooms may light the same entry, as School, schooIn and ProfessorRoom do. A room should
// have one row only, because HighlightOf stops at the first match.
struct HighlightRow {
    Room room;
    EntryField member;
};

// The farm manager's room lights the entry of the farm room; that room itself lights nothing.
constexpr HighlightRow kHighlights[] = {
    {Room::port, &D::Part0_Main},
    {Room::ship, &D::Part0_Ship},
    {Room::room, &D::Part0_Lodging},
    {Room::seawork, &D::Part0_Seaweed},
    {Room::vent, &D::Part0_Vent},
    {Room::lampTown, &D::Part2_Main},
    {Room::wareHouse, &D::Part2_Warehouse},
    {Room::hardwareStore, &D::Part2_HardwareStore},
    {Room::Chapel, &D::Part2_Church},
    {Room::steeldoor, &D::Part2_Steeldoor},
    {Room::skytown, &D::Part3_Main},
    {Room::Domitory, &D::Part3_Dormitory},
    {Room::Storage, &D::Part3_FarmTool},
    {Room::FarmRoom, &D::Part3_FarmManagerRoom},
    {Room::FarmManagerRoom_H, &D::Part3_FarmManagerRoom_H},
    {Room::SkytownWareHouse, &D::Part3_wareHouse},
    {Room::Farm, &D::Part3_Farm},
    {Room::orchard, &D::Part3_Orchard},
    {Room::factory, &D::Part4_Main},
    {Room::pharmacy, &D::Part4_Hostpital},
    {Room::machineroom, &D::Part4_Factory_Room},
    {Room::factorymanagerroom, &D::Part4_FactoryManagerRoom},
    {Room::restroom, &D::Part4_RestRoom},
    {Room::mainfactoryroom, &D::Part4_EngineerArea},
    {Room::anchoroom, &D::Part4_Anchor_Office},
    {Room::submarineroom, &D::Part4_Submarine},
    {Room::emergencyarea, &D::Part4_EmergencyArea},
    {Room::powerroom, &D::Part4_PowerRoom},
    {Room::SearchRoom, &D::Part5_SearchBar},
    {Room::PartyRoom, &D::Part5_PartyRoom},
    {Room::Pool, &D::Part5_Pool},
    {Room::Prison, &D::Part5_Prison},
    {Room::Cliff, &D::Part5_Handrail},
    {Room::Kitchen, &D::Part5_Kitchen},
    {Room::Passage, &D::Part5_Vent},
    {Room::residentialarea, &D::Part6_1_ResidentialArea},
    {Room::School, &D::Part6_1_School},
    {Room::schooIn, &D::Part6_1_School},
    {Room::ProfessorRoom, &D::Part6_1_School},
    {Room::Fountain, &D::Part6_1_fountain},
    {Room::sewer, &D::Part6_1_Sewer},
    {Room::EmergencyLadder, &D::Part6_1_Park},
    {Room::Hallway_1, &D::Part6_2_MemroyRoom_Hallway},
    {Room::Recodingroom, &D::Part6_2_MemoryRoom},
    {Room::Hallway_2, &D::Part6_2_Wheelhouse_Hallway},
    {Room::wheelhouse, &D::Part6_2_Wheelhouse},
    {Room::hallway_3, &D::Part6_2_Hallway},
    {Room::Part6_steeldoor, &D::Part6_2_Steeldoor},
    {Room::hallway_4, &D::Part6_2_LeaderRoom_hallway},
    {Room::leadersroom, &D::Part6_2_LeaderRoom},
    {Room::LightHouse, &D::Part6_2_LightHouse},
    {Room::LightHouseLadder, &D::Part6_2_LightHouse},
};

// Indexed by page, like kSectionBars and kSectionMax, so all three must keep the page order used
// in kEntries. The field numbers differ from the page numbers: page 1 uses FillText_2 and page 6
// uses FillText_6_2.
constexpr Ref<Text> D::*kSectionTexts[D::kPages] = {&D::FillText_0,  &D::FillText_2, &D::FillText_3,
                                                    &D::FillText_4,  &D::FillText_5, &D::FillText_6,
                                                    &D::FillText_6_2};
constexpr Ref<Image> D::*kSectionBars[D::kPages] = {&D::FillPart_0_1, &D::FillPart_2, &D::FillPart_3,
                                                    &D::FillPart_4,   &D::FillPart_5, &D::FillPart_6,
                                                    &D::FillPart_6_2};
// How many met conditions make a page 100%. Page 4 needs five although SectionCount tests eight
// there. No value may be 0, because CheckUI divides by it.
constexpr int kSectionMax[D::kPages] = {4, 4, 5, 5, 5, 1, 3};

constexpr const char* kUnknownPlace = "???";

// Accepts a null entry and returns null when the child or its component is missing, so callers
// test only the result. FillOf works the same way.
Text* TitleOf(const GameObject* entry) {
    GameObject* child = entry ? entry->FindChild("Title") : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}

Image* FillOf(const GameObject* entry) {
    GameObject* child = entry ? entry->FindChild("Fill") : nullptr;
    return child ? child->GetComponent<Image>() : nullptr;
}

void Paint(GameObject* entry, Color color, float fill) {
    if (Image* image = FillOf(entry)) {
        image->color = color;
        image->SetFillAmount(fill);
    }
}

// Changes the colour only; the fill amount stays as it was, which is why CheckUI zeroes the fills
// before the pages are drawn.
void Tint(GameObject* entry, Color color) {
    if (Image* image = FillOf(entry)) {
        image->color = color;
    }
}

// Only this exact text counts as done; an empty string or any other state does not.
bool Done(const std::string& questState) {
    return questState == "success";
}

// Only the value 1 counts as visited. A room beyond the end of RoomCome reads as not visited, so a
// shorter list does no harm.
bool Visited(const GameManager& gm, Room room) {
    const auto index = static_cast<size_t>(room);
    return index < gm.RoomCome.size() && gm.RoomCome[index] == 1;
}

// Only the value 1 selects route A; every other value is treated as the other route.
bool RouteA(const GameManager& gm) {
    return gm.data.isChoiceMember == 1;
}

// Page 5 is drawn full only along the way the route took.
bool FullOnPageFive(EntryField member, bool routeA) {
    // These three belong to both routes. Route A adds the school and the fountain, the other route
    // only the sewer.
    if (member == &D::Part6_1_Main || member == &D::Part6_1_ResidentialArea || member == &D::Part6_1_Park) {
        return true;
    }
    if (routeA) {
        return member == &D::Part6_1_School || member == &D::Part6_1_fountain;
    }
    return member == &D::Part6_1_Sewer;
}

} // namespace

void DroneUIController::Bind(ClassBuilder& b) {
    b.Field("tutorial", &D::tutorial);
    b.Field("Left", &D::Left);
    b.Field("Right", &D::Right);
    b.Field("animManager", &D::animManager);
    b.Field("simpleScrollSnap", &D::simpleScrollSnap);
    b.Field("MainColor", &D::MainColor);
    b.Field("FullColor", &D::FullColor);
    b.Field("FillText_0", &D::FillText_0);
    b.Field("FillText_2", &D::FillText_2);
    b.Field("FillText_3", &D::FillText_3);
    b.Field("FillText_4", &D::FillText_4);
    b.Field("FillText_5", &D::FillText_5);
    b.Field("FillText_6", &D::FillText_6);
    b.Field("FillText_6_2", &D::FillText_6_2);
    b.Field("FillPart_0_1", &D::FillPart_0_1);
    b.Field("FillPart_2", &D::FillPart_2);
    b.Field("FillPart_3", &D::FillPart_3);
    b.Field("FillPart_4", &D::FillPart_4);
    b.Field("FillPart_5", &D::FillPart_5);
    b.Field("FillPart_6", &D::FillPart_6);
    b.Field("FillPart_6_2", &D::FillPart_6_2);
    b.Field("TotalIndex", &D::TotalIndex);
    // Binds the entry fields from the table, so a new row needs no line of its own here.
    // Part3_SteelDoor has no row and is bound by hand below.
    for (const EntryRow& row : kEntries) {
        b.Field(row.name, row.member);
    }
    b.Field("Part3_SteelDoor", &D::Part3_SteelDoor);
    b.Field("oldmanPrision", &D::oldmanPrision);
    b.Field("isStart", &D::isStart);
    b.Method("CheckUI", &D::CheckUI);
    b.Method("CheckLeftRight", &D::CheckLeftRight);
    b.Method("Animate", &D::Animate);
    b.Method("SetPanel", &D::SetPanel);
    b.Method("DisableAnimStart", &D::DisableAnimStart);
}

void DroneUIController::OnEnable() {
    TutorialStep();
    CheckUI();
    Animate();
}

void DroneUIController::Start() {
    // From here on CheckUI scrolls to the current room's page by itself; before that it leaves the
    // scrolling to this method.
    isStart = true;
    SetPanel();
}

// Polls the scroll view, so the arrows also follow page changes that were not started from here.
void DroneUIController::FixedUpdate() {
    CheckLeftRight();
}

void DroneUIController::OnDisable() {
    EndDroneTutorial();
}

// ---------------------------------------------------------------- sections

int DroneUIController::SectionMax(int page) {
    // A page outside the range gives 0, which also caps SectionCount at 0 for it.
    return page >= 0 && page < kPages ? kSectionMax[page] : 0;
}

// Counts the conditions met on a page, up to its maximum. On page 0 a GameIndex of 6 passes the
// tests for 2, 4 and 6 but not the one for 9, so the result is 3 of 4.
int DroneUIController::SectionCount(int page, const GameManager& gm) {
    const int gi = gm.GameIndex;
    const VeskData& q = gm.veskData;
    const bool a = RouteA(gm);
    int n = 0;
    auto count = [&n](bool met) { n += met ? 1 : 0; };
    switch (page) {
    case 0:
        count(gi >= 2);
        count(gi >= 4);
        count(gi >= 6);
        count(gi >= 9);
        break;
    case 1:
        count(gi >= 15);
        count(Done(q.strManagerQuset));
        count(Done(q.SpeacialSeaweedQuest));
        count(Done(q.strSteeldoorPasswordQuest));
        break;
    case 2:
        count(Done(q.fruitQuest));
        count(Done(q.fullTimeFamerQuest));
        count(Done(q.FireQuest));
        count(Done(q.AccesscardQuest));
        count(q.Part3_MainAccessCard != 0);
        break;
    case 3:
        for (const std::string* s : {&q.deliveryManQuest, &q.FactoryManagerQuest, &q.FactorydoctorQuest,
                                     &q.EngineerComputerQuest, &q.FactorySelectMemeber}) {
            count(Done(*s));
        }
        break;
    case 4:
        for (const std::string* s : {&q.PartyroomQuest, &q.PartyroomQuest5_2, &q.MoveGuard,
                                     &q.DeadManMoveQuest, &q.CCTVQuest, &q.CCTV_Part5_2}) {
            count(Done(*s));
        }
        // The thresholds must match the route, since the other route's numbers are higher. There
        // an index of 907 meets one of its own two steps, but it would pass both 709 and 712.
        count(gi >= (a ? 709 : 907));
        count(gi >= (a ? 712 : 909));
        break;
    case 5:
        count(gi >= (a ? 715 : 912));
        break;
    case 6:
        // This quest counts on both routes; only the two index steps after it depend on the route.
        count(Done(q.MoveDoor));
        count(gi >= (a ? 720 : 919));
        count(gi >= (a ? 721 : 920));
        break;
    default:
        break;
    }
    // Page 4 counts the quests of both routes; a record that holds both (after travelling back
    // and taking the other route) must not read more than 100%.
    return std::min(n, SectionMax(page));
}

// Returns -1 for a room that is on no page; SnapRoutine then leaves the scroll view where it is.
int DroneUIController::PageOf(Room room) {
    switch (room) {
    case Room::port:
    case Room::ship:
    case Room::room:
    case Room::seawork:
    case Room::vent:
        return 0;
    case Room::wareHouse:
    case Room::lampTown:
    case Room::hardwareStore:
    case Room::Chapel:
    case Room::steeldoor:
        return 1;
    case Room::skytown:
    case Room::Domitory:
    case Room::Storage:
    case Room::FarmRoom:
    case Room::orchard:
    case Room::Farm:
    case Room::SkytownWareHouse:
    case Room::FarmManagerRoom:
    case Room::FarmManagerRoom_H:
        return 2;
    case Room::SearchRoom:
    case Room::PartyRoom:
    case Room::Pool:
    case Room::Prison:
    case Room::Cliff:
    case Room::Passage:
    case Room::Kitchen:
        return 4;
    case Room::residentialarea:
    case Room::School:
    case Room::Fountain:
    case Room::EmergencyLadder:
    case Room::schooIn:
    case Room::ProfessorRoom:
    case Room::sewer:
        return 5;
    case Room::Hallway_1:
    case Room::Recodingroom:
    case Room::Hallway_2:
    case Room::wheelhouse:
    case Room::hallway_3:
    case Room::Part6_steeldoor:
    case Room::hallway_4:
    case Room::leadersroom:
    case Room::LightHouse:
    case Room::LightHouseLadder:
        return 6;
    default:
        break;
    }
    // Page 3 is found by position: any room from factory to submarineroom in the enum that the
    // switch has not already taken. Moving or inserting enum values in that range changes which
    // rooms land here.
    const int value = static_cast<int>(room);
    if (value >= static_cast<int>(Room::factory) && value <= static_cast<int>(Room::submarineroom)) {
        return 3;
    }
    return -1;
}

GameObject* DroneUIController::HighlightOf(Room room) const {
    for (const HighlightRow& row : kHighlights) {
        if (row.room == room) {
            return (this->*row.member).Get();
        }
    }
    // Callers may pass this null straight to Paint, which then draws nothing.
    return nullptr;
}

// ---------------------------------------------------------------- refresh

void DroneUIController::CheckUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const languageController* lang = languageController::Instance();
    // Translated once before the loop, because several rows share the text.
    const std::string skyTown = world().Context<GameResources>().localization().Translate("SkyTown");
    for (const EntryRow& row : kEntries) {
        GameObject* entry = (this->*row.member).Get();
        if (Text* title = TitleOf(entry)) {
            std::string text;
            switch (row.title) {
            case TitleKind::Visited:
                text = !Visited(*gm, row.room) ? kUnknownPlace : lang ? lang->sePosition(row.room) : "";
                break;
            case TitleKind::Always:
                text = lang ? lang->sePosition(row.room) : "";
                break;
            case TitleKind::SkyTown:
                text = skyTown;
                break;
            }
            title->SetText(text);
        }
        if (Image* fill = FillOf(entry)) {
            // The reset has to come before FillPage: entries of unfinished pages are only tinted
            // there and would otherwise keep the fill of an earlier opening, such as the highlight
            // of a room since left.
            fill->SetFillAmount(0);
        }
    }
    // Not a place of its own, but reset with the rest so a past opening leaves nothing behind.
    if (Image* fill = FillOf(Part3_SteelDoor.Get())) {
        fill->SetFillAmount(0);
    }

    const bool routeA = RouteA(*gm);
    for (int page = 0; page < kPages; ++page) {
        const int count = SectionCount(page, *gm);
        const int max = SectionMax(page);
        if (Text* text = (this->*kSectionTexts[page]).Get()) {
            // 100.0 keeps the division in floating point, so the result is rounded rather than cut
            // off: 3 of 4 gives 75%, and 2 of 3 gives 66.67, shown as 67%.
            text->SetText(std::to_string(std::lround(count * 100.0 / max)) + "%");
        }
        if (Image* bar = (this->*kSectionBars[page]).Get()) {
            // Without the casts this would be an integer division, and the bar would stay at 0
            // until the page was complete.
            bar->SetFillAmount(static_cast<float>(count) / static_cast<float>(max));
        }
        FillPage(page, count >= max, routeA);
    }

    // Painted after the pages, so the current room shows in MainColor with a full fill even when
    // its page is finished and drawn in FullColor.
    Paint(HighlightOf(gm->roomPosition), MainColor, 1);

    if (isStart) {
        SetPanel();
    }
}

// On a finished page the entries get FullColor and a full fill. On an unfinished one they only
// take MainColor and keep the fill of 0 that CheckUI has just set.
void DroneUIController::FillPage(int page, bool finished, bool routeA) {
    auto draw = [&](GameObject* entry, bool full) {
        if (full) {
            Paint(entry, FullColor, 1);
        } else {
            Tint(entry, MainColor);
        }
    };
    for (const EntryRow& row : kEntries) {
        if (row.page == page) {
            // On page 5 a finished page is not enough; the entry must also lie on the route taken.
            // On route A the sewer is only tinted, on the other route the school and the fountain
            // are.
            draw((this->*row.member).Get(), finished && (page != 5 || FullOnPageFive(row.member, routeA)));
        }
    }
    // The steel door has no row in kEntries, so the loop misses it; it follows the state of page
    // 2.
    if (page == 2) {
        draw(Part3_SteelDoor.Get(), finished);
    }
}

// ---------------------------------------------------------------- pages and arrows

void DroneUIController::CheckLeftRight() {
    // Without a scroll view both arrows keep their state. Otherwise the left one is hidden on the
    // first page and the right one on the last.
    const ScrollSnap* snap = simpleScrollSnap.Get();
    if (!snap) {
        return;
    }
    const int page = snap->CurrentPage();
    if (GameObject* left = Left.Get()) {
        left->SetActive(page != 0);
    }
    if (GameObject* right = Right.Get()) {
        right->SetActive(page != kPages - 1);
    }
}

void DroneUIController::SetPanel() {
    StartSequence(SnapRoutine(this));
}

Sequence DroneUIController::SnapRoutine(DroneUIController* self) {
    co_await Wait(kSnapDelay);
    // Looked up after the wait, so the page is that of the room the player is in at that moment.
    GameManager* gm = GameManager::Instance();
    ScrollSnap* snap = self->simpleScrollSnap.Get();
    if (gm && snap) {
        if (const int page = PageOf(gm->roomPosition); page >= 0) {
            snap->GoToPage(page);
        }
    }
    // Runs even when there was nothing to scroll to, so the arrows are brought up to date either
    // way.
    self->CheckLeftRight();
}

// ---------------------------------------------------------------- appear and disappear

void DroneUIController::Animate() {
    GameManager* gm = GameManager::Instance();
    // A missing game manager or effect controller costs only the glitch; the panel still appears.
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->StartGlitch();
    }
    if (UiAppearGroup* anim = animManager.Get()) {
        anim->Appear();
    }
}

// Starts the disappear animation and a glitch but does not deactivate this object itself. The
// tutorial is ended by OnDisable, whenever that comes.
void DroneUIController::DisableAnimStart() {
    if (UiAppearGroup* anim = animManager.Get()) {
        anim->Disappear();
    }
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        // This is the timed overload; the one that takes a bool would switch a filter on with no
        // end.
        fx->SetGlitch(kGlitchSeconds);
    }
}

// ---------------------------------------------------------------- tutorial

void DroneUIController::TutorialStep() {
    // The key's absence marks the first opening. It is stored as soon as the overlay is shown, not
    // when the panel closes, so the next opening takes the other branch and hides the overlay. A
    // key that holds false, or no readable bool, leaves the overlay as it is.
    SaveStore& store = SaveManager::Store(world());
    GameObject* overlay = tutorial.Get();
    if (!store.KeyExists("D_tutorial")) {
        if (overlay) {
            overlay->SetActive(true);
        }
        store.SetBool("D_tutorial", true);
    } else if (store.TryGetBool("D_tutorial").value_or(false) && overlay) {
        overlay->SetActive(false);
    }
}

// Acts only in state 1 and moves to state 2 before doing anything else, so later closings return
// at the check and the old man's clock is not set again from here.
void DroneUIController::EndDroneTutorial() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->DroneTutorial != 1) {
        return;
    }
    gm->DroneTutorial = 2;
    // The new state is in both the game manager and the store before the UI is refreshed, so
    // CheckUI cannot read the old one.
    SaveManager::Store(world()).SetInt("DroneTutorial", gm->DroneTutorial);
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckUI();
    }
    // The old man's clock, then he walks back into the cell.
    if (OldmanPrision* oldman = oldmanPrision.Get()) {
        oldman->SetTime();
    } else if (TestCodeManager* tcm = TestCodeManager::Instance(); tcm && tcm->RoomOldMan) {
        // Used only when `oldmanPrision` is not set. The method is reached by its name as a
        // string, so renaming SetTime on the receiver needs a change here too.
        world().SendMessage(*tcm->RoomOldMan, "SetTime");
    }
}

} // namespace vesk
