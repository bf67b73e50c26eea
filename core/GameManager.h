/*
 * Gives scene code one place to read and write story progress, move the camera, save, and start
 * timed story events. Callers fetch the manager through Instance() and then use its public fields
 * or methods. Because the fields are public, a direct write and a setter such as ChangeRoom have
 * the same effect, and neither tells other code about the change. Longer events pair a plain void
 * method that callers can invoke with routines returning a Sequence, most of them private. The
 * enums describe the current state, and the tables at the end give each enumerator a text name.
 */
#pragma once

#include "core/GameData.h"
#include "core/VeskData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

// These types appear below only as Ref arguments, pointers or references, so a declaration is
// enough here. Code that calls into one of them has to include its full header.
class CameraEffectController;
class CollectEffect;
class ConversationTrigger;
class BoxCollider2D;
class HintManager;
class LightingManager2D;
class MemoryCard;
class PlayerController;
class SaveStore;
class VirtualCamera;

// The central singleton of the main scene: the saved state, the input lock and the references
// that the story scripts share.
class GameManager : public Component {
    // Repeats the class and its base, so it has to change together with the declaration above.
    VESK_COMPONENT(GameManager, Component)
public:
    static void Bind(ClassBuilder& b);
    using Data = GameManagerData;

    // A scoped enum, so there is no implicit conversion to or from int. The manager holds one
    // status at a time, which means setting a new one discards the old one instead of stacking on
    // it.
    enum class GameStatus { NOTING, DO_FORCE, DO_SOMETHING, DO_QUEST, CONVERSATION, DO_EVENT };
    // Values follow declaration order, from underWater at 0 to FarmManagerRoom_H at 54. Inserting
    // a room in the middle renumbers every room after it, so a number kept from before the change
    // would then mean a different room. Names differ in case as well, as with Hallway_2 and
    // hallway_3, and must be typed exactly.
    enum class RoomPosition {
        underWater,
        port,
        ship,
        room,
        seawork,
        wareHouse,
        vent,
        lampTown,
        steeldoor,
        hardwareStore,
        Chapel,
        skytown,
        Domitory,
        Storage,
        FarmRoom,
        orchard,
        Farm,
        SkytownWareHouse,
        FarmManagerRoom,
        factory,
        pharmacy,
        machineroom,
        factorymanagerroom,
        restroom,
        mainfactoryroom,
        powerroom,
        anchoroom,
        emergencyarea,
        submarineroom,
        sea,
        SearchRoom,
        PartyRoom,
        Pool,
        Prison,
        Cliff,
        Passage,
        Kitchen,
        residentialarea,
        School,
        Fountain,
        EmergencyLadder,
        Hallway_1,
        Recodingroom,
        Hallway_2,
        wheelhouse,
        hallway_3,
        Part6_steeldoor,
        hallway_4,
        leadersroom,
        schooIn,
        ProfessorRoom,
        sewer,
        LightHouse,
        LightHouseLadder,
        FarmManagerRoom_H
    };
    // The "no ending" value is non, the last enumerator (7), not zero. A zeroed or
    // value-initialised EndingType therefore reads as EscapeFail, which is why the field below is
    // set to non explicitly.
    enum class EndingType {
        EscapeFail,
        EscapeSuccess,
        revolutionary_army_Kill,
        revolutionary_army,
        headmaster_kill,
        headmaster,
        hidden,
        non
    };
    enum class EffectType { seaWeed, fruit, seed, Coin };
    // Shares names such as steeldoor, Kitchen and Hallway_1 with RoomPosition. They don't clash
    // because both enums are scoped, but the numbers differ: Kitchen is 22 here and 36 there, so
    // the two can't be converted by casting. Non is last, at 24.
    enum class HintType {
        steeldoor,
        Deathsizer,
        Farm_Wheel,
        CodeGame,
        Doctor,
        CCTV_1,
        CCTV_2,
        Time,
        Cabinet,
        SubmarineKey,
        Hallway_1,
        Hallway_2,
        Hallway_3,
        Hallway_SteelDoor,
        Hallway_Revolution_1,
        Hallway_Revolution_2,
        Hallway_Revolution_3,
        Hallway_Revolution_SteelDoor,
        Sewer,
        Drag,
        FarmManager,
        outerwall,
        Kitchen,
        Gun,
        Non
    };

    // Returns the stored pointer without creating a manager, so the result is null until an
    // instance has been registered. The pointer carries no ownership.
    static GameManager* Instance() { return instance_; }

    // --- fields, in the game's order
    std::vector<int> QuestCoinList;
    std::vector<int> RoomCome;
    EndingType endingType = EndingType::non;
    int MemoryCardTutorial = 0;
    int DroneTutorial = 0;
    int BagTutorial = 0;
    int QuestTutorial = 0;
    bool isReview = false;
    bool isSpeacialEnding = false;
    Ref<GameObject> part0NPC;
    bool isPart0Event = false;
    bool bStartFactoryFarmerConversation = false;
    // A vector of bool packs its elements, so indexing yields a proxy object and a bool& or bool*
    // to an element can't be taken. It starts empty, and indexing it before it has been filled is
    // undefined behaviour.
    std::vector<bool> HintEnalbeList;
    bool SteelRoomEvent = false;
    Ref<GameObject> ShipGame;
    Ref<CameraEffectController> cameraEffectController;
    Ref<GameObject> ChapelMaster;
    VeskData veskData;
    // The saved-state record, of the type that Data aliases. The counters and flags declared
    // around it are separate members, so changing HarvestFruitCount, for example, does not by
    // itself alter this record or veskData.
    Data data;
    Ref<GameObject> warehouseManager;
    Ref<GameObject> FactoryManagerEvent_1;
    Ref<GameObject> FactoryQuest;
    Ref<GameObject> FactoryManager;
    Ref<GameObject> FactorySickPerson;
    Ref<GameObject> FactoryDoctor;
    Ref<GameObject> FactoryManagerEvent_2;
    Ref<GameObject> FarmFriend;
    // Set explicitly because port is value 1; a zero value would mean underWater.
    RoomPosition roomPosition = RoomPosition::port;
    int PartType = 0;
    std::vector<Ref<GameObject>> PartList;
    int GameIndex = 0;
    Ref<GameObject> LightGame;
    Ref<GameObject> RuningGame;
    Ref<CollectEffect> SeaWeedEffectController;
    Ref<CollectEffect> FruiteEffectController;
    Ref<CollectEffect> FruiteFulltimeEffectController;
    Ref<CollectEffect> seedEffectController;
    Ref<CollectEffect> CoinEffectController;
    Ref<VirtualCamera> virtualCamera;
    Ref<VirtualCamera> virtualCamera_top;
    Ref<GameObject> CameraPos1;
    Ref<GameObject> CameraPos2;
    Ref<GameObject> WorkerManager;
    Ref<GameObject> SpecialEndingObject;
    Ref<GameObject> SpeacialEndingPlayer;
    Ref<GameObject> Player;
    Ref<PlayerController> playerController;
    GameStatus gameStatus = GameStatus::NOTING;
    Ref<LightingManager2D> lightingManager;
    bool isKillScholl = false;
    bool saveInit = false;
    int ActionCount = 20;
    bool isLight = false;
    int HarvestFruitCount = 0;
    int fullTimeFamerQuestItme_2 = 0;
    int fullTimeFamerQuestItme_3 = 0;
    int fullTimeFamerQuestItme_4 = 0;
    Ref<GameObject> LampTownMamanger_Factory;
    Ref<ConversationTrigger> lamptown_trigger;
    Ref<BoxCollider2D> PharmercyDoor;
    Ref<GameObject> Part4Ending_LamptownManager;
    Ref<GameObject> Part4Ending_HardwareStore;
    Ref<ConversationTrigger> Part4_LamptownManagerConversation;
    Ref<GameObject> ConversationPrevObject;
    Ref<MemoryCard> memoryCard;
    // Non is 24, so this initialiser matters: zero would select the steeldoor hint.
    HintType hintType = HintType::Non;
    bool isJoyStick = false;
    Ref<HintManager> hintManager;

    // --- lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- state
    void SetGameStatus(GameStatus status) { gameStatus = status; }
    void SetStatusNoting() { gameStatus = GameStatus::NOTING; }
    // Only records the room. Moving the player or the camera is left to the caller.
    void ChangeRoom(RoomPosition room) { roomPosition = room; }
    void SetPart(int partIndex);
    void SetSeaworkAnim(bool flag, bool isRepair);
    void TurnLight(bool bTrun);
    void SetEffect(EffectType effectType, Vector3 pos, int count);
    void SetPlayerWork(bool flag);
    void SetPlayerPosition(Vector3 pos);
    void SetPlayerFlip(bool isRight);

    // --- camera helpers
    void ChangeCamera(GameObject* target, bool isPlayer);
    void SetCameraTarget(GameObject* target, float time);
    // An overload with a fixed time of 1.5 instead of a default argument. Since two functions
    // share the name, taking the address of SetCameraTarget needs a cast or a typed target to pick
    // one.
    void SetCameraTarget(GameObject* target) { SetCameraTarget(target, 1.5f); }
    void SetCameraTargetXY(GameObject* target, float time);
    void SetPlayerCamera(float time);
    void SetPlayerCamera_X_Y(float time);
    void SetCamearTarget(Transform* target);
    void SetCameraFire();
    void SetCameraYmargin(bool isTop);
    void SetCameraZoom(float zoom);

    // --- saving
    void SaveData();
    void SaveVeskData();
    void SaveNormalData();
    void saveObjectList();
    void saveData_Button() { SaveData(); }
    void SavePartPos();
    void DiscountActionCount();
    void SetLua();

    // --- records
    void ResetQuestData();
    void defaultEnding();
    void NewData();
    void RewardHint_Data();

    // --- item-obtained popups (called by the conversation database)
    void GetSeaweedJuice();
    void ShowGetBoltText();
    void ShowGetSpeacialSeaWeed();
    void ShowFullTimeFarmerAlter();
    void ShowGetMapAlter();
    void TestQuestComplete();
    void CameraEffectController_OnCloseCompleteUIEventHandler();
    // The lever cut-scene, started when the repaired machine's popup closes; counts its starts.
    void startLeverEvent();
    // Public and counts up from 0 for each new manager, so outside code can tell whether the
    // cut-scene was started by comparing values before and after.
    int startLeverEventCalls = 0;

    // --- other operations called by name
    void GetWarehouseManagerEvent();
    void GetPupOwnerQuest();
    // Takes an int although it is called a flag, so the compiler accepts values other than 0 and 1
    // here.
    void SetEscapeShip(int flag);
    void SetEnableDroneGame();
    void CheckBagTutorial();
    void ChageLanguage(int index);
    void ChangeEnglish();
    void StartLaugh();
    void Quest_1Complete();
    void Test();
    void SendMail() {}
    void SaveUI() {}
    void TestCoinEffect() {}
    void Part4EndingSetCamera() {}

    // --- story sequences run by the game manager itself (GameManagerStory.cpp)
    void StartPart1();
    void SetSeaWorkRoutine();
    void SetFireEvent();
    void SetMatrix(bool flag);
    void LeverEvent();
    void StartSelectConverstaion();
    void SelectEventEnd();
    void StartPart4Ending_LamptownManager();
    void Part5_1Start();
    void Part5_2Start();
    void StartGuardKillQuest_Inpool();
    void StartRememberMemory();
    void SetCliffDie();
    void startHiddenEnding();
    // The memory card's view-complete notice; runs the hidden ending once per startHiddenEnding.
    void MemoryCard_OnCompleteViewEventHandler();
    void StartRuningGame();
    // Started by name from animation events.
    Sequence CameraLensDefaultRoutine();
    Sequence CameraLensPlusRoutine();

    // Both angle helpers are static and take their argument by value, so they can be used without
    // a manager in the scene.
    static float WrapAngle(float angle);
    static float UnwrapAngle(float angle);

    // The start-up read of the save file.
    void LoadData();
    // Logs an unreadable stored record after keeping its text beside the save.
    void KeepDamagedRecord(const std::string& key, const std::string& what, const std::string& text,
                           const std::string& error);

    // --- chapter restart (GameManagerRestart.cpp)
    static constexpr int kRestartEntries = 7;
    // Accepts the half-open range from 0 up to kRestartEntries: 0 and 6 pass, while -1 and 7 fail.
    // The lower bound is needed because entry is signed.
    static bool IsRestartEntry(int entry) { return entry >= 0 && entry < kRestartEntries; }
    // Wipes the progress back to the first checkpoint of restart entry `entry` (0 prologue to 6
    // sea escape) and enters it in reset mode; the caller reloads the scene. Unknown entries only log.
    void RestartChapter(int entry);

private:
    // The method is const but hands back a non-const reference, so even const methods of the
    // manager can change the store. A reference also leaves callers no null result to test for.
    SaveStore& Store() const;
    // Takes a position by value, not an object, so the destination is the point given at the time
    // of the call, even if whatever stood there moves later.
    void MoveCameraTo(Vector3 target, float time, bool followAfter);
    // Stops following, pans to the target (its x, and its y too when asked), then follows it.
    void PanCameraTo(GameObject* target, float time, bool alongY);
    void ShowItemPopup(int item, bool pauseConversation);
    void CameraMoveEnded();
    // The static routines have no this and reach the manager through self. That is a plain pointer
    // and does not keep the manager alive, so it must remain valid for as long as the routine uses
    // it.
    static Sequence ZoomSequence(GameManager* self, float zoom);
    void ClearTimedHints();
    static void BindStory(ClassBuilder& b);
    static void BindRestart(ClassBuilder& b);
    void FollowObject_OnDistanceZeroEventHandler();
    static Sequence StartPart1Routine(GameManager* self);
    static Sequence FireEventRoutine(GameManager* self);
    static Sequence MatrixOffRoutine(GameManager* self);
    static Sequence LeverEventRoutine(GameManager* self);
    static Sequence Part4EndingFollowRoutine(GameManager* self);
    static Sequence SetRestartCliff(GameManager* self);
    static Sequence HiddenEndingRoutine(GameManager* self);
    // Unlike the static routines above, this one is an ordinary member and works on the manager it
    // is called on.
    Sequence LensRoutine(float step, float size);

    // Being inline, this one definition is shared by every source file that includes the header.
    // It belongs to the class, so it outlives any single manager, whereas flags such as
    // popupSubscribed_ start false again with each new object.
    static inline GameManager* instance_ = nullptr;
    std::string strSaveData;
    bool isCameraTarget = false;
    Ref<GameObject> CameraTargetObject;
    bool isChangeLang = false;
    bool popupSubscribed_ = false;
    bool hiddenEndingArmed_ = false;
};

} // namespace vesk

// These tables come after the class because its nested enums can't be named before they are
// declared. The strings are in enumerator order, with "NOTING" first for 0 and "DO_EVENT" sixth
// for 5.
VESK_ENUM_NAMES(vesk::GameManager::GameStatus, "NOTING", "DO_FORCE", "DO_SOMETHING", "DO_QUEST",
                "CONVERSATION", "DO_EVENT");
// Keep this list in step with RoomPosition when adding, moving or renaming a room. For example,
// hallway_3 has value 45 and its string is the 46th.
VESK_ENUM_NAMES(vesk::GameManager::RoomPosition, "underWater", "port", "ship", "room", "seawork", "wareHouse",
                "vent", "lampTown", "steeldoor", "hardwareStore", "Chapel", "skytown", "Domitory", "Storage",
                "FarmRoom", "orchard", "Farm", "SkytownWareHouse", "FarmManagerRoom", "factory", "pharmacy",
                "machineroom", "factorymanagerroom", "restroom", "mainfactoryroom", "powerroom", "anchoroom",
                "emergencyarea", "submarineroom", "sea", "SearchRoom", "PartyRoom", "Pool", "Prison", "Cliff",
                "Passage", "Kitchen", "residentialarea", "School", "Fountain", "EmergencyLadder", "Hallway_1",
                "Recodingroom", "Hallway_2", "wheelhouse", "hallway_3", "Part6_steeldoor", "hallway_4",
                "leadersroom", "schooIn", "ProfessorRoom", "sewer", "LightHouse", "LightHouseLadder",
                "FarmManagerRoom_H");
VESK_ENUM_NAMES(vesk::GameManager::EndingType, "EscapeFail", "EscapeSuccess", "revolutionary_army_Kill",
                "revolutionary_army", "headmaster_kill", "headmaster", "hidden", "non");
VESK_ENUM_NAMES(vesk::GameManager::EffectType, "seaWeed", "fruit", "seed", "Coin");
// The same order rule applies here: Gun has value 23 and is the 24th string, with "Non" closing
// the list.
VESK_ENUM_NAMES(vesk::GameManager::HintType, "steeldoor", "Deathsizer", "Farm_Wheel", "CodeGame", "Doctor",
                "CCTV_1", "CCTV_2", "Time", "Cabinet", "SubmarineKey", "Hallway_1", "Hallway_2", "Hallway_3",
                "Hallway_SteelDoor", "Hallway_Revolution_1", "Hallway_Revolution_2", "Hallway_Revolution_3",
                "Hallway_Revolution_SteelDoor", "Sewer", "Drag", "FarmManager", "outerwall", "Kitchen", "Gun",
                "Non");
