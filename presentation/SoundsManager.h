/*
 * Gives the game one place to play and stop sound effects by SoundsType and to switch music by
 * BGMType. Both enums select among AudioSource references held as public fields, and m_bgm
 * remembers which track is in force. ChangeBGM is the way into a music change, and
 * ChangevolumeTest and its integer twin simply forward to it. Running fades are kept per track in
 * fades_, so the fade of an old track and that of a new one do not share a handle. Other code
 * reaches the component through the static Instance pointer.
 */
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <array>
#include <vector>

namespace vesk {

// The sound singleton: one source per effect and per music track, all placed in the scene. Music
// changes fade the old track out and the new one in over 100 steps of 0.01 s.
class SoundsManager : public Component {
    VESK_COMPONENT(SoundsManager, Component)
public:
    // The values are implicit, running from normalFoot at 0, so an entry inserted in the middle
    // shifts those after it. Some names differ in case alone and are separate sounds: CREEP is 17
    // and Creep is 56, cctv is 39 and CCTV is 54.
    enum class SoundsType {
        normalFoot,
        typing,
        knock,
        booms,
        gunInit,
        gunShot,
        gunBig,
        ShipHIt,
        ShipAlarm,
        Anchor,
        ShipGas,
        DOOR,
        TOUCH,
        COMPLETEQUEST,
        GETQUEST,
        HARVEST,
        WATCH,
        CREEP,
        MOUSE,
        VENTDOWN,
        HAMMER,
        LAVER,
        MACHINE_PART1,
        BOOKSCROLL,
        WIPING,
        Radio,
        JuiceMake,
        Light_PowerOff,
        Light_PowerOn,
        FlashLIght,
        Punch,
        Church,
        Coin,
        OpenBox,
        SteelDoor,
        RunStep,
        // Shares its name with a music source below, although it is picked through the effect
        // calls; the entry in BGMType is called Part3.
        Part3BGM,
        Watering,
        WarehouseBomb,
        cctv,
        fire,
        Cabinet,
        Whoosh,
        Suprise,
        Drink,
        EmergencyClick,
        EmergencyAlarm,
        DoctorEvent,
        MissileExplostion,
        MissleReady,
        Missile,
        SubmarineEngine,
        ComputerFix,
        SearchroomAlarm,
        CCTV,
        Laugh,
        Creep,
        KitchenAlarm,
        MakeJuice,
        VillainEvent,
        GearClick,
        SwearUnLock,
        SewerOpen,
        CountDown,
        Expolsion_Hallway,
        WheelHouseRolling,
        LeaderRoom_Door,
        DronBGM,
        traumaSound,
        Ladder,
        Body,
        LeverEffect,
        RaidoLine,
        BoxSlide,
        HiddenPupEffect,
        HiddenPupEffect_2
    };

    // The position matters as well as the name, because ChangevolumeTestByIndex turns a plain
    // integer into one of these: 0 is Non, 4 is Ship and 30 is Hidden_Farm. Append new tracks at
    // the end to keep existing indices valid.
    enum class BGMType {
        Non,
        Normal,
        Gun,
        UnderWater,
        Ship,
        Opening,
        Part1,
        Part3,
        Part4BGM,
        SearchroomBGM,
        PrisonBGM,
        KitchenBGM,
        PoolBGM,
        PartyBGM,
        CliffBGM,
        CreditBGM,
        VillianCombatBGM,
        residentialareaBGM,
        InSchoolBGM,
        EmergencyLadderBGM,
        Hallway_1BGM,
        MemoryRoom_BGM,
        SewerBGM,
        LightHouseBGM,
        WheelHouseBGM,
        CombatBGM,
        LeaderRoomBGM,
        FountainBGM,
        FireBGM,
        Hidden_Lamptown,
        Hidden_Farm
    };

    static void Bind(ClassBuilder& b);
    // The pointer starts out null and is returned unchecked, so a caller that may run before it is
    // set has to test it. It is a plain pointer and gives the caller no ownership.
    static SoundsManager* Instance() { return instance_; }

    // --- effect sources (each named like its type unless the type maps elsewhere)
    std::vector<Ref<AudioSource>> audioListeners; // footsteps; entry 0 plays
    // Kept as lists, like the footsteps above, so several sources can stand behind a single sound
    // type; PickFrom takes a list of this shape.
    std::vector<Ref<AudioSource>> typingAudios;
    std::vector<Ref<AudioSource>> knocks;
    std::vector<Ref<AudioSource>> sonicbooms;
    std::vector<Ref<AudioSource>> LeverSounds;
    Ref<AudioSource> Gun_Init, Gun_Shot, Gun_Big, ShipHIt, ShipAlarm, ShipAnchor, ShipGas;
    Ref<AudioSource> Door, Touch, CompleteQuest, GetQuest, Harvest, BookScroll;
    Ref<AudioSource> Part1_Watch, Part1_Creep, Part1_Mouse, Part1_VentDown, Part1_Hammer, Part1_Laver,
        Part1_Machine, Part1_Wiping;
    Ref<AudioSource> Radio, JuiceMake, Light_PowerOff, Light_PowerOn, FlashLIght, Punch, Church, Coin,
        OpenBox, SteelDoor, RunStep, Watering, WarehouseBomb, cctv, fire, Cabinet, Whoosh, Suprise, Drink;
    Ref<AudioSource> EmergencyClick, EmergencyAlarm, DoctorEvent, MissileExplostion, MissleReady, Missile,
        SubmarineEngine, ComputerFix, SearchroomAlarm, CCTV, Laugh, Creep, KitchenAlarm, MakeJuice,
        VillainEvent, GearClick, SwearUnLock, SewerOpen, CountDown, Expolsion_Hallway, WheelHouseRolling,
        LeaderRoom_Door, DronBGM, traumaSound, Body, RaidoLine, BoxSlide;
    // The ladder has three sources here but a single Ladder entry in SoundsType, so type and field
    // do not match one to one.
    Ref<AudioSource> Ladder1, Ladder2, Ladder3, HiddenEffect_1, HiddenEffect_2;

    // --- music tracks
    Ref<AudioSource> MainBGM, GunBGM, UnderWaterBGM, ShipBGM, OpeningBGM, Part1BGM, Part3BGM, Part4BGM,
        SearchroomBGM, PrisonBGM, KitchenBGM, PoolBGM, PartyBGM, CliffBGM, CreditBGM, VillianCombatBGM,
        residentialareaBGM, InSchoolBGM, EmergencyLadderBGM, Hallway_1BGM, MemoryRoom_BGM, SewerBGM,
        LightHouseBGM, WheelHouseBGM, CombatBGM, LeaderRoomBGM, FountainBGM, FireBGM, HiddenLamptown,
        HiddenFarm;

    // The track in force.
    BGMType m_bgm = BGMType::Ship;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySoundsFx(SoundsType soundsType);
    void StopSoundsFx(SoundsType soundsType);
    // Fades the track in force out and `bGMType` in; the track in force again does nothing.
    void ChangeBGM(BGMType bGMType);
    // Touches no volume of its own: it is ChangeBGM under a second name, with the same fade and
    // the same no-op for the track in force.
    void ChangevolumeTest(BGMType bGMType) { ChangeBGM(bGMType); }
    // Mutes the effect and music groups by the data record's switches, then saves.
    void CheckSetting();
    // Mutes (true) or unmutes the music around an advert; nothing while music is switched off.
    void MuteAll(bool flag);

    // --- bound to buttons and animation events
    void PlayClick();
    void PlayKnock();
    void PlaySonicBooms();
    void PlayTyping();
    void PlayLaugh();
    void PlayRadioLine();
    void DrinkPlay();
    void PlayBookScroll();
    void EmergencyClick_Play();
    void PlayGunBGM();
    void PlayMainBGM();

private:
    // The source a track plays (none for `Non` and values outside the tracks).
    AudioSource* TrackSource(BGMType bGMType) const;
    // Must equal the number of BGMType entries: Non at 0 to Hidden_Farm at 30 makes 31. It sizes
    // fades_, so a track added to the enum needs this raised too, or it has no slot.
    static constexpr size_t kTrackCount = 31;
    // Static, with the reference taken by value, so the fade works on its own copy and does not
    // depend on which track the manager holds by then. At 100 steps of 0.01 s a full fade lasts
    // about one second.
    static Sequence FadeOut(Ref<AudioSource> source);
    // The level to reach comes from the caller, whereas FadeOut needs none.
    static Sequence FadeIn(Ref<AudioSource> source, float target);
    static Sequence AlarmAfterClick(Ref<AudioSource> alarm);
    // The track chooses the slot in fades_. Going from Ship to Gun uses two slots, so both fades
    // can run together; going back before they end replaces the fade on each of the two sources
    // instead of letting two fades pull at one volume.
    void StartFade(BGMType track, Sequence fade);
    // The cast does no range check. An index such as 31 still becomes a BGMType value, one for
    // which TrackSource gives no source.
    void ChangevolumeTestByIndex(int bGMType) { ChangeBGM(static_cast<BGMType>(bGMType)); }
    AudioSource* PickFrom(const std::vector<Ref<AudioSource>>& list);

    // One fade per track: a new fade on a source replaces the one running on it.
    std::array<SequenceHandle, kTrackCount> fades_{};
    // Being inline, this is the definition as well, so no source file has to define it and the
    // whole program shares one pointer.
    static inline SoundsManager* instance_ = nullptr;
};

} // namespace vesk

// The names carry no values, so their order is the sole link to the enum. Add, move or remove an
// entry in both places together.
VESK_ENUM_NAMES(vesk::SoundsManager::SoundsType, "normalFoot", "typing", "knock", "booms", "gunInit",
                "gunShot", "gunBig", "ShipHIt", "ShipAlarm", "Anchor", "ShipGas", "DOOR", "TOUCH",
                "COMPLETEQUEST", "GETQUEST", "HARVEST", "WATCH", "CREEP", "MOUSE", "VENTDOWN", "HAMMER",
                "LAVER", "MACHINE_PART1", "BOOKSCROLL", "WIPING", "Radio", "JuiceMake", "Light_PowerOff",
                "Light_PowerOn", "FlashLIght", "Punch", "Church", "Coin", "OpenBox", "SteelDoor", "RunStep",
                "Part3BGM", "Watering", "WarehouseBomb", "cctv", "fire", "Cabinet", "Whoosh", "Suprise",
                "Drink", "EmergencyClick", "EmergencyAlarm", "DoctorEvent", "MissileExplostion",
                "MissleReady", "Missile", "SubmarineEngine", "ComputerFix", "SearchroomAlarm", "CCTV",
                "Laugh", "Creep", "KitchenAlarm", "MakeJuice", "VillainEvent", "GearClick", "SwearUnLock",
                "SewerOpen", "CountDown", "Expolsion_Hallway", "WheelHouseRolling", "LeaderRoom_Door",
                "DronBGM", "traumaSound", "Ladder", "Body", "LeverEffect", "RaidoLine", "BoxSlide",
                "HiddenPupEffect", "HiddenPupEffect_2");
// Holds 31 names in the order of BGMType, matching kTrackCount; a new track therefore means
// changing the enum, that constant and this list.
VESK_ENUM_NAMES(vesk::SoundsManager::BGMType, "Non", "Normal", "Gun", "UnderWater", "Ship", "Opening",
                "Part1", "Part3", "Part4BGM", "SearchroomBGM", "PrisonBGM", "KitchenBGM", "PoolBGM",
                "PartyBGM", "CliffBGM", "CreditBGM", "VillianCombatBGM", "residentialareaBGM", "InSchoolBGM",
                "EmergencyLadderBGM", "Hallway_1BGM", "MemoryRoom_BGM", "SewerBGM", "LightHouseBGM",
                "WheelHouseBGM", "CombatBGM", "LeaderRoomBGM", "FountainBGM", "FireBGM", "Hidden_Lamptown",
                "Hidden_Farm");
