// The room music.
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"

#include <optional>

namespace vesk {

namespace {
using Room = GameManager::RoomPosition;
using Music = SoundsManager::BGMType;
using Sound = SoundsManager::SoundsType;

// Both ends of the range are included and compared by enumeration value, so the order in which
// RoomPosition declares its rooms matters: inserting or moving a room there can change which row
// it falls into. A single room has first equal to last.
struct MusicRow {
    Room first, last; // a range of rooms in enumeration order
    Music music;
    std::optional<Sound> effect = std::nullopt; // played with the music
    bool fireVariant = false;                   // FireBGM once the fire quest succeeded
};

// The first matching row wins. A row with Music::Non is not the same as no row: Passage passes Non
// to ChangeBGM, while a room outside the table leaves the current music alone.
constexpr MusicRow kRoomMusic[] = {
    {Room::underWater, Room::underWater, Music::UnderWater},
    {Room::port, Room::ship, Music::Ship},
    {Room::room, Room::seawork, Music::Part1},
    {Room::vent, Room::vent, Music::Part1, Sound::MOUSE},
    {Room::wareHouse, Room::wareHouse, Music::Normal},
    {Room::lampTown, Room::Chapel, Music::Normal},
    {Room::skytown, Room::FarmManagerRoom, Music::Part3, std::nullopt, true},
    {Room::FarmManagerRoom_H, Room::FarmManagerRoom_H, Music::Part3, std::nullopt, true},
    {Room::factory, Room::submarineroom, Music::FountainBGM},
    {Room::Fountain, Room::Fountain, Music::FountainBGM},
    {Room::sea, Room::sea, Music::UnderWater, Sound::SubmarineEngine},
    {Room::SearchRoom, Room::SearchRoom, Music::SearchroomBGM},
    {Room::PartyRoom, Room::PartyRoom, Music::PartyBGM},
    {Room::Pool, Room::Pool, Music::PoolBGM},
    {Room::Prison, Room::Prison, Music::PrisonBGM},
    {Room::Cliff, Room::Cliff, Music::CliffBGM},
    {Room::Passage, Room::Passage, Music::Non},
    {Room::School, Room::School, Music::Non},
    {Room::Kitchen, Room::Kitchen, Music::KitchenBGM},
    {Room::residentialarea, Room::residentialarea, Music::residentialareaBGM},
    {Room::EmergencyLadder, Room::EmergencyLadder, Music::EmergencyLadderBGM},
    {Room::Hallway_1, Room::Hallway_1, Music::Hallway_1BGM},
    {Room::Hallway_2, Room::Hallway_2, Music::Hallway_1BGM},
    {Room::hallway_3, Room::hallway_4, Music::Hallway_1BGM},
    {Room::Recodingroom, Room::Recodingroom, Music::MemoryRoom_BGM},
    {Room::wheelhouse, Room::wheelhouse, Music::WheelHouseBGM},
    {Room::leadersroom, Room::leadersroom, Music::LeaderRoomBGM},
    {Room::schooIn, Room::ProfessorRoom, Music::InSchoolBGM},
    {Room::sewer, Room::sewer, Music::SewerBGM},
    {Room::LightHouse, Room::LightHouseLadder, Music::LightHouseBGM},
};

// Returns a pointer into the static table, valid for the whole run, or null for a room that no row
// covers.
const MusicRow* MusicFor(Room room) {
    for (const MusicRow& row : kRoomMusic) {
        if (room >= row.first && room <= row.last) {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

// Reads the room from GameManager, so roomPosition must be updated before this is called.
void UIManager::SoundSetting() {
    SoundsManager* sounds = SoundsManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!sounds || !gm) {
        return;
    }
    // Done before the row is looked up, so the mouse sound ends even on entering a room without a
    // row. In the vent it is stopped here and started again below.
    sounds->StopSoundsFx(Sound::MOUSE);
    const MusicRow* row = MusicFor(gm->roomPosition);
    if (!row) {
        return;
    }
    Music music = row->music;
    // Needs both the row's flag and the exact text "success"; with another quest state these rooms
    // keep Part3.
    if (row->fireVariant && gm->veskData.FireQuest == "success") {
        music = Music::FireBGM;
    }
    sounds->ChangeBGM(music);
    if (row->effect) {
        sounds->PlaySoundsFx(*row->effect);
    }
}

} // namespace vesk
