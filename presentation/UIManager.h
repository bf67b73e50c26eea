#pragma once

#include "core/GameManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "presentation/BackKeyLatch.h"
#include "presentation/languageController.h"
#include "world/InventoryController.h"
#include "world/QuestCheckerController.h"

#include <string>
#include <vector>

namespace vesk {

class Animator;
class CanvasGroup;
class ConversationTrigger;
class FlashLIghtOnOff;
class PageCurlBook;
class QuestUpdate;
class ShinyReflectEffect;
class SpriteRenderer;
class Text;
class Window_ArrowPointer;

// The interface hub of the main scene: the HUD, the quest list, the speech bubbles, the tutorial
// highlights and the review prompt, and the scene's registry of panels and world objects that
// other code reaches through Instance().
class UIManager : public Component {
    VESK_COMPONENT(UIManager, Component)
public:
    static void Bind(ClassBuilder& b);
    static UIManager* Instance() { return instance_; }

    static constexpr int kBubblePool = 10;

    // ---------------------------------------------------------------- scene references
    // Top HUD
    Ref<GameObject> TopObjects;
    Ref<GameObject> TopMenu;
    Ref<GameObject> TopQuest;
    Ref<GameObject> TopObejct;
    Ref<CanvasGroup> TopMenuCanvas;
    Ref<CanvasGroup> QuestGroup;
    Ref<CanvasGroup> UIGruop;
    Ref<Text> PositionText;
    Ref<GameObject> SaveUI;
    Ref<GameObject> GetQuestUI;
    Ref<QuestUpdate> questUpdate;
    Ref<GameObject> TimeUI;
    Ref<GameObject> TimerObject;
    Ref<GameObject> PQuest;
    Ref<Text> CoinText;
    Ref<GameObject> InfinityUI;

    // Bottom HUD and buttons
    Ref<GameObject> BottomRect;
    std::vector<Ref<GameObject>> BottomUIList;
    std::vector<Ref<GameObject>> ButtonCheckerList;
    Ref<GameObject> flashLightUI;
    Ref<vesk::FlashLIghtOnOff> FlashLIghtOnOff;

    // Menus and prompts
    Ref<GameObject> MenuPanel;
    Ref<GameObject> EscapePanel;
    Ref<GameObject> ReviewPanel;
    Ref<GameObject> DialogueUI;
    Ref<GameObject> DialogueUITemp;
    Ref<ConversationTrigger> EscapeConversation;
    Ref<GameObject> SteerDoorTopPanel;
    Ref<GameObject> TestButton;
    Ref<GameObject> TestObject;

    // Tutorials
    Ref<GameObject> MemroyCardButton;
    Ref<GameObject> MemroyCardTutorial;
    std::vector<Ref<ShinyReflectEffect>> TutorialArrowList;
    Ref<Window_ArrowPointer> WindowPointer;
    Ref<GameObject> DroneUI;
    Ref<GameObject> DroneTutorial;
    Ref<GameObject> BagUI;
    Ref<GameObject> BagTutorial;
    Ref<GameObject> QuestTutorial;
    Ref<GameObject> DragTutorial;

    // Quest list entries
    Ref<GameObject> QuestCCTV_5_2;
    Ref<GameObject> QuestMoveGuard;
    Ref<GameObject> QuestSleeping;
    Ref<GameObject> QusetMoveDoor;
    Ref<GameObject> QuestDroneCheck;
    Ref<GameObject> QuestCCTV;
    Ref<GameObject> QuestDeadMan;
    Ref<GameObject> QuestPartyRoomDrug;
    Ref<GameObject> QuestGetPill;
    Ref<GameObject> QuestSelectMember;
    Ref<GameObject> QuestFactoryDrug;
    Ref<GameObject> QuestFactoryEscape;
    Ref<GameObject> QuestGuideFactoryManager;
    Ref<GameObject> QuestGuideSeaweed;
    Ref<GameObject> QuestGuideAccessCard;
    Ref<GameObject> QuestGuideSteelDoorPassword;
    Ref<GameObject> QuestGuideCopperWIre;
    Ref<GameObject> QuestGuideOldman;
    Ref<GameObject> QuestGuideLampTownManager;
    Ref<GameObject> QuestGuidePopOwner;
    Ref<GameObject> QuestGuidePopOwnerSeaWeed;
    Ref<GameObject> QuestGuideOldmanchess;
    Ref<GameObject> QuestBuideCoinQuest;
    Ref<GameObject> QuestGuidePassword;
    Ref<GameObject> QuestGuideFurit;
    Ref<GameObject> QuestGuildeDoctor;
    Ref<GameObject> QuestGuideComputer;
    Ref<GameObject> QuestGuideEspcae_Ship;
    Ref<GameObject> QuestGuidePart0;
    Ref<GameObject> QuestGuideFire;
    Ref<GameObject> QuestGuidePart3AccessCard;
    Ref<GameObject> QuestGuideFullTimeFamer;
    Ref<GameObject> QuestGuideDeliveryMan;
    Ref<GameObject> QuestOldFamer;

    // Full-screen layers and story panels
    Ref<GameObject> ScenesChangeView;
    Ref<GameObject> TempBG;
    Ref<GameObject> Block;
    Ref<GameObject> BlockEmpty;
    Ref<GameObject> LogoPanel;
    Ref<GameObject> OpeningPanel;
    Ref<GameObject> MemoryCardPanel;
    Ref<GameObject> MemoryCardObjectPanel;
    Ref<GameObject> MemoryUI;
    Ref<GameObject> EndingPanel;
    Ref<GameObject> EndingShipPanel;
    Ref<GameObject> Ending_ShipEscape;
    Ref<GameObject> Ending_Headmaster;
    Ref<GameObject> EndingHeadmaster_die;
    Ref<GameObject> Ending_Hardward_kill;
    Ref<GameObject> Ending_Hardward_Save;
    Ref<GameObject> Ending_Hidden;
    Ref<GameObject> ShipGameLife;
    Ref<GameObject> Part0Effect;
    Ref<GameObject> Part1Effect;
    Ref<GameObject> HallwayEffect;
    Ref<GameObject> FIndEffect;
    Ref<GameObject> BoomTimer;
    Ref<GameObject> GrandfatherBook;
    Ref<GameObject> CCTVUI;

    // Mini-game panels
    Ref<GameObject> CodeGame;
    Ref<GameObject> FireEventPanel;
    Ref<GameObject> FireEventCamera;
    Ref<GameObject> SeedGameController;
    Ref<GameObject> FruitGamePanel;
    Ref<GameObject> makeDronePanel;
    Ref<GameObject> ScratchGamePanel;
    Ref<GameObject> ScratchBrokenPartGamePanel;
    Ref<GameObject> SlideGeGamePanel;
    Ref<GameObject> leverGamePanel;
    Ref<GameObject> JuiceGamePanel;
    Ref<GameObject> RadioGame;
    Ref<GameObject> ChessFindGame;
    Ref<GameObject> SugarFindGame;
    Ref<GameObject> SteelDoorPassword;
    Ref<GameObject> SelectNumberGame;
    Ref<GameObject> SeeWeedsQuestPanel;
    Ref<GameObject> Part_1_KnockPanel;
    Ref<GameObject> VentCrawlGameUI;
    Ref<GameObject> RunGamePanel;
    Ref<GameObject> OutwallGameUI;
    Ref<GameObject> SitGameUI;
    Ref<GameObject> CliffGameUI;
    Ref<GameObject> GunGameUI;
    Ref<GameObject> GunGameUI_2;
    std::vector<Ref<GameObject>> GunIconList;
    std::vector<Ref<GameObject>> GunIcon2List;
    Ref<GameObject> Part6_2GunGame;
    Ref<GameObject> SewerGame;
    Ref<GameObject> Part5_2CCTV;
    Ref<GameObject> PartyRoomDrugGame;
    Ref<GameObject> PartyRoomDrugGame_sleeping;

    // World objects of the chapters
    Ref<GameObject> DoorObject_event;
    Ref<GameObject> FactoryLampTownManager;
    Ref<GameObject> FactoryLampTownManagerEvent;
    Ref<GameObject> FamerObject;
    Ref<GameObject> DrinkMan;
    Ref<GameObject> SteelDoorkeeper;
    Ref<GameObject> nPCLamptownLightGame;
    Ref<Animator> seaWorkAnim;
    Ref<SpriteRenderer> pensObject;
    Ref<GameObject> VentObject;
    Ref<GameObject> EventPart6;
    Ref<GameObject> EventColider;
    Ref<ConversationTrigger> ShipActor;
    Ref<GameObject> anchorObject;
    Ref<GameObject> Submarin;
    Ref<GameObject> memroyEvent;
    Ref<GameObject> BossRoomEvent;
    Ref<GameObject> BossRoomEvent6_2;
    Ref<GameObject> SickConversation;
    Ref<GameObject> Part6_2SteelDoorMan;
    Ref<GameObject> Part6_2Enmey;
    Ref<GameObject> HeadMaster_Part6_2;
    Ref<GameObject> Part6_2Hardware;
    Ref<GameObject> Part6_2LamptownManager;
    Ref<GameObject> Part5_2LamptownManager;
    Ref<GameObject> Part5_2Hardware;
    Ref<GameObject> Part6_SteelDoorMan;
    Ref<GameObject> Part6_Ememy;
    Ref<GameObject> Part6_Cult;
    Ref<GameObject> Part6_1FarmFriend;
    Ref<GameObject> Part5_1FarmFriend;
    Ref<GameObject> SearchRoomCameraPos;
    Ref<GameObject> PartyRoomCameraPos;
    Ref<GameObject> Part6_BG;
    std::string _NightPart6;
    std::string NormalPart6;
    Ref<GameObject> Cloud_Part6;
    Ref<GameObject> StartPart6;
    Ref<GameObject> kitchenDetector;
    Ref<GameObject> kitchenDetector_2;
    Ref<PageCurlBook> weaworkCalenderbook;

    // Sprites, by name
    std::string PensBrokenInit, PensBroken, PensOn, PensOff;
    std::string PutoSpleep, SpritePart0, haarvestObjectSprite;
    std::string spriteSpoon, spriteStringLIne, spriteBrokenPart, spriteRadio, spriteBlot, spriteSeaweedJuice,
        spriteSpeacialSeaweed, spriteSugar, spriteSkyvinegar, spriteDelivery1, spriteDelivery2, spriteChess,
        spriteCopper;
    std::string spritSteelDoorMan, spritCoin, spritePassword;
    std::string letterSprite, ChurchPassSprite, FarmPassSprite, LampTownbroochSprite;
    std::string fruitSprite, sowingSprite, wateringSprite, harvestSprite, FulltimeFamerSprite;
    std::string WarehouseKeySprite, SteelleverSprite, LIghterSprite, WagonSprite, MapSprite, SpriteCCTV;
    std::string Spriteseaweed, spriteDrone, AccesscardSprite, SpriteFire, DeliveryManSprite;
    std::string SpriteFactoryBrooch, factoryBroochSprite, FactoryManagerBoxSprite, FactoryDoctorSprite;
    std::string engineerBroochSprite, engineerComputerSprite, FactoryManagerSprite;
    std::string AnchorSprite, EmergencySprite, pacemakerSprite;
    std::string EscapeSub1Sprite, EscapeSub2Sprite, EscapeSub3Sprite;
    std::string sleepingJuiceSprite, EmergencyLeverSprite, submarinKeySprite, wateringCanSprite, SpriteBox;
    std::string SpriteFarmFriend, sleepingpillSprite, SpriteLampTownManager, SpritePillRecipe;
    std::string SpritePartyRoomDrug, SpriteDeadMan, SpriteDroneCheck, MoveDoorSprite, JuiceSprite;
    std::vector<std::string> SpriteDrink;

    // ---------------------------------------------------------------- run-time state
    bool isSchoolFamrerFrinedConversation = false;
    // The speech-bubble pool, filled at start-up.
    std::vector<Ref<GameObject>> DialogueList;
    int dialogueIndex = 0;
    std::string Strsave;
    bool bEnableQuest = false;    // an entry became visible during the last quest-list refresh
    bool bCompleteRoutine = true; // no new-quest alert is running
    bool isBottom = false;
    bool bEndSetDialogueRoutine = false;
    int EmergencyRoomIndex = 0;
    bool bInitload = false;
    int DrinkIndex = 0;
    int clickCount = 0;
    // The room whose name the HUD shows.
    GameManager::RoomPosition shownPosition = GameManager::RoomPosition::port;

    // Back key and panel stack.
    std::vector<Ref<GameObject>> PanelList;
    bool isEsacapeKey = false;
    int EscapeCount = 0;
    static constexpr double kEscapeKeyBlock = 0.2;
    // (UIManagerBack.cpp) The panel stack of the closable panels, last entry on top.
    void AddPanel(GameObject* add);
    // Drops the top entry, whatever panel closes; blocks the escape-panel toggle until 0.2 s after
    // the last closable panel has gone.
    void RemovePanel();
    // Drops the last entry of `panel` (a panel closed under another keeps the other on top).
    void RemovePanel(GameObject* panel);
    bool GetLast(GameObject* add) const;

    // Timer display.
    Event<> OnClosingTimeUIEventHandler;
    Event<> OnClosedTimeUIEventHandler;

    // ---------------------------------------------------------------- scene-change fades
    // The fade variants and their handlers are declared here with the fade; these are the fields
    // the manager's own start-up and quest list read.
    Ref<Transform> nextPos;
    int m_PartPosition = -1;
    Ref<GameObject> DoctorObject;
    // Raised by the ship-event fade at its midpoint and at its end.
    Event<> OnCompleteEventChangeHandler;
    Event<> OnCompleteEventChangeEndHandler;
    // Fade variants: each starts the overlay ScenesChangeView with a caption and subscribes a pair
    // of one-shot handlers to its midpoint and end. A request while a fade runs is dropped.
    void SetScenesChangeViewEnable(languageController::SceneTextType sceneText, Transform* PlayerPos,
                                   int partPosition);
    void SetScenesChangeViewEnable(languageController::SceneTextType sceneText);
    void SetScenesChangeViewEnable_ShipEvent(languageController::SceneTextType sceneText,
                                             Transform* PlayerPos);
    void SceneChangeMemory(languageController::SceneTextType sceneText, Transform* PlayerPos);
    void SetScenesChangeViewEnable_DoctorEvent(languageController::SceneTextType sceneText,
                                               Transform* PlayerPos, int partPosition, GameObject* _Doctor);
    void SetScensChangeSubMarinEnding(languageController::SceneTextType sceneText);
    // The saved notice now; clears GameManager::saveInit.
    void SetSaveUI();
    // The handler pairs, each unsubscribing itself: standard, ship event, memory, doctor and the
    // submarine ending (end only).
    void UIManager_OnCompleteChangeHandler();
    void UIManager_OnCompleteChangeEndHandler();
    void UIManager_OnCompleteChangeHandlerShipEvent();
    void UIManager_OnCompleteChangeEndHandler1();
    void UIManager_OnCompleteChangeHandler2();
    void UIManager_OnCompleteChangeEndHandler4();
    void UIManager_OnCompleteChangeHandler1();
    void UIManager_OnCompleteChangeEndHandler2();
    void UIManager_OnCompleteChangeEndHandler3();
    // Started at the end of the doctor fade: the doctor's checkpoint 2 s later.
    static Sequence EndDoctorEvent();
    // ---------------------------------------------------------------- end of scene-change fades

    // ---------------------------------------------------------------- lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // (UIManagerBack.cpp) The back key toggles the escape panel when no closable panel is open.
    void Update() override;
    void FixedUpdate() override;

    // ---------------------------------------------------------------- HUD
    void ShowAlert(const std::string& title);
    void SetPositionText(GameManager::RoomPosition position);
    void SetCoin();
    void SetBottomRect(bool flag);
    // True when no panel of BottomUIList is open; the world prompts show only then.
    bool CheckBottomUI();
    void disableUI();
    void SetTopMenuCanvas(int alpha);
    void SetCanvasRay(bool flag);
    void SoundSetting();

    // ---------------------------------------------------------------- quest list
    void CheckQuestGuide();
    // Each entry's "Text" child shows its quest's title in the current language.
    void SetQuestTitles();
    void SetTempBG() { CheckQuestGuide(); }
    void setQuestRect();
    void QuestRoutine_2();
    void SetOldFamerQuest(bool flag);
    void SetquestUpdate(QuestCheckerController::CheckerType checkerType);
    void EscapeSubQuestStart();
    void CheckQuestComplete() {}
    void GetQuestReward() {}
    // True while the scene-change fade runs.
    bool FadeRunning() const;

    // ---------------------------------------------------------------- bubbles and typing
    void setDialogue(GameObject* target, const std::string& strtext, float yMargin, float endTime);
    void Typing(Text* typingText, const std::string& message, float speed);

    // ---------------------------------------------------------------- timer display
    void SetTimeUI(float time);

    // ---------------------------------------------------------------- tutorials and prompts
    void CheckUI();
    void CheckQuestTutorial();
    void SetWindowTutorial(int index, float yMargine);
    void HideWIndowTutorial();
    void ShowReview();
    void ShowReivewMenu();

    // ---------------------------------------------------------------- icons
    // Sprite names; empty when there is none.
    std::string setItemIcon(languageController::ObjectName objectName) const;
    std::string GetInventorySprite(InventoryController::ItemType itemType) const;
    std::string GetQuestSprite(QuestCheckerController::CheckerType checkerType) const;
    // A copy of gun icon `Index` kept over `Target`; null when there is no such icon.
    GameObject* GetGunIconUI(GameObject* Target, int Index);
    GameObject* GetGunIconUI_2(GameObject* Target, int Index);

    // ---------------------------------------------------------------- chapter 6
    void StartPart6Event();
    void StartPart6_2Event();
    void StartVillianEvent6_2();
    void StartSteelRoomEvent();
    void SavePlayer();
    void PlayerController_onMoveEventHandler(float moveFactor);

    // ---------------------------------------------------------------- chapter 5 and 6 placement
    // (UIManagerPlacement.cpp) Each whitens the character and puts it at the player's local x plus
    // `pos` on the player's line, or at the point given.
    void SetPart5FarmerFriend(float pos);
    void SetPart5JustPos(float pos);
    void SetPart5JustPos(Vector2 pos);
    void SetPart6FarmerFriend(float pos);
    void SetPart6JustPos(float pos);
    void SetPart6JustPos(Vector2 pos);
    void SetPart6Cult(float pos);
    void SetPart6CultJustPos(float pos);
    void SetPart6CultJustPos(Vector2 pos);
    void SetPart6Enmey(float pos);
    void SetPart6EnmeyJustPos(float pos);
    void SetPart5_2HardWare(float pos);
    void SetPart5_2LampTown(float pos);
    void SetPart6_2HardWare(float pos);
    void SetPart6_2LampTown(float pos);

    // ---------------------------------------------------------------- cut-ins after the fade
    // (UIManagerPlacement.cpp) Started by the end of a checkpoint's fade; each runs to its end by
    // itself.
    static Sequence Part5_1StartEvent(UIManager* self);
    static Sequence Part5_2StartEvent(UIManager* self);
    static Sequence Part5_1PartyRoomEvent(UIManager* self);
    static Sequence Part5_2PartyRoomEvent(UIManager* self);
    static Sequence Part5_prisonEvent(UIManager* self);
    static Sequence Part5_2prisonEvent(UIManager* self);
    static Sequence CliffEventRoutine(UIManager* self);
    static Sequence CliffEventRoutine2(UIManager* self);
    static Sequence KitchenEventRoutine(UIManager* self);
    static Sequence KitchenEventRoutine2(UIManager* self);
    static Sequence EventRoutine_GateKeeper(UIManager* self);
    static Sequence EventRoutine_GateKeeper_6_2(UIManager* self);
    static Sequence Part6_2StartRoutine(UIManager* self);
    static Sequence Part6_2SewerStartRoutine(UIManager* self);
    static Sequence Part6_2LadderEvent(UIManager* self);
    static Sequence Part6_2LadderEvent_Night(UIManager* self);
    static Sequence Part6_2Hallway_1(UIManager* self);
    static Sequence Part6_2Hallway_2(UIManager* self);

    // ---------------------------------------------------------------- ship-escape endings
    // (UIManagerEndings.cpp) The sea room subscribes the handler to the submarine game's result.
    void UIManager_CompleteGameEventHandler(bool flag);
    // The HUD goes away for the ending.
    void SetEnding();
    // Straight to the escape-success ending panel; reached only from the checkpoint engine's test
    // entry, never bound in the shipped scene.
    void TestEnding();
    static Sequence SuccessShipEscapeEnding(UIManager* self);
    static Sequence EndingViewPlayRoutine(UIManager* self);
    static Sequence ShipGameCleanUp(UIManager* self);

    // ---------------------------------------------------------------- test menu and buttons
    void ClickMenuTest();
    void TestView();
    void TestTween();
    void CloseGame();

private:
    void CloneBubbles();
    GameObject* CloneGunIcon(const std::vector<Ref<GameObject>>& list, GameObject* target, int index);
    void StartCompanionTalk(GameObject* companion);

    static Sequence NewQuestAlertRoutine(UIManager* self);
    static Sequence QuestListShowRoutine(UIManager* self);
    static Sequence BubbleRoutine(UIManager* self, Ref<GameObject> bubble, float endTime);
    static Sequence TypingRoutine(UIManager* self, Ref<Text> typingText, std::string message, float speed);
    static Sequence TimeUIRoutine(UIManager* self, float time);
    static Sequence Part6_2VillianEvent(UIManager* self);

    // Back key (UIManagerBack.cpp).
    void BlockEscapeKey(bool onlyWhenNoPanel);
    static Sequence EscapeKeyRearmRoutine(UIManager* self, bool onlyWhenNoPanel);
    BackKeyLatch backKey_;
    SequenceHandle escapeKeyTimer_;

    static inline UIManager* instance_ = nullptr;
    // The running timer of each bubble of the pool, so a reused bubble drops the timer of its
    // previous use.
    std::vector<SequenceHandle> bubbleTimers_;
};

} // namespace vesk
