/*
 * Plays, stops, mutes and cross-fades audio sources that are bound by name from the member pointer
 * tables below. Effects go through PlaySoundsFx, which turns a type into a source by a random
 * draw, a list's first entry or the EffectSources table, then switches its object on and plays it.
 * Music goes through ChangeBGM, which keeps the current track in m_bgm and one fade per track in
 * fades_. Muting is separate from volume, so CheckSetting and MuteAll can run during a fade
 * without disturbing it. Binding, muting and lookup all walk the tables, so a source left out of
 * them gets none of the three.
 */
#include "presentation/SoundsManager.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <string_view>

namespace vesk {

VESK_DEFINE_COMPONENT(SoundsManager, "SoundsManager")

namespace {

using Member = Ref<AudioSource> SoundsManager::*;
using ListMember = std::vector<Ref<AudioSource>> SoundsManager::*;
using S = SoundsManager;

// The name serves twice: Bind registers the field under it, and EffectSources matches effect types
// against it. Changing a string here therefore affects both the binding and the lookup.
struct NamedSource {
    std::string_view name;
    Member member;
};

// Sizes the lookup table and bounds the index in PlaySoundsFx, so both follow the enum when a type
// is added.
constexpr size_t kEffects = EnumCount<SoundsManager::SoundsType>();

// The effect group's single sources.
constexpr NamedSource kEffectSources[] = {
    {"Gun_Init", &S::Gun_Init},
    {"Gun_Shot", &S::Gun_Shot},
    {"Gun_Big", &S::Gun_Big},
    {"ShipHIt", &S::ShipHIt},
    {"ShipAlarm", &S::ShipAlarm},
    {"ShipAnchor", &S::ShipAnchor},
    {"ShipGas", &S::ShipGas},
    {"Door", &S::Door},
    {"Touch", &S::Touch},
    {"CompleteQuest", &S::CompleteQuest},
    {"GetQuest", &S::GetQuest},
    {"Harvest", &S::Harvest},
    {"BookScroll", &S::BookScroll},
    {"Part1_Watch", &S::Part1_Watch},
    {"Part1_Creep", &S::Part1_Creep},
    {"Part1_Mouse", &S::Part1_Mouse},
    {"Part1_VentDown", &S::Part1_VentDown},
    {"Part1_Hammer", &S::Part1_Hammer},
    {"Part1_Laver", &S::Part1_Laver},
    {"Part1_Machine", &S::Part1_Machine},
    {"Part1_Wiping", &S::Part1_Wiping},
    {"Radio", &S::Radio},
    {"JuiceMake", &S::JuiceMake},
    {"Light_PowerOff", &S::Light_PowerOff},
    {"Light_PowerOn", &S::Light_PowerOn},
    {"FlashLIght", &S::FlashLIght},
    {"Punch", &S::Punch},
    {"Church", &S::Church},
    {"Coin", &S::Coin},
    {"OpenBox", &S::OpenBox},
    {"SteelDoor", &S::SteelDoor},
    {"RunStep", &S::RunStep},
    {"Watering", &S::Watering},
    {"WarehouseBomb", &S::WarehouseBomb},
    {"cctv", &S::cctv},
    {"fire", &S::fire},
    {"Cabinet", &S::Cabinet},
    {"Whoosh", &S::Whoosh},
    {"Suprise", &S::Suprise},
    {"Drink", &S::Drink},
    {"EmergencyClick", &S::EmergencyClick},
    {"EmergencyAlarm", &S::EmergencyAlarm},
    {"DoctorEvent", &S::DoctorEvent},
    {"MissileExplostion", &S::MissileExplostion},
    {"MissleReady", &S::MissleReady},
    {"Missile", &S::Missile},
    {"SubmarineEngine", &S::SubmarineEngine},
    {"ComputerFix", &S::ComputerFix},
    {"SearchroomAlarm", &S::SearchroomAlarm},
    {"CCTV", &S::CCTV},
    {"Laugh", &S::Laugh},
    {"Creep", &S::Creep},
    {"KitchenAlarm", &S::KitchenAlarm},
    {"MakeJuice", &S::MakeJuice},
    {"VillainEvent", &S::VillainEvent},
    {"GearClick", &S::GearClick},
    {"SwearUnLock", &S::SwearUnLock},
    {"SewerOpen", &S::SewerOpen},
    {"CountDown", &S::CountDown},
    {"Expolsion_Hallway", &S::Expolsion_Hallway},
    {"WheelHouseRolling", &S::WheelHouseRolling},
    {"LeaderRoom_Door", &S::LeaderRoom_Door},
    {"DronBGM", &S::DronBGM},
    {"traumaSound", &S::traumaSound},
    {"Body", &S::Body},
    {"RaidoLine", &S::RaidoLine},
    {"BoxSlide", &S::BoxSlide},
    {"Ladder1", &S::Ladder1},
    {"Ladder2", &S::Ladder2},
    {"Ladder3", &S::Ladder3},
    {"HiddenEffect_1", &S::HiddenEffect_1},
    {"HiddenEffect_2", &S::HiddenEffect_2},
};

// Groups of interchangeable sources. They stand apart from the single ones because their members
// are vectors and a play has to choose one entry.
struct NamedList {
    std::string_view name;
    ListMember member;
};
// CheckSetting mutes every entry of these lists with the effects switch, not with the music
// switch.
constexpr NamedList kLists[] = {
    {"audioListeners", &S::audioListeners}, {"typingAudios", &S::typingAudios}, {"knocks", &S::knocks},
    {"sonicbooms", &S::sonicbooms},         {"LeverSounds", &S::LeverSounds},
};

// A row is found by using the BGMType value as the index, so the name only matters for binding.
struct Track {
    std::string_view name;
    Member member;
    float volume; // where the fade-in ends
};
// By BGMType; `Non` has no source.
constexpr Track kTracks[] = {
    {"", nullptr, 0},
    {"MainBGM", &S::MainBGM, 0.6f},
    {"GunBGM", &S::GunBGM, 0.6f},
    {"UnderWaterBGM", &S::UnderWaterBGM, 1.0f},
    {"ShipBGM", &S::ShipBGM, 0.1f},
    {"OpeningBGM", &S::OpeningBGM, 1.0f},
    {"Part1BGM", &S::Part1BGM, 0.6f},
    {"Part3BGM", &S::Part3BGM, 0.6f},
    {"Part4BGM", &S::Part4BGM, 0.6f},
    {"SearchroomBGM", &S::SearchroomBGM, 0.6f},
    {"PrisonBGM", &S::PrisonBGM, 0.6f},
    {"KitchenBGM", &S::KitchenBGM, 1.0f},
    {"PoolBGM", &S::PoolBGM, 0.6f},
    {"PartyBGM", &S::PartyBGM, 0.6f},
    {"CliffBGM", &S::CliffBGM, 0.6f},
    {"CreditBGM", &S::CreditBGM, 0.6f},
    {"VillianCombatBGM", &S::VillianCombatBGM, 0.6f},
    {"residentialareaBGM", &S::residentialareaBGM, 0.6f},
    {"InSchoolBGM", &S::InSchoolBGM, 0.6f},
    {"EmergencyLadderBGM", &S::EmergencyLadderBGM, 0.6f},
    {"Hallway_1BGM", &S::Hallway_1BGM, 0.6f},
    {"MemoryRoom_BGM", &S::MemoryRoom_BGM, 0.6f},
    {"SewerBGM", &S::SewerBGM, 0.6f},
    {"LightHouseBGM", &S::LightHouseBGM, 0.6f},
    {"WheelHouseBGM", &S::WheelHouseBGM, 0.6f},
    {"CombatBGM", &S::CombatBGM, 0.6f},
    {"LeaderRoomBGM", &S::LeaderRoomBGM, 0.6f},
    {"FountainBGM", &S::FountainBGM, 0.6f},
    {"FireBGM", &S::FireBGM, 0.6f},
    {"HiddenLamptown", &S::HiddenLamptown, 0.6f},
    {"HiddenFarm", &S::HiddenFarm, 0.6f},
};
// Only the number of rows is checked. Two rows in the wrong order would still compile and make
// ChangeBGM play the wrong track at the wrong volume.
static_assert(std::size(kTracks) == EnumCount<SoundsManager::BGMType>());

using T = SoundsManager::SoundsType;

// Effects whose source is not named like the type.
struct Renamed {
    T type;
    std::string_view source;
};
// A type missing from this list is looked up under its own enumerator name. T::Anchor, for
// example, becomes "ShipAnchor" and so reaches the ShipAnchor field, while T::Drink needs no row.
constexpr Renamed kRenamed[] = {
    {T::gunInit, "Gun_Init"},
    {T::gunShot, "Gun_Shot"},
    {T::gunBig, "Gun_Big"},
    {T::Anchor, "ShipAnchor"},
    {T::DOOR, "Door"},
    {T::TOUCH, "Touch"},
    {T::COMPLETEQUEST, "CompleteQuest"},
    {T::GETQUEST, "GetQuest"},
    {T::HARVEST, "Harvest"},
    {T::BOOKSCROLL, "BookScroll"},
    {T::WATCH, "Part1_Watch"},
    {T::CREEP, "Part1_Creep"},
    {T::MOUSE, "Part1_Mouse"},
    {T::VENTDOWN, "Part1_VentDown"},
    {T::HAMMER, "Part1_Hammer"},
    {T::LAVER, "Part1_Laver"},
    {T::MACHINE_PART1, "Part1_Machine"},
    {T::WIPING, "Part1_Wiping"},
    {T::HiddenPupEffect, "HiddenEffect_1"},
    {T::HiddenPupEffect_2, "HiddenEffect_2"},
};

// The single source of each effect type; none for the list and ladder types and `Part3BGM`
// (which names a music track).
const std::array<Member, kEffects>& EffectSources() {
    // Built once, on the first call, and shared from then on. It holds member pointers rather than
    // sources, so it stays valid whichever SoundsManager instance uses it.
    static const std::array<Member, kEffects> table = [] {
        std::array<Member, kEffects> out{};
        for (size_t i = 0; i < kEffects; ++i) {
            const T type = static_cast<T>(i);
            std::string_view name = EnumName(type);
            for (const Renamed& r : kRenamed) {
                if (r.type == type) {
                    name = r.source;
                }
            }
            // The match is exact in case, which keeps "cctv" and "CCTV" two separate sources. A
            // type that matches no name keeps the null pointer from the value-initialized array,
            // and callers test for that.
            for (const NamedSource& s : kEffectSources) {
                if (s.name == name) {
                    out[i] = s.member;
                }
            }
        }
        return out;
    }();
    return table;
}

// For these types a repeated request lets the running sound finish instead of starting it over.
// PlaySoundsFx asks this only after it has chosen a source, so for LeverEffect the rule covers
// just the entry drawn this time.
bool NeverRestarted(T type) {
    switch (type) {
    case T::ShipGas:
    case T::HARVEST:
    case T::WATCH:
    case T::CREEP:
    case T::HAMMER:
    case T::BOOKSCROLL:
    case T::WIPING:
    case T::Drink:
    case T::WheelHouseRolling:
    case T::DronBGM:
    case T::traumaSound:
    case T::LeverEffect:
        return true;
    default:
        return false;
    }
}

// Effects outside this set ignore StopSoundsFx and play to their end. The ranges are enumerator
// positions, so inserting or reordering types in the enum shifts which effects can be stopped.
bool Stoppable(T type) {
    const int v = static_cast<int>(type);
    // Position 10 passes and 11 does not, unless it is MOUSE or WIPING; 41 and 42 fall into the
    // gap between the last two ranges in the same way.
    return (v >= 0 && v <= 10) || type == T::MOUSE || type == T::WIPING || (v >= 37 && v <= 40) ||
           (v >= 43 && v <= 67);
}

// Accepts null, so callers can hand over an unset source or an empty list's pick directly. It has
// no isPlaying check: each call plays again.
void SwitchOnAndPlay(AudioSource* source) {
    if (source) {
        source->gameObject().SetActive(true);
        source->Play();
    }
}

} // namespace

void SoundsManager::Bind(ClassBuilder& b) {
    for (const NamedList& l : kLists) {
        b.Required(std::string(l.name), l.member);
    }
    for (const NamedSource& s : kEffectSources) {
        b.Required(std::string(s.name), s.member);
    }
    for (const Track& t : kTracks) {
        // The first row stands for `Non` and has a null member, so there is nothing to bind for
        // it.
        if (t.member) {
            b.Required(std::string(t.name), t.member);
        }
    }
    // These strings are the names by which the methods are reached from outside the code, so
    // renaming a C++ method must leave its string alone.
    b.Method("CheckSetting", &SoundsManager::CheckSetting);
    b.Method("MuteAll", &SoundsManager::MuteAll);
    b.Method("PlayClick", &SoundsManager::PlayClick);
    b.Method("PlayKnock", &SoundsManager::PlayKnock);
    b.Method("PlaySonicBooms", &SoundsManager::PlaySonicBooms);
    b.Method("PlayTyping", &SoundsManager::PlayTyping);
    b.Method("PlayLaugh", &SoundsManager::PlayLaugh);
    b.Method("PlayRadioLine", &SoundsManager::PlayRadioLine);
    b.Method("DrinkPlay", &SoundsManager::DrinkPlay);
    b.Method("PlayBookScroll", &SoundsManager::PlayBookScroll);
    b.Method("EmergencyClick_Play", &SoundsManager::EmergencyClick_Play);
    b.Method("PlayGunBGM", &SoundsManager::PlayGunBGM);
    b.Method("PlayMainBGM", &SoundsManager::PlayMainBGM);
    // Scene events pass the track by its number.
    b.Method("ChangevolumeTest", &SoundsManager::ChangevolumeTestByIndex);
}

void SoundsManager::Awake() {
    // The first manager to wake keeps the role; a later one stays alive but does not replace it.
    if (!instance_) {
        instance_ = this;
    }
}

void SoundsManager::Start() {
    CheckSetting();
}

void SoundsManager::OnDestroy() {
    // Without this test, destroying a second manager would clear the pointer to the one still
    // registered.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// Picks one entry at random, or null when the list is empty or the drawn entry is unset. The upper
// bound of Range is exclusive, so a list of three gives index 0, 1 or 2.
AudioSource* SoundsManager::PickFrom(const std::vector<Ref<AudioSource>>& list) {
    if (list.empty()) {
        return nullptr;
    }
    return list[static_cast<size_t>(world().random().Range(0, static_cast<int>(list.size())))].Get();
}

// Null covers three cases: `Non`, a value past the table, and a track whose source is unset. A
// negative value turns into a huge index in the cast and fails the same bound check.
AudioSource* SoundsManager::TrackSource(BGMType bGMType) const {
    const auto i = static_cast<size_t>(bGMType);
    if (i >= std::size(kTracks) || !kTracks[i].member) {
        return nullptr;
    }
    return (this->*kTracks[i].member).Get();
}

void SoundsManager::PlaySoundsFx(SoundsType soundsType) {
    const auto index = static_cast<size_t>(soundsType);
    if (index >= kEffects) {
        return;
    }
    AudioSource* source = nullptr;
    switch (soundsType) {
    case T::normalFoot:
        source = audioListeners.empty() ? nullptr : audioListeners.front().Get();
        break;
    case T::typing:
        source = PickFrom(typingAudios);
        break;
    case T::knock:
        source = PickFrom(knocks);
        break;
    case T::booms:
        source = PickFrom(sonicbooms);
        break;
    case T::LeverEffect:
        source = PickFrom(LeverSounds);
        break;
    case T::Ladder: {
        // Draw 0 gives Ladder1 and 1 gives Ladder2, while 2 and 3 both give Ladder3, which is
        // therefore heard more often than the others.
        const int draw = world().random().Range(0, 4);
        source = (draw == 0 ? Ladder1 : draw == 1 ? Ladder2 : Ladder3).Get();
        break;
    }
    default:
        if (Member m = EffectSources()[index]) {
            source = (this->*m).Get();
        }
        break;
    }
    if (!source) {
        return;
    }
    // Comes before the isPlaying test, so the object ends up switched on even when no new play
    // follows.
    source->gameObject().SetActive(true);
    if (NeverRestarted(soundsType) && source->isPlaying()) {
        return;
    }
    source->Play();
}

void SoundsManager::StopSoundsFx(SoundsType soundsType) {
    if (!Stoppable(soundsType)) {
        return;
    }
    const std::vector<Ref<AudioSource>>* list = nullptr;
    switch (soundsType) {
    case T::typing:
        list = &typingAudios;
        break;
    case T::knock:
        list = &knocks;
        break;
    case T::booms:
        list = &sonicbooms;
        break;
    default:
        break;
    }
    if (list) {
        // The entry that plays is not known, so all of them stop.
        for (const Ref<AudioSource>& entry : *list) {
            if (entry) {
                entry->Stop();
            }
        }
        return;
    }
    AudioSource* source = nullptr;
    // Footsteps use the first entry of their list for both play and stop, so this one source is
    // enough.
    if (soundsType == T::normalFoot) {
        source = audioListeners.empty() ? nullptr : audioListeners.front().Get();
    } else if (Member m = EffectSources()[static_cast<size_t>(soundsType)]) {
        source = (this->*m).Get();
    }
    if (source) {
        source->Stop();
    }
}

// Cross-fades to another track: the old one fades out while the new one fades in. Asking for the
// current track returns at once, so it neither restarts nor dips. `Non` has no source, so passing
// it only fades the music out.
void SoundsManager::ChangeBGM(BGMType bGMType) {
    if (bGMType == m_bgm) {
        return;
    }
    if (AudioSource* old = TrackSource(m_bgm)) {
        StartFade(m_bgm, FadeOut(old));
    }
    // Set after the old track's fade has been started, because that step still needs the previous
    // value, and set even when the new track has no source.
    m_bgm = bGMType;
    if (AudioSource* next = TrackSource(bGMType)) {
        StartFade(bGMType, FadeIn(next, kTracks[static_cast<size_t>(bGMType)].volume));
    }
}

void SoundsManager::StartFade(BGMType track, Sequence fade) {
    // One slot per track lets the two halves of a cross-fade run side by side. Going from MainBGM
    // to GunBGM and quickly back stops MainBGM's fade-out before its fade-in starts.
    SequenceHandle& running = fades_[static_cast<size_t>(track)];
    // Two fades on one source would fight over its volume, and a fade-out left running would
    // stop a track that has just come back.
    StopSequence(running);
    running = StartSequence(std::move(fade));
}

// Lowers the volume in 100 equal steps from wherever it stands, then stops the source. From 0.6,
// step 1 gives 0.594, step 50 gives 0.3 and step 100 exactly 0. The source is tested again after
// each wait because it may be gone by then.
Sequence SoundsManager::FadeOut(Ref<AudioSource> source) {
    const float start = source ? source->volume : 0.f;
    // Counted steps, so that rounding never adds a 101st.
    for (int step = 1; source && source->volume > 0; ++step) {
        source->volume = step >= 100 ? 0.f : start * static_cast<float>(100 - step) / 100.f;
        co_await Wait(0.01);
    }
    if (source) {
        source->Stop();
        source->volume = 0;
    }
}

Sequence SoundsManager::FadeIn(Ref<AudioSource> source, float target) {
    if (!source) {
        co_return;
    }
    source->volume = 0;
    source->gameObject().SetActive(true);
    source->Play();
    for (int step = 1; source && source->volume < target; ++step) {
        // Assigning the target itself at step 100 makes the loop condition false, whatever
        // rounding did to the earlier products.
        source->volume = step >= 100 ? target : target * static_cast<float>(step) / 100.f;
        co_await Wait(0.01);
    }
    if (source) {
        source->volume = target;
    }
}

// Applies the FX and BGM switches from the game data to every source in the tables, then saves. A
// changed switch must be written to the data before this call. Mute is set outright, so with music
// on, this also lifts an earlier MuteAll(true).
void SoundsManager::CheckSetting() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const bool fxMuted = !gm->data.FX;
    const bool musicMuted = !gm->data.BGM;
    for (const NamedSource& s : kEffectSources) {
        if (AudioSource* source = (this->*s.member).Get()) {
            source->mute = fxMuted;
        }
    }
    for (const NamedList& l : kLists) {
        for (const Ref<AudioSource>& entry : this->*l.member) {
            if (entry) {
                entry->mute = fxMuted;
            }
        }
    }
    for (const Track& t : kTracks) {
        if (AudioSource* source = t.member ? (this->*t.member).Get() : nullptr) {
            source->mute = musicMuted;
        }
    }
    gm->SaveData();
}

// Silences or restores the music for a while without touching the stored switches. With music
// switched off it returns early, so MuteAll(false) cannot make muted tracks audible.
void SoundsManager::MuteAll(bool flag) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->data.BGM) {
        return;
    }
    for (const Track& t : kTracks) {
        // FireBGM, HiddenLamptown and HiddenFarm keep their mute state and stay audible through
        // MuteAll(true).
        if (!t.member || t.member == &S::FireBGM || t.member == &S::HiddenLamptown ||
            t.member == &S::HiddenFarm) {
            continue;
        }
        if (AudioSource* source = (this->*t.member).Get()) {
            source->mute = flag;
        }
    }
    // The drone music belongs to the effects: the unmute gives it back the effects switch.
    if (DronBGM) {
        // With effects off, flag false still yields true here, so the source stays muted after the
        // music returns.
        DronBGM->mute = flag || !gm->data.FX;
    }
}

void SoundsManager::PlayClick() {
    PlaySoundsFx(T::TOUCH);
}

void SoundsManager::PlayKnock() {
    PlaySoundsFx(T::knock);
}

void SoundsManager::PlaySonicBooms() {
    PlaySoundsFx(T::booms);
}

void SoundsManager::PlayTyping() {
    SwitchOnAndPlay(PickFrom(typingAudios));
}

void SoundsManager::PlayLaugh() {
    SwitchOnAndPlay(Laugh.Get());
}

void SoundsManager::PlayRadioLine() {
    SwitchOnAndPlay(RaidoLine.Get());
}

// Unlike PlaySoundsFx with T::Drink, this calls Play even while the sound is still running.
void SoundsManager::DrinkPlay() {
    SwitchOnAndPlay(Drink.Get());
}

void SoundsManager::PlayBookScroll() {
    if (AudioSource* source = BookScroll.Get()) {
        source->gameObject().SetActive(true);
        // Keeps the same rule as NeverRestarted has for BOOKSCROLL: scrolling on does not cut the
        // running sound short.
        if (!source->isPlaying()) {
            source->Play();
        }
    }
}

void SoundsManager::EmergencyClick_Play() {
    SwitchOnAndPlay(EmergencyClick.Get());
    // The alarm is scheduled whether or not a click source was there to play.
    StartSequence(AlarmAfterClick(EmergencyAlarm));
}

// Takes the reference by value so that it lives in the coroutine through the wait, and tests it
// afterwards in case the source has gone.
Sequence SoundsManager::AlarmAfterClick(Ref<AudioSource> alarm) {
    co_await Wait(0.3);
    if (alarm) {
        alarm->Play();
    }
}

// Switches at once, without a fade. It bypasses ChangeBGM, so m_bgm, fades_ and the volumes stay
// as they were; PlayMainBGM does the same in reverse.
void SoundsManager::PlayGunBGM() {
    if (GunBGM) {
        GunBGM->Play();
    }
    if (MainBGM) {
        MainBGM->Stop();
    }
}

void SoundsManager::PlayMainBGM() {
    if (GunBGM) {
        GunBGM->Stop();
    }
    if (MainBGM) {
        MainBGM->Play();
    }
}

} // namespace vesk
