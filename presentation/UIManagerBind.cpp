// The binding table of the UI manager: its scene references and its methods called by name.
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/render/UIEffects.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PageCurlBook.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/UIManager.h"
#include "presentation/Window_ArrowPointer.h"
#include "world/QuestUpdate.h"

namespace vesk {

VESK_DEFINE_COMPONENT(UIManager, "UIManager")

namespace {
// One table row ties a bound name to a UIManager member. M is the member's type, so a single
// template serves object references, lists of them and strings, and a row whose member has another
// type does not compile. The required flag defaults to false, though the two macros below spell it
// out in every row they make.
template <typename M>
struct FieldRow {
    const char* name;
    // A pointer to member names the field without needing a UIManager instance. That lets the
    // tables be constexpr and shared by all instances, with the builder receiving the same kind of
    // pointer that the hand-written Field calls in Bind pass.
    M UIManager::*member;
    bool required = false; // the panels and HUD entries the fades and room rows use unchecked
};

using ObjectRow = FieldRow<Ref<GameObject>>;
using ListRow = FieldRow<std::vector<Ref<GameObject>>>;
using SpriteRow = FieldRow<std::string>;

// The # operator turns the argument into the bound name, so name and member cannot drift apart.
// VESK_UI_FIELD(EscapePanel) becomes { "EscapePanel", &UIManager::EscapePanel, false }. The odd
// spellings in the tables are therefore part of the bound names too: respelling a member here
// changes the name that is bound, and whatever refers to the old name has to change with it.
#define VESK_UI_FIELD(field)                                                                                 \
    { #field, &UIManager::field, false }
// The same row with the flag set, which makes BindRows register it through Required instead of
// Field. Switching a row between the two macros changes only that choice, not its name or member.
#define VESK_UI_REQUIRED(field)                                                                              \
    { #field, &UIManager::field, true }

// Single object references, bound in the order listed; the group headings inside are for the
// reader and have no effect on binding. Optional rows need code that copes with an empty
// reference, as FixedUpdate does for EscapePanel and the ending sequences do through SetShown.
// DoctorObject is also written at run time: the doctor variant of the scene-change fade stores its
// argument there, replacing whatever was bound, and the midpoint of that fade reads it back.
constexpr ObjectRow kObjects[] = {
    // Top HUD
    VESK_UI_REQUIRED(TopObjects),
    VESK_UI_REQUIRED(TopMenu),
    VESK_UI_REQUIRED(TopQuest),
    VESK_UI_REQUIRED(TopObejct),
    VESK_UI_REQUIRED(SaveUI),
    VESK_UI_REQUIRED(GetQuestUI),
    VESK_UI_REQUIRED(TimeUI),
    VESK_UI_REQUIRED(TimerObject),
    VESK_UI_REQUIRED(PQuest),
    VESK_UI_REQUIRED(InfinityUI),
    // Bottom HUD
    VESK_UI_REQUIRED(BottomRect),
    VESK_UI_REQUIRED(flashLightUI),
    // Menus and prompts
    VESK_UI_REQUIRED(MenuPanel),
    VESK_UI_FIELD(EscapePanel),
    VESK_UI_FIELD(ReviewPanel),
    VESK_UI_FIELD(DialogueUI),
    VESK_UI_REQUIRED(DialogueUITemp),
    VESK_UI_REQUIRED(SteerDoorTopPanel),
    VESK_UI_FIELD(TestButton),
    VESK_UI_FIELD(TestObject),
    // Tutorials
    VESK_UI_REQUIRED(MemroyCardButton),
    VESK_UI_REQUIRED(MemroyCardTutorial),
    VESK_UI_REQUIRED(DroneUI),
    VESK_UI_REQUIRED(DroneTutorial),
    VESK_UI_REQUIRED(BagUI),
    VESK_UI_REQUIRED(BagTutorial),
    VESK_UI_REQUIRED(QuestTutorial),
    VESK_UI_REQUIRED(DragTutorial),
    // Quest list entries
    VESK_UI_REQUIRED(QuestCCTV_5_2),
    VESK_UI_REQUIRED(QuestMoveGuard),
    VESK_UI_REQUIRED(QuestSleeping),
    VESK_UI_REQUIRED(QusetMoveDoor),
    VESK_UI_REQUIRED(QuestDroneCheck),
    VESK_UI_REQUIRED(QuestCCTV),
    VESK_UI_REQUIRED(QuestDeadMan),
    VESK_UI_REQUIRED(QuestPartyRoomDrug),
    VESK_UI_REQUIRED(QuestGetPill),
    VESK_UI_REQUIRED(QuestSelectMember),
    VESK_UI_REQUIRED(QuestFactoryDrug),
    VESK_UI_REQUIRED(QuestFactoryEscape),
    VESK_UI_REQUIRED(QuestGuideFactoryManager),
    VESK_UI_REQUIRED(QuestGuideSeaweed),
    VESK_UI_REQUIRED(QuestGuideAccessCard),
    VESK_UI_REQUIRED(QuestGuideSteelDoorPassword),
    VESK_UI_REQUIRED(QuestGuideCopperWIre),
    VESK_UI_REQUIRED(QuestGuideOldman),
    VESK_UI_REQUIRED(QuestGuideLampTownManager),
    VESK_UI_REQUIRED(QuestGuidePopOwner),
    VESK_UI_REQUIRED(QuestGuidePopOwnerSeaWeed),
    VESK_UI_REQUIRED(QuestGuideOldmanchess),
    VESK_UI_REQUIRED(QuestBuideCoinQuest),
    VESK_UI_REQUIRED(QuestGuidePassword),
    VESK_UI_REQUIRED(QuestGuideFurit),
    VESK_UI_REQUIRED(QuestGuildeDoctor),
    VESK_UI_REQUIRED(QuestGuideComputer),
    VESK_UI_REQUIRED(QuestGuideEspcae_Ship),
    VESK_UI_REQUIRED(QuestGuidePart0),
    VESK_UI_REQUIRED(QuestGuideFire),
    VESK_UI_REQUIRED(QuestGuidePart3AccessCard),
    VESK_UI_REQUIRED(QuestGuideFullTimeFamer),
    VESK_UI_REQUIRED(QuestGuideDeliveryMan),
    VESK_UI_REQUIRED(QuestOldFamer),
    // Full-screen layers and story panels
    VESK_UI_REQUIRED(ScenesChangeView),
    VESK_UI_REQUIRED(TempBG),
    VESK_UI_REQUIRED(Block),
    VESK_UI_REQUIRED(BlockEmpty),
    VESK_UI_FIELD(LogoPanel),
    VESK_UI_REQUIRED(OpeningPanel),
    VESK_UI_FIELD(MemoryCardPanel),
    VESK_UI_FIELD(MemoryCardObjectPanel),
    VESK_UI_REQUIRED(MemoryUI),
    VESK_UI_FIELD(EndingPanel),
    VESK_UI_FIELD(EndingShipPanel),
    VESK_UI_FIELD(Ending_ShipEscape),
    VESK_UI_FIELD(Ending_Headmaster),
    VESK_UI_FIELD(EndingHeadmaster_die),
    VESK_UI_FIELD(Ending_Hardward_kill),
    VESK_UI_FIELD(Ending_Hardward_Save),
    VESK_UI_FIELD(Ending_Hidden),
    VESK_UI_FIELD(ShipGameLife),
    VESK_UI_REQUIRED(Part0Effect),
    VESK_UI_REQUIRED(Part1Effect),
    VESK_UI_FIELD(HallwayEffect),
    VESK_UI_FIELD(FIndEffect),
    VESK_UI_FIELD(BoomTimer),
    VESK_UI_FIELD(GrandfatherBook),
    VESK_UI_FIELD(CCTVUI),
    // Mini-game panels
    VESK_UI_FIELD(CodeGame),
    VESK_UI_FIELD(FireEventPanel),
    VESK_UI_FIELD(FireEventCamera),
    VESK_UI_FIELD(SeedGameController),
    VESK_UI_FIELD(FruitGamePanel),
    VESK_UI_REQUIRED(makeDronePanel),
    VESK_UI_FIELD(ScratchGamePanel),
    VESK_UI_FIELD(ScratchBrokenPartGamePanel),
    VESK_UI_FIELD(SlideGeGamePanel),
    VESK_UI_REQUIRED(leverGamePanel),
    VESK_UI_FIELD(JuiceGamePanel),
    VESK_UI_FIELD(RadioGame),
    VESK_UI_FIELD(ChessFindGame),
    VESK_UI_FIELD(SugarFindGame),
    VESK_UI_REQUIRED(SteelDoorPassword),
    VESK_UI_REQUIRED(SelectNumberGame),
    VESK_UI_REQUIRED(SeeWeedsQuestPanel),
    VESK_UI_FIELD(Part_1_KnockPanel),
    VESK_UI_FIELD(VentCrawlGameUI),
    VESK_UI_FIELD(RunGamePanel),
    VESK_UI_FIELD(OutwallGameUI),
    VESK_UI_FIELD(SitGameUI),
    VESK_UI_FIELD(CliffGameUI),
    VESK_UI_FIELD(GunGameUI),
    VESK_UI_FIELD(GunGameUI_2),
    VESK_UI_FIELD(Part6_2GunGame),
    VESK_UI_FIELD(SewerGame),
    VESK_UI_FIELD(Part5_2CCTV),
    VESK_UI_FIELD(PartyRoomDrugGame),
    VESK_UI_FIELD(PartyRoomDrugGame_sleeping),
    // World objects of the chapters
    VESK_UI_REQUIRED(DoorObject_event),
    VESK_UI_FIELD(FactoryLampTownManager),
    VESK_UI_FIELD(FactoryLampTownManagerEvent),
    VESK_UI_FIELD(FamerObject),
    VESK_UI_REQUIRED(DrinkMan),
    VESK_UI_REQUIRED(SteelDoorkeeper),
    VESK_UI_REQUIRED(nPCLamptownLightGame),
    VESK_UI_REQUIRED(VentObject),
    VESK_UI_FIELD(EventPart6),
    VESK_UI_FIELD(EventColider),
    VESK_UI_REQUIRED(anchorObject),
    VESK_UI_FIELD(Submarin),
    VESK_UI_FIELD(memroyEvent),
    VESK_UI_FIELD(BossRoomEvent),
    VESK_UI_FIELD(BossRoomEvent6_2),
    VESK_UI_FIELD(SickConversation),
    VESK_UI_FIELD(Part6_2SteelDoorMan),
    VESK_UI_FIELD(Part6_2Enmey),
    VESK_UI_FIELD(HeadMaster_Part6_2),
    VESK_UI_FIELD(Part6_2Hardware),
    VESK_UI_FIELD(Part6_2LamptownManager),
    VESK_UI_FIELD(Part5_2LamptownManager),
    VESK_UI_FIELD(Part5_2Hardware),
    VESK_UI_FIELD(Part6_SteelDoorMan),
    VESK_UI_FIELD(Part6_Ememy),
    VESK_UI_FIELD(Part6_Cult),
    VESK_UI_FIELD(Part6_1FarmFriend),
    VESK_UI_FIELD(Part5_1FarmFriend),
    VESK_UI_FIELD(SearchRoomCameraPos),
    VESK_UI_FIELD(PartyRoomCameraPos),
    VESK_UI_FIELD(Part6_BG),
    VESK_UI_FIELD(Cloud_Part6),
    VESK_UI_FIELD(StartPart6),
    VESK_UI_FIELD(kitchenDetector),
    VESK_UI_FIELD(kitchenDetector_2),
    // Fade argument
    VESK_UI_FIELD(DoctorObject),
};

// Members holding a whole vector of object references. The required flag applies to the list as
// one field, so a row here says nothing about single entries, and code walking a list still has to
// test each reference it takes out.
constexpr ListRow kObjectLists[] = {
    VESK_UI_FIELD(BottomUIList),
    VESK_UI_REQUIRED(ButtonCheckerList),
    VESK_UI_FIELD(GunIconList),
    VESK_UI_FIELD(GunIcon2List),
};

// These members are plain strings rather than object references, so there is no object behind them
// to test for null. Each row is optional; code using one has to allow for an empty string.
constexpr SpriteRow kSprites[] = {
    VESK_UI_FIELD(_NightPart6),
    VESK_UI_FIELD(NormalPart6),
    VESK_UI_FIELD(PensBrokenInit),
    VESK_UI_FIELD(PensBroken),
    VESK_UI_FIELD(PensOn),
    VESK_UI_FIELD(PensOff),
    VESK_UI_FIELD(PutoSpleep),
    VESK_UI_FIELD(SpritePart0),
    VESK_UI_FIELD(haarvestObjectSprite),
    VESK_UI_FIELD(spriteSpoon),
    VESK_UI_FIELD(spriteStringLIne),
    VESK_UI_FIELD(spriteBrokenPart),
    VESK_UI_FIELD(spriteRadio),
    VESK_UI_FIELD(spriteBlot),
    VESK_UI_FIELD(spriteSeaweedJuice),
    VESK_UI_FIELD(spriteSpeacialSeaweed),
    VESK_UI_FIELD(spriteSugar),
    VESK_UI_FIELD(spriteSkyvinegar),
    VESK_UI_FIELD(spriteDelivery1),
    VESK_UI_FIELD(spriteDelivery2),
    VESK_UI_FIELD(spriteChess),
    VESK_UI_FIELD(spriteCopper),
    VESK_UI_FIELD(spritSteelDoorMan),
    VESK_UI_FIELD(spritCoin),
    VESK_UI_FIELD(spritePassword),
    VESK_UI_FIELD(letterSprite),
    VESK_UI_FIELD(ChurchPassSprite),
    VESK_UI_FIELD(FarmPassSprite),
    VESK_UI_FIELD(LampTownbroochSprite),
    VESK_UI_FIELD(fruitSprite),
    VESK_UI_FIELD(sowingSprite),
    VESK_UI_FIELD(wateringSprite),
    VESK_UI_FIELD(harvestSprite),
    VESK_UI_FIELD(FulltimeFamerSprite),
    VESK_UI_FIELD(WarehouseKeySprite),
    VESK_UI_FIELD(SteelleverSprite),
    VESK_UI_FIELD(LIghterSprite),
    VESK_UI_FIELD(WagonSprite),
    VESK_UI_FIELD(MapSprite),
    VESK_UI_FIELD(SpriteCCTV),
    VESK_UI_FIELD(Spriteseaweed),
    VESK_UI_FIELD(spriteDrone),
    VESK_UI_FIELD(AccesscardSprite),
    VESK_UI_FIELD(SpriteFire),
    VESK_UI_FIELD(DeliveryManSprite),
    VESK_UI_FIELD(SpriteFactoryBrooch),
    VESK_UI_FIELD(factoryBroochSprite),
    VESK_UI_FIELD(FactoryManagerBoxSprite),
    VESK_UI_FIELD(FactoryDoctorSprite),
    VESK_UI_FIELD(engineerBroochSprite),
    VESK_UI_FIELD(engineerComputerSprite),
    VESK_UI_FIELD(FactoryManagerSprite),
    VESK_UI_FIELD(AnchorSprite),
    VESK_UI_FIELD(EmergencySprite),
    VESK_UI_FIELD(pacemakerSprite),
    VESK_UI_FIELD(EscapeSub1Sprite),
    VESK_UI_FIELD(EscapeSub2Sprite),
    VESK_UI_FIELD(EscapeSub3Sprite),
    VESK_UI_FIELD(sleepingJuiceSprite),
    VESK_UI_FIELD(EmergencyLeverSprite),
    VESK_UI_FIELD(submarinKeySprite),
    VESK_UI_FIELD(wateringCanSprite),
    VESK_UI_FIELD(SpriteBox),
    VESK_UI_FIELD(SpriteFarmFriend),
    VESK_UI_FIELD(sleepingpillSprite),
    VESK_UI_FIELD(SpriteLampTownManager),
    VESK_UI_FIELD(SpritePillRecipe),
    VESK_UI_FIELD(SpritePartyRoomDrug),
    VESK_UI_FIELD(SpriteDeadMan),
    VESK_UI_FIELD(SpriteDroneCheck),
    VESK_UI_FIELD(MoveDoorSprite),
    VESK_UI_FIELD(JuiceSprite),
};

#undef VESK_UI_FIELD

// Taking the array by reference lets the compiler deduce both the row type and its length N. A new
// row in a table is bound without any count to update, and a new table needs only one more call in
// Bind. Passing a plain pointer would lose the length and would not compile.
template <typename Row, size_t N>
void BindRows(ClassBuilder& b, const Row (&rows)[N]) {
    for (const Row& row : rows) {
        // The flag is read per row, so optional and required entries can stand side by side in one
        // table and keep their grouping by topic.
        if (row.required) {
            b.Required(row.name, row.member);
        } else {
            b.Field(row.name, row.member);
        }
    }
}
} // namespace

// Tables go first, then the fields whose types fit none of the three row kinds, then the methods.
// A member belongs in exactly one of these places. For a new GameObject reference, list of
// references or string, add a table row; anything else gets its own Field line with the name typed
// by hand.
void UIManager::Bind(ClassBuilder& b) {
    BindRows(b, kObjects);
    BindRows(b, kObjectLists);
    BindRows(b, kSprites);
    // References of other kinds.
    b.Field("TopMenuCanvas", &UIManager::TopMenuCanvas);
    b.Field("QuestGroup", &UIManager::QuestGroup);
    // The ending clean-up reaches the interface through this group: SetEnding sets its alpha to 0.
    // It tests the reference first, so an empty one merely skips that step.
    b.Field("UIGruop", &UIManager::UIGruop);
    b.Field("PositionText", &UIManager::PositionText);
    b.Field("questUpdate", &UIManager::questUpdate);
    b.Field("CoinText", &UIManager::CoinText);
    b.Field("FlashLIghtOnOff", &UIManager::FlashLIghtOnOff);
    b.Field("EscapeConversation", &UIManager::EscapeConversation);
    b.Field("TutorialArrowList", &UIManager::TutorialArrowList);
    b.Field("WindowPointer", &UIManager::WindowPointer);
    b.Field("seaWorkAnim", &UIManager::seaWorkAnim);
    b.Field("pensObject", &UIManager::pensObject);
    // This refers to the conversation trigger itself, not to its object. The end handler of the
    // submarine fade starts its conversation and passes the trigger's own transform.
    b.Field("ShipActor", &UIManager::ShipActor);
    b.Field("weaworkCalenderbook", &UIManager::weaworkCalenderbook);
    b.Field("SpriteDrink", &UIManager::SpriteDrink);
    // Besides being bound, this is working state of the fades. The variants that take a spawn
    // point overwrite it, and the standard midpoint sets it to null once the room set-up is done,
    // so a bound value lasts only until the first such fade.
    b.Field("nextPos", &UIManager::nextPos);

    // Called by buttons, animation events and the conversation database.
    b.Method("ShowAlert", &UIManager::ShowAlert);
    // Callers find these methods by the string, not by the C++ name. Unlike the table rows, both
    // halves are typed by hand, so renaming a method leaves callers working as long as the string
    // stays the same, while changing the string breaks those that still use the old one.
    // Parameters count as well: a caller has to supply what the method's signature takes, such as
    // the float of SetTimeUI.
    b.Method("SetOldFamerQuest", &UIManager::SetOldFamerQuest);
    b.Method("CheckQuestGuide", &UIManager::CheckQuestGuide);
    b.Method("SetTempBG", &UIManager::SetTempBG);
    b.Method("setQuestRect", &UIManager::setQuestRect);
    b.Method("QuestRoutine_2", &UIManager::QuestRoutine_2);
    b.Method("EscapeSubQuestStart", &UIManager::EscapeSubQuestStart);
    // Repeated calls by name do no harm: the method returns at once while the TimeUI panel is
    // active, so a second press cannot start a second countdown over the first.
    b.Method("SetTimeUI", &UIManager::SetTimeUI);
    b.Method("CheckUI", &UIManager::CheckUI);
    b.Method("CheckQuestTutorial", &UIManager::CheckQuestTutorial);
    b.Method("HideWIndowTutorial", &UIManager::HideWIndowTutorial);
    b.Method("SetBottomRect", &UIManager::SetBottomRect);
    b.Method("disableUI", &UIManager::disableUI);
    b.Method("SoundSetting", &UIManager::SoundSetting);
    b.Method("SetCoin", &UIManager::SetCoin);
    b.Method("StartPart6Event", &UIManager::StartPart6Event);
    b.Method("StartPart6_2Event", &UIManager::StartPart6_2Event);
    b.Method("StartVillianEvent6_2", &UIManager::StartVillianEvent6_2);
    b.Method("StartSteelRoomEvent", &UIManager::StartSteelRoomEvent);
    b.Method("SavePlayer", &UIManager::SavePlayer);
    b.Method("ShowReview", &UIManager::ShowReview);
    b.Method("ShowReivewMenu", &UIManager::ShowReivewMenu);
    b.Method("SetTopMenuCanvas", &UIManager::SetTopMenuCanvas);
    b.Method("SetCanvasRay", &UIManager::SetCanvasRay);
    b.Method("ClickMenuTest", &UIManager::ClickMenuTest);
    b.Method("TestView", &UIManager::TestView);
    // Opens the successful ship escape ending directly, without a ship game result. It marks that
    // ending as seen, so calling it changes the recorded progress and not just the screen.
    b.Method("TestEnding", &UIManager::TestEnding);
    // ShipGameCleanUp calls this as well, as its last step, so a change to it affects the ship
    // endings and not only callers by name.
    b.Method("SetEnding", &UIManager::SetEnding);
    b.Method("TestTween", &UIManager::TestTween);
    b.Method("CloseGame", &UIManager::CloseGame);
    b.Method("CheckQuestComplete", &UIManager::CheckQuestComplete);
    b.Method("GetQuestReward", &UIManager::GetQuestReward);
}

} // namespace vesk
