/*
 * Keeps the persistent game state and moves it between memory, the save store and the dialogue
 * system. Start sets defaults, loads stored values over them, then passes the result on to
 * language, dialogue and UI; the save methods write parts of that state back. Conversations see a
 * changed record once CheckDialogueData has copied it. The remaining methods drive the player,
 * cameras, lights, effects and popups through bound references, and skip the work when the
 * reference they need is empty. Camera moves are tweens that finish in callbacks, so their last
 * step happens after the call has returned.
 */
#include "core/GameManager.h"

#include "chapters/early/FactoryManagerController.h"
#include "chapters/early/seaWorkManager.h"
#include "chapters/late/cards/MemoryCard.h"
#include "core/SaveManager.h"
#include "core/Serializer.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/CollectEffect.h"
#include "platform/render/Light2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/save/SaveStore.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/HintManager.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(GameManager, "GameManager")

namespace {
// Starting lengths of the saved lists. LoadData pads a shorter stored coin, room or hint list back
// up to its length here, so indexes below it are valid after a load. The ending list is filled in
// Start when it is empty, not padded.
constexpr size_t kItemMarks = 100;
constexpr size_t kRooms = 100;
constexpr size_t kHints = 40;
constexpr size_t kEndings = 7;
// Hints that are only ever unlocked for the current attempt.
constexpr size_t kTimedHints[] = {21, 22, 23};

// Grows a list without touching what it holds: 60 stored entries become 100 with the last 40 at
// zero, while a list of 120 stays as it is.
void PadTo(std::vector<int>& list, size_t size) {
    if (list.size() < size) {
        list.resize(size, 0);
    }
}
} // namespace

// The quoted names are the keys by which fields are filled and methods are called from outside
// C++. Renaming a member here does not change its key, and changing a key breaks whatever still
// uses the old one.
void GameManager::Bind(ClassBuilder& b) {
    b.Field("part0NPC", &GameManager::part0NPC);
    b.Field("ShipGame", &GameManager::ShipGame);
    b.Field("cameraEffectController", &GameManager::cameraEffectController);
    b.Field("ChapelMaster", &GameManager::ChapelMaster);
    b.Field("warehouseManager", &GameManager::warehouseManager);
    b.Field("FactoryManagerEvent_1", &GameManager::FactoryManagerEvent_1);
    b.Field("FactoryQuest", &GameManager::FactoryQuest);
    b.Field("FactoryManager", &GameManager::FactoryManager);
    b.Field("FactorySickPerson", &GameManager::FactorySickPerson);
    b.Field("FactoryDoctor", &GameManager::FactoryDoctor);
    b.Field("FactoryManagerEvent_2", &GameManager::FactoryManagerEvent_2);
    b.Field("FarmFriend", &GameManager::FarmFriend);
    b.Field("PartList", &GameManager::PartList);
    b.Field("LightGame", &GameManager::LightGame);
    b.Field("RuningGame", &GameManager::RuningGame);
    b.Field("SeaWeedEffectController", &GameManager::SeaWeedEffectController);
    b.Field("FruiteEffectController", &GameManager::FruiteEffectController);
    b.Field("FruiteFulltimeEffectController", &GameManager::FruiteFulltimeEffectController);
    b.Field("seedEffectController", &GameManager::seedEffectController);
    b.Field("CoinEffectController", &GameManager::CoinEffectController);
    b.Field("virtualCamera", &GameManager::virtualCamera);
    b.Field("virtualCamera_top", &GameManager::virtualCamera_top);
    b.Field("CameraPos1", &GameManager::CameraPos1);
    b.Field("CameraPos2", &GameManager::CameraPos2);
    b.Field("WorkerManager", &GameManager::WorkerManager);
    b.Field("SpecialEndingObject", &GameManager::SpecialEndingObject);
    b.Field("SpeacialEndingPlayer", &GameManager::SpeacialEndingPlayer);
    b.Field("Player", &GameManager::Player);
    b.Field("playerController", &GameManager::playerController);
    b.Field("lightingManager", &GameManager::lightingManager);
    b.Field("LampTownMamanger_Factory", &GameManager::LampTownMamanger_Factory);
    b.Field("lamptown_trigger", &GameManager::lamptown_trigger);
    b.Field("PharmercyDoor", &GameManager::PharmercyDoor);
    b.Field("Part4Ending_LamptownManager", &GameManager::Part4Ending_LamptownManager);
    b.Field("Part4Ending_HardwareStore", &GameManager::Part4Ending_HardwareStore);
    b.Field("Part4_LamptownManagerConversation", &GameManager::Part4_LamptownManagerConversation);
    b.Field("memoryCard", &GameManager::memoryCard);
    b.Field("isJoyStick", &GameManager::isJoyStick);
    b.Field("hintManager", &GameManager::hintManager);

    b.Method("SetStatusNoting", &GameManager::SetStatusNoting);
    b.Method("SetPlayerWork", &GameManager::SetPlayerWork);
    b.Method("SetPlayerFlip", &GameManager::SetPlayerFlip);
    b.Method("SetPart", &GameManager::SetPart);
    b.Method("TurnLight", &GameManager::TurnLight);
    b.Method("SetPlayerCamera", &GameManager::SetPlayerCamera);
    b.Method("SetPlayerCamera_X_Y", &GameManager::SetPlayerCamera_X_Y);
    b.Method("SetCameraFire", &GameManager::SetCameraFire);
    b.Method("SetCameraYmargin", &GameManager::SetCameraYmargin);
    b.Method("SetCameraZoom", &GameManager::SetCameraZoom);
    b.Method("SaveData", &GameManager::SaveData);
    b.Method("SaveVeskData", &GameManager::SaveVeskData);
    b.Method("SaveNormalData", &GameManager::SaveNormalData);
    b.Method("saveObjectList", &GameManager::saveObjectList);
    b.Method("saveData_Button", &GameManager::saveData_Button);
    b.Method("SavePartPos", &GameManager::SavePartPos);
    b.Method("DiscountActionCount", &GameManager::DiscountActionCount);
    b.Method("SetLua", &GameManager::SetLua);
    b.Method("ResetQuestData", &GameManager::ResetQuestData);
    b.Method("defaultEnding", &GameManager::defaultEnding);
    b.Method("NewData", &GameManager::NewData);
    b.Method("RewardHint_Data", &GameManager::RewardHint_Data);
    b.Method("GetSeaweedJuice", &GameManager::GetSeaweedJuice);
    b.Method("ShowGetBoltText", &GameManager::ShowGetBoltText);
    b.Method("ShowGetSpeacialSeaWeed", &GameManager::ShowGetSpeacialSeaWeed);
    b.Method("ShowFullTimeFarmerAlter", &GameManager::ShowFullTimeFarmerAlter);
    b.Method("ShowGetMapAlter", &GameManager::ShowGetMapAlter);
    b.Method("TestQuestComplete", &GameManager::TestQuestComplete);
    b.Method("GetWarehouseManagerEvent", &GameManager::GetWarehouseManagerEvent);
    b.Method("GetPupOwnerQuest", &GameManager::GetPupOwnerQuest);
    b.Method("SetEscapeShip", &GameManager::SetEscapeShip);
    b.Method("SetEnableDroneGame", &GameManager::SetEnableDroneGame);
    b.Method("CheckBagTutorial", &GameManager::CheckBagTutorial);
    b.Method("ChageLanguage", &GameManager::ChageLanguage);
    b.Method("ChangeEnglish", &GameManager::ChangeEnglish);
    b.Method("StartLaugh", &GameManager::StartLaugh);
    b.Method("Quest_1Complete", &GameManager::Quest_1Complete);
    b.Method("Test", &GameManager::Test);
    b.Method("SendMail", &GameManager::SendMail);
    b.Method("SaveUI", &GameManager::SaveUI);
    b.Method("TestCoinEffect", &GameManager::TestCoinEffect);
    b.Method("Part4EndingSetCamera", &GameManager::Part4EndingSetCamera);
    BindStory(b);
    BindRestart(b);
}

// ---------------------------------------------------------------- lifecycle

void GameManager::Awake() {
    // The first manager to wake becomes the instance; a later one leaves the pointer alone.
    if (!instance_) {
        instance_ = this;
    }
}

void GameManager::OnDestroy() {
    // The check keeps the destruction of a second manager from clearing a pointer that belongs to
    // the first.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// The order matters: defaults come first because LoadData replaces just the values it finds, and
// the language, dialogue and UI calls come last because they work from the loaded state.
void GameManager::Start() {
    QuestCoinList.insert(QuestCoinList.end(), kItemMarks, 0);
    RoomCome.insert(RoomCome.end(), kRooms, 0);
    MemoryCardTutorial = DroneTutorial = BagTutorial = 0;
    SteelRoomEvent = false;
    bStartFactoryFarmerConversation = false;
    if (UIManager* ui = UIManager::Instance(); ui && ui->TempBG) {
        ui->TempBG->SetActive(true);
    }
    // Used when the store has no ActionCount, as on a first run; LoadData overwrites it otherwise.
    ActionCount = 20;
    GameIndex = 0;
    veskData = VeskData{};
    data = Data{};
    data.EndingList.insert(data.EndingList.end(), kEndings, 0);
    HintEnalbeList.assign(kHints, false);

    LoadData();

    // Timed hints last for one attempt, so any that were stored as unlocked are locked again here.
    // LoadData leaves at least 40 entries, which satisfies the size test.
    if (HintEnalbeList.size() > 30) {
        ClearTimedHints();
    }
    // A stored data record replaces the whole of data, including the seven zeros added above, and
    // may bring an empty list with it.
    if (data.EndingList.empty()) {
        data.EndingList.insert(data.EndingList.end(), kEndings, 0);
    }
    // Runs after the load because the chosen language is part of the data record.
    if (languageController* lc = languageController::Instance()) {
        lc->SetInitData();
    }
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->SetInit();
        // Gives conversations the loaded records; done before LoadData, this would send them the
        // defaults.
        tcm->CheckDialogueData();
    }
    if (VirtualCamera* cam = virtualCamera.Get()) {
        cam->lensOrthographicSize = 5;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetCoin();
    }
}

// Acts on the way into the background and ignores the return. It writes the hints and the two
// records, but not the coin and room lists, the room position or GameIndex, which wait for
// SaveData. Timed hints are cleared in memory as well, so they are gone when the player comes
// back.
void GameManager::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    ClearTimedHints();
    SaveStore& store = Store();
    store.SetBoolList("HintEnalbeList", HintEnalbeList);
    store.SetString("veskData", Serializer::ObjectToStringSerialize(veskData));
    store.SetString("MemoryData", Serializer::ObjectToStringSerialize(data));
}

// The bounds check lets this run on a list that is still short or empty, for example when a pause
// arrives before Start has filled it.
void GameManager::ClearTimedHints() {
    for (size_t i : kTimedHints) {
        if (i < HintEnalbeList.size()) {
            HintEnalbeList[i] = false;
        }
    }
}

SaveStore& GameManager::Store() const {
    return SaveManager::Store(world());
}

// ---------------------------------------------------------------- save file

void GameManager::LoadData() {
    // Works on top of the defaults from Start: a key that yields no value leaves its member
    // untouched, so an empty store passes through without error.
    SaveStore& store = Store();
    // A stored list shorter than the defaults keeps the defaults' length; a longer one is kept.
    if (auto list = store.TryGetIntList("QuestCoinList")) {
        QuestCoinList = *list;
        PadTo(QuestCoinList, kItemMarks);
    }
    if (auto list = store.TryGetIntList("RoomCome")) {
        RoomCome = *list;
        PadTo(RoomCome, kRooms);
    }
    if (auto v = store.TryGetInt("DroneTutorial")) {
        DroneTutorial = *v;
    }
    if (auto v = store.TryGetInt("MemoryCardTutorial")) {
        MemoryCardTutorial = *v;
    }
    if (auto v = store.TryGetInt("BagTutorial")) {
        BagTutorial = *v;
    }
    if (auto v = store.TryGetInt("QuestTutorial")) {
        QuestTutorial = *v;
    }
    // A record text that cannot be read leaves the fresh record in place.
    if (store.KeyExists("veskData")) {
        std::string error;
        const std::string text = store.GetString("veskData");
        // The record is replaced whole or not at all, so a failed read cannot leave veskData half
        // filled.
        if (auto record = Serializer::Deserialize(text, &error)) {
            veskData = *record;
        } else {
            KeepDamagedRecord("veskData", "quest", text, error);
        }
    }
    if (auto v = store.TryGetBool("veskReview")) {
        isReview = *v;
    }
    if (auto v = store.TryGetBool("isSpeacialEnding")) {
        isSpeacialEnding = *v;
    }
    if (store.KeyExists("MemoryData")) {
        std::string error;
        const std::string text = store.GetString("MemoryData");
        if (auto record = Serializer::DeserializeData(text, &error)) {
            data = *record;
        } else {
            KeepDamagedRecord("MemoryData", "data", text, error);
        }
    }
    if (auto v = store.TryGetBool("isLight")) {
        // Set here first because TurnLight returns without touching isLight when there is no
        // lighting manager. When there is one, TurnLight also writes the same value back to the
        // store.
        isLight = *v;
        TurnLight(isLight);
    }
    if (auto v = store.TryGetInt("ActionCount")) {
        ActionCount = *v;
    }
    if (auto v = store.TryGetInt("GameIndex")) {
        GameIndex = *v;
    }
    if (GameObject* player = Player.Get()) {
        player->SetActive(true);
    }
    if (auto v = store.TryGetInt("RoomPos")) {
        // Checked before the cast, since a number outside the enum would become a room that does
        // not exist. A rejected value keeps the current room, and the position text is still
        // refreshed to show it.
        if (*v >= 0 && *v < static_cast<int>(EnumCount<RoomPosition>())) {
            roomPosition = static_cast<RoomPosition>(*v);
        }
        if (UIManager* ui = UIManager::Instance()) {
            ui->SetPositionText(roomPosition);
        }
    }
    if (auto list = store.TryGetBoolList("HintEnalbeList")) {
        HintEnalbeList = *list;
        // Same rule as PadTo, for a bool list: 30 stored hints become 40, with the ten new ones
        // locked.
        if (HintEnalbeList.size() < kHints) {
            HintEnalbeList.resize(kHints, false);
        }
    }
}

// Called during the load, before any save can overwrite the entry. The key selects the stored
// entry, while what is just the word used in the log line. If the text could not be set aside, the
// warning goes out without the name of a copy.
void GameManager::KeepDamagedRecord(const std::string& key, const std::string& what, const std::string& text,
                                    const std::string& error) {
    // The fresh record replaces it at the next save: keep the stored text for support first.
    std::string line = "Stored " + what + " record unreadable (" + error + ")";
    if (auto aside = Store().KeepAside(key, text)) {
        line += "; kept aside as " + *aside;
    }
    world().log().Warning(line + "; starting from a fresh one");
}

// Not everything is written here. Hints, the light state, the action count and PartType have their
// own writers: RewardHint_Data, TurnLight, DiscountActionCount and SavePartPos. A change to one of
// those is not stored by calling SaveData.
void GameManager::SaveData() {
    SaveStore& store = Store();
    store.SetIntList("QuestCoinList", QuestCoinList);
    store.SetIntList("RoomCome", RoomCome);
    store.SetInt("DroneTutorial", DroneTutorial);
    store.SetInt("BagTutorial", BagTutorial);
    store.SetInt("QuestTutorial", QuestTutorial);
    store.SetString("veskData", Serializer::ObjectToStringSerialize(veskData));
    store.SetString("MemoryData", Serializer::ObjectToStringSerialize(data));
    // The room is stored as its enum number, so inserting or reordering RoomPosition values
    // changes what existing saves mean.
    store.SetInt("RoomPos", static_cast<int>(roomPosition));
    store.SetInt("GameIndex", GameIndex);
    // A second copy of data.BGM under its own key; LoadData takes the setting from the MemoryData
    // record instead.
    store.SetBool("VeskBGM", data.BGM);
    store.SetBool("isSpeacialEnding", isSpeacialEnding);
}

// Stores both records, not just the quest one, so whatever data holds at this moment is saved with
// it.
void GameManager::SaveVeskData() {
    Store().SetString("veskData", Serializer::ObjectToStringSerialize(veskData));
    SaveNormalData();
}

void GameManager::SaveNormalData() {
    Store().SetString("MemoryData", Serializer::ObjectToStringSerialize(data));
}

void GameManager::saveObjectList() {
    Store().SetIntList("QuestCoinList", QuestCoinList);
}

void GameManager::SavePartPos() {
    Store().SetInt("PartType", PartType);
}

// Stores ActionCount as it stands and subtracts nothing, so the caller has to lower the count
// first.
void GameManager::DiscountActionCount() {
    Store().SetInt("ActionCount", ActionCount);
}

// Lets a caller that has changed a record directly bring the dialogue copies up to date.
void GameManager::SetLua() {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->CheckDialogueData();
    }
}

// ---------------------------------------------------------------- state

void GameManager::SetPart(int partIndex) {
    // The other parts are hidden first and the chosen one is shown last, so an object listed twice
    // still ends up visible. The chosen part is not switched off on the way, so one that is
    // already active gets no disable and enable. An index outside the list, such as -1, hides
    // every part.
    for (size_t i = 0; i < PartList.size(); ++i) {
        if (GameObject* part = PartList[i].Get(); part && static_cast<int>(i) != partIndex) {
            part->SetActive(false);
        }
    }
    if (partIndex >= 0 && partIndex < static_cast<int>(PartList.size())) {
        if (GameObject* part = PartList[static_cast<size_t>(partIndex)].Get()) {
            part->SetActive(true);
        }
    }
    // Brings the sea-work visuals in line with progress: GameIndex 8 and above counts as switched
    // on, anything lower as broken.
    SetSeaworkAnim(GameIndex > 7, false);
}

// Called from SetPart, GameIndex 7 gives the PensBrokenInit sprite, the Off state and the second
// vent position. 8 gives the PensOff sprite and leaves animation and vent as they were. 9 gives
// PensOn, the On state and the first vent position. isRepair matters in the broken case alone,
// where it picks PensBroken.
void GameManager::SetSeaworkAnim(bool flag, bool isRepair) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    auto setSprite = [ui](const char* sprite) {
        if (SpriteRenderer* pens = ui->pensObject.Get()) {
            pens->sprite = sprite;
        }
    };
    auto playIfActive = [ui](const char* state) {
        // The state is skipped while the animator's object is inactive and is not remembered, so a
        // caller that shows the object later has to call SetSeaworkAnim again.
        if (Animator* anim = ui->seaWorkAnim.Get(); anim && anim->gameObject().ActiveInHierarchy()) {
            anim->Play(state);
        }
    };
    auto placeVent = [ui](Vector3 at) {
        if (GameObject* vent = ui->VentObject.Get()) {
            // A local position, so the vent stays in place relative to its parent if that parent
            // moves.
            vent->transform().localPosition = at;
        }
    };
    if (flag) {
        if (GameIndex != 8) {
            setSprite("PensOn");
            playIfActive("On");
            placeVent({1.535f, -0.768f, 0});
        } else {
            setSprite("PensOff");
        }
        return;
    }
    setSprite(isRepair ? "PensBroken" : "PensBrokenInit");
    playIfActive("Off");
    placeVent({1.5147f, -0.6053f, 0});
}

// Without a lighting manager nothing changes, neither the flag nor the stored value. With one, the
// choice is stored at once, because SaveData leaves it out.
void GameManager::TurnLight(bool bTrun) {
    LightingManager2D* lighting = lightingManager.Get();
    if (!lighting) {
        return;
    }
    isLight = bTrun;
    lighting->lightmapRendering = bTrun;
    Store().SetBool("isLight", bTrun);
}

// The count applies to coins; the other effects play with a count of 1 whatever is passed in.
void GameManager::SetEffect(EffectType effectType, Vector3 pos, int count) {
    auto play = [pos](const Ref<CollectEffect>& effect, int n) {
        if (CollectEffect* e = effect.Get()) {
            e->Play(pos, n);
        }
    };
    switch (effectType) {
    case EffectType::seaWeed:
        play(SeaWeedEffectController, 1);
        break;
    case EffectType::fruit:
        // Once fruitQuest is "success" the full-time effect replaces the ordinary one.
        play(veskData.fruitQuest != "success" ? FruiteEffectController : FruiteFulltimeEffectController, 1);
        break;
    case EffectType::seed:
        play(seedEffectController, 1);
        break;
    case EffectType::Coin:
        play(CoinEffectController, count);
        break;
    }
}

void GameManager::SetPlayerWork(bool flag) {
    if (PlayerController* pc = playerController.Get()) {
        pc->SetWorkingMotion(flag);
    }
}

// The player is inactive during the move, so its components go through disable and enable around
// the jump. It ends up active even if it was inactive before the call.
void GameManager::SetPlayerPosition(Vector3 pos) {
    GameObject* player = Player.Get();
    if (!player) {
        return;
    }
    player->SetActive(false);
    player->transform().SetPosition(pos);
    player->SetActive(true);
}

void GameManager::SetPlayerFlip(bool isRight) {
    if (GameObject* player = Player.Get()) {
        // Facing right is the mirrored case, with x at -4. The whole scale is overwritten, so any
        // other size given to the player is lost on the next turn.
        player->transform().localScale = isRight ? Vector3{-4, 4, 4} : Vector3{4, 4, 4};
    }
}

// ---------------------------------------------------------------- camera

void GameManager::MoveCameraTo(Vector3 target, float time, bool followAfter) {
    VirtualCamera* cam = virtualCamera.Get();
    if (!cam) {
        return;
    }
    // The tween can outlive this manager, so the callback holds a Ref and tests it instead of
    // capturing this. The camera and the target are looked up again at the end: if another pan has
    // replaced CameraTargetObject meanwhile, the camera attaches to the newer target.
    Ref<GameManager> self(this);
    tween::Move(cam->transform(), target, time).SetEase(Ease::Linear).OnComplete([self, followAfter] {
        GameManager* gm = self.Get();
        if (!gm || !followAfter) {
            return;
        }
        VirtualCamera* c = gm->virtualCamera.Get();
        if (GameObject* target = gm->CameraTargetObject.Get(); c && target) {
            c->follow = &target->transform();
        }
    });
}

void GameManager::ChangeCamera(GameObject* target, bool isPlayer) {
    VirtualCamera* cam = virtualCamera.Get();
    if (!cam || !target) {
        return;
    }
    DialogueSystem& dialogue = world().Context<DialogueSystem>();
    // At index 4 the move leads into a conversation, so the forced status is set now and
    // CameraMoveEnded starts the talk on arrival.
    if (dialogue.GetVariableInt("oldManIndex") == 4) {
        gameStatus = GameStatus::DO_FORCE;
    }
    // Read by CameraMoveEnded when the tween finishes, to tell a return to the player from a look
    // at something else.
    isCameraTarget = isPlayer;
    if (!isPlayer) {
        // A camera that still followed its old target would work against the tween.
        cam->follow = nullptr;
    }
    Vector3 own = cam->transform().position();
    Ref<GameManager> self(this);
    // Just x changes; the camera keeps its height and depth.
    tween::Move(cam->transform(), {target->transform().position().x, own.y, own.z}, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (GameManager* gm = self.Get()) {
                gm->CameraMoveEnded();
            }
        });
}

// Second half of ChangeCamera. A move to the player ends by following the player again. Any other
// move leaves the camera detached and, if oldManIndex is still 4 at this point, starts the worker
// manager's conversation.
void GameManager::CameraMoveEnded() {
    if (isCameraTarget) {
        if (VirtualCamera* cam = virtualCamera.Get(); cam && Player) {
            cam->follow = &Player->transform();
        }
        return;
    }
    if (world().Context<DialogueSystem>().GetVariableInt("oldManIndex") == 4) {
        if (GameObject* worker = WorkerManager.Get()) {
            if (auto* manager = worker->GetComponent<seaWorkManager>()) {
                manager->StartConversation();
            }
        }
    }
}

// Detaches the camera, remembers the target for the callback in MoveCameraTo, then moves. With the
// camera at (0, 5, -10) and the target at (3, 1, 0), the end point is (3, 5, -10), or (3, 1, -10)
// when alongY is set. The camera's own z is kept so that it does not land in the target's plane.
void GameManager::PanCameraTo(GameObject* target, float time, bool alongY) {
    VirtualCamera* cam = virtualCamera.Get();
    if (!cam || !target) {
        return;
    }
    cam->follow = nullptr;
    CameraTargetObject = target;
    Vector3 own = cam->transform().position();
    Vector3 at = target->transform().position();
    MoveCameraTo({at.x, alongY ? at.y : own.y, own.z}, time, true);
}

void GameManager::SetCameraTarget(GameObject* target, float time) {
    PanCameraTo(target, time, false);
}

void GameManager::SetCameraTargetXY(GameObject* target, float time) {
    PanCameraTo(target, time, true);
}

void GameManager::SetPlayerCamera(float time) {
    // An empty Player passes null on, which PanCameraTo ignores.
    SetCameraTarget(Player.Get(), time);
}

void GameManager::SetPlayerCamera_X_Y(float time) {
    SetCameraTargetXY(Player.Get(), time);
}

// Takes effect without a tween; null leaves the camera following nothing.
void GameManager::SetCamearTarget(Transform* target) {
    if (VirtualCamera* cam = virtualCamera.Get()) {
        cam->follow = target;
    }
}

void GameManager::SetCameraFire() {
    VirtualCamera* cam = virtualCamera.Get();
    if (!cam) {
        return;
    }
    // Nothing attaches the camera again after this shift, so it stays put until another camera
    // call gives it a target.
    cam->follow = nullptr;
    Vector3 own = cam->transform().position();
    tween::Move(cam->transform(), {own.x - 2, own.y, own.z}, 0.5f).SetEase(Ease::Linear);
}

// Exactly one of the two cameras is meant to be active. The pan, follow and zoom methods act on
// virtualCamera, so they do not move the top one.
void GameManager::SetCameraYmargin(bool isTop) {
    if (VirtualCamera* cam = virtualCamera.Get()) {
        cam->gameObject().SetActive(!isTop);
    }
    if (VirtualCamera* top = virtualCamera_top.Get()) {
        top->gameObject().SetActive(isTop);
    }
}

Sequence GameManager::ZoomSequence(GameManager* self, float zoom) {
    for (int i = 0; i < 50; ++i) {
        if (VirtualCamera* cam = self->virtualCamera.Get()) {
            cam->lensOrthographicSize += zoom / 50;
        }
        co_await Wait(0.02);
    }
}

void GameManager::SetCameraZoom(float zoom) {
    StartSequence(ZoomSequence(this, zoom));
}

// ---------------------------------------------------------------- records

void GameManager::ResetQuestData() {
    // The fresh record is in place before it is saved and before the dialogue copies are renewed;
    // otherwise both would carry the old quests.
    veskData = VeskData{};
    SaveVeskData();
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->CheckDialogueData();
    }
}

// Fields that are not named here keep their values, among them the cards, the endings seen and the
// settings. Everything ends up stored, so the reset cannot be undone by reloading.
void GameManager::defaultEnding() {
    // Filling keeps the length of the lists, so existing indexes stay valid.
    std::fill(QuestCoinList.begin(), QuestCoinList.end(), 0);
    std::fill(RoomCome.begin(), RoomCome.end(), 0);
    DroneTutorial = 0;
    BagTutorial = 0;
    if (PlayerController* pc = playerController.Get()) {
        pc->isFollowAnchor = false;
    }
    if (GameObject* fm = FactoryManager.Get()) {
        if (auto* controller = fm->GetComponent<FactoryManagerController>()) {
            controller->isStartMove = false;
        }
    }
    gameStatus = GameStatus::NOTING;
    veskData.Part5_1EventCount = 0;
    veskData.Part5_2EventCount = 0;
    data.DroneBook = 0;
    ResetQuestData();
    data.isShootPoolGuard = false;
    data.isDeadGateKeeper = false;
    data.isBindGateKeeper = false;
    roomPosition = RoomPosition::port;
    // Pointers let one loop clear the bag items and story choices. A new item that must not
    // survive an ending has to be added to this list.
    for (int* item : {&data.spoon,
                      &data.stringline,
                      &data.Brokenparts,
                      &data.ChurchPass,
                      &data.FarmPass,
                      &data.wateringCan,
                      &data.Map,
                      &data.Accesscard,
                      &data.FactoryBrooch,
                      &data.engineerBrooch,
                      &data.slpeepingJuice,
                      &data.Juice,
                      &data.sleepingpill,
                      &data.FactoryPill,
                      &data.isChoiceMember,
                      &data.SubmarinKey,
                      &data.FulltimeFamer,
                      &data.Drug,
                      &data.isEscapeShip,
                      &data.PillRecipe}) {
        *item = 0;
    }
    // The earlier call ran before the items were zeroed. ChurchPass, FarmPass, Drug and
    // SubmarinKey reach the dialogue system from data, so it takes another pass for conversations
    // to see them cleared.
    ResetQuestData();
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->isResetQuestData = true;
    }
    ResetQuestData();
    GameIndex = 0;
    // Adds what ResetQuestData does not store: the cleared lists, the tutorial marks, the room
    // position and GameIndex.
    SaveData();
}

void GameManager::NewData() {
    defaultEnding();
    QuestCoinList.insert(QuestCoinList.end(), kItemMarks, 0);
    RoomCome.insert(RoomCome.end(), kRooms, 0);
    // Goes further than an ending, dropping cards, endings and settings too. This happens after
    // the saves inside defaultEnding, so the fresh record stays in memory until something next
    // saves it.
    data = Data{};
    data.EndingList.insert(data.EndingList.end(), kEndings, 0);
}

void GameManager::RewardHint_Data() {
    // A negative hintType turns into a very large index and is rejected by the same check as one
    // that is too high.
    size_t index = static_cast<size_t>(hintType);
    if (index >= HintEnalbeList.size()) {
        return;
    }
    HintEnalbeList[index] = true;
    // Stored at once because SaveData does not write hints. A timed hint is stored too, but the
    // next pause or start locks it again.
    Store().SetBoolList("HintEnalbeList", HintEnalbeList);
}

// ---------------------------------------------------------------- popups

void GameManager::ShowItemPopup(int item, bool pauseConversation) {
    // Tested before the pause: with no controller there would be no close event, and the
    // conversation would stay paused.
    CameraEffectController* effects = cameraEffectController.Get();
    if (!effects) {
        return;
    }
    if (pauseConversation) {
        world().Context<DialogueSystem>().Pause();
        // One subscription at a time: it resumes once, when the last popup asked for closes.
        if (!popupSubscribed_) {
            popupSubscribed_ = true;
            effects->OnCloseCompleteUIEventHandler.Add(
                this, &GameManager::CameraEffectController_OnCloseCompleteUIEventHandler);
        }
    }
    // Comes after the subscription, so even a popup that closes at once is noticed.
    effects->SetCompleteGameUI(static_cast<languageController::ObjectName>(item));
}

// With two popups requested, the first close finds one pending and returns; the second finds none
// and resumes the conversation.
void GameManager::CameraEffectController_OnCloseCompleteUIEventHandler() {
    if (CameraEffectController* effects = cameraEffectController.Get();
        effects && effects->PendingPopups() > 0) {
        return; // another popup follows: the conversation waits for its close
    }
    world().Context<DialogueSystem>().Unpause();
    // Cleared so that the next pausing popup subscribes again; left set, that popup would pause
    // the conversation with nothing to resume it.
    popupSubscribed_ = false;
    if (CameraEffectController* effects = cameraEffectController.Get()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &GameManager::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

void GameManager::GetSeaweedJuice() {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->GetSeaweedJuice();
    }
    ShowItemPopup(static_cast<int>(languageController::ObjectName::seaweedjuice), true);
}

void GameManager::ShowGetBoltText() {
    ShowItemPopup(static_cast<int>(languageController::ObjectName::bolt), true);
    // Runs as soon as the popup has been requested, without waiting for the player to close it.
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckQuestComplete();
    }
}

void GameManager::ShowGetSpeacialSeaWeed() {
    ShowItemPopup(static_cast<int>(languageController::ObjectName::speacialseaweed), true);
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckQuestComplete();
    }
}

void GameManager::ShowFullTimeFarmerAlter() {
    ShowItemPopup(static_cast<int>(languageController::ObjectName::fullTimeFamer), true);
}

void GameManager::ShowGetMapAlter() {
    ShowItemPopup(static_cast<int>(languageController::ObjectName::map), true);
}

// Shows the watering popup without pausing the conversation; no quest state is changed here.
void GameManager::TestQuestComplete() {
    ShowItemPopup(static_cast<int>(languageController::ObjectName::watering), false);
}

// ---------------------------------------------------------------- other operations

void GameManager::GetWarehouseManagerEvent() {
    world().log().Info("관리자 이벤트 UI 시작");
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckQuestGuide();
    }
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->WarehouseManagerGetQuestSaver();
    }
}

void GameManager::GetPupOwnerQuest() {
    world().log().Info("펍주인 UI 시작");
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckQuestGuide();
    }
}

void GameManager::SetEscapeShip(int flag) {
    data.isEscapeShip = flag;
    // Saved immediately, together with the rest of what SaveData writes.
    SaveData();
}

void GameManager::SetEnableDroneGame() {
    if (UIManager* ui = UIManager::Instance(); ui && ui->makeDronePanel) {
        ui->makeDronePanel->SetActive(true);
    }
}

void GameManager::CheckBagTutorial() {
    // Set before the UI check so that the check sees the tutorial as done. The mark is not stored
    // until the next SaveData.
    BagTutorial = 1;
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckUI();
    }
}

void GameManager::ChageLanguage(int index) {
    // The record changes first, then the language controller is set up again. Nothing is saved
    // here, so the choice lasts once the data record is next written.
    data.language = index;
    if (languageController* lc = languageController::Instance()) {
        lc->SetInitData();
    }
}

void GameManager::ChangeEnglish() {
    // isChangeLang remembers whether "en" was the last request, so calls alternate. It affects the
    // dialogue system and leaves data.language as it is.
    world().Context<DialogueSystem>().SetLanguage(isChangeLang ? "" : "en");
    isChangeLang = !isChangeLang;
}

void GameManager::StartLaugh() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::Laugh);
    }
}

void GameManager::Quest_1Complete() {
    // Writes a log line; quest completion is not recorded here.
    world().log().Info("퀘슽 성공");
}

void GameManager::Test() {
    world().log().Info(std::to_string(world().Context<DialogueSystem>().GetVariableInt("ClickCount")));
}

// Angles from 0 up land above -180 and at most 180: 270 gives -90 and 540 gives 180. std::fmod
// keeps the sign, so a negative angle just loses its whole turns: -450 gives -90.
float GameManager::WrapAngle(float angle) {
    float r = std::fmod(angle, 360.f);
    return r > 180.f ? r - 360.f : r;
}

// Negative angles become their positive equivalent: -90 gives 270, and so does -450. A whole
// negative turn gives 360, not 0, and angles from 0 up are returned unchanged, even above 360.
float GameManager::UnwrapAngle(float angle) {
    if (angle >= 0) {
        return angle;
    }
    return 360.f - std::fmod(-angle, 360.f);
}

} // namespace vesk
