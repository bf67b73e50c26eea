#pragma once

#include "core/GameManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Image;
class OldmanPrision;
class ScrollSnap;
class Text;
class UiAppearGroup;

// The drone map: seven pages of places, one per part of the story, each with its completion
// percentage. A place is named once visited, the current place is lit, and the first close
// of the map ends the drone tutorial and starts the prison old man's clock.
class DroneUIController : public Component {
    VESK_COMPONENT(DroneUIController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kPages = 7;
    static constexpr double kSnapDelay = 0.5;
    static constexpr float kGlitchSeconds = 1.5f;

    Ref<GameObject> tutorial;
    Ref<GameObject> Left;
    Ref<GameObject> Right;
    Ref<UiAppearGroup> animManager;
    Ref<ScrollSnap> simpleScrollSnap;
    Color MainColor;
    Color FullColor;
    Ref<Text> FillText_0, FillText_2, FillText_3, FillText_4, FillText_5, FillText_6, FillText_6_2;
    Ref<Image> FillPart_0_1, FillPart_2, FillPart_3, FillPart_4, FillPart_5, FillPart_6, FillPart_6_2;
    int TotalIndex = 0;

    // Entries, each with the children "Title" and "Fill"; page 0
    Ref<GameObject> Part0_Main, Part0_Ship, Part0_Lodging, Part0_Seaweed, Part0_Vent;
    // page 1
    Ref<GameObject> Part2_Main, Part2_Warehouse, Part2_HardwareStore, Part2_Lamptown, Part2_Church,
        Part2_Steeldoor;
    // page 2 (the steel door is filled and coloured only)
    Ref<GameObject> Part3_Main, Part3_Dormitory, Part3_FarmTool, Part3_FarmManagerRoom,
        Part3_FarmManagerRoom_H, Part3_wareHouse, Part3_Farm, Part3_Orchard, Part3_SteelDoor;
    // page 3
    Ref<GameObject> Part4_Main, Part4_Hostpital, Part4_Factory_Room, Part4_FactoryManagerRoom, Part4_RestRoom,
        Part4_EngineerArea, Part4_Anchor_Office, Part4_Submarine, Part4_EmergencyArea, Part4_PowerRoom;
    // page 4
    Ref<GameObject> Part5_Main, Part5_SearchBar, Part5_PartyRoom, Part5_Pool, Part5_Prison, Part5_Handrail,
        Part5_Kitchen, Part5_Vent;
    // page 5
    Ref<GameObject> Part6_1_Main, Part6_1_ResidentialArea, Part6_1_School, Part6_1_fountain, Part6_1_Sewer,
        Part6_1_Park;
    // page 6
    Ref<GameObject> Part6_2_Main, Part6_2_MemroyRoom_Hallway, Part6_2_MemoryRoom, Part6_2_Wheelhouse_Hallway,
        Part6_2_Wheelhouse, Part6_2_Hallway, Part6_2_Steeldoor, Part6_2_LeaderRoom_hallway,
        Part6_2_LeaderRoom, Part6_2_LightHouse;

    Ref<OldmanPrision> oldmanPrision;
    bool isStart = false;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Refills every entry and section from the story progress.
    void CheckUI();
    void CheckLeftRight();
    void Animate();
    // Bound to the panel's buttons.
    void SetPanel();
    void DisableAnimStart();

    // Conditions met in a section, at most its maximum.
    static int SectionCount(int page, const GameManager& gm);
    static int SectionMax(int page);
    // The page that holds a place; -1 for places on no page.
    static int PageOf(GameManager::RoomPosition room);
    // The entry lit for a place; null for places that light none.
    GameObject* HighlightOf(GameManager::RoomPosition room) const;

private:
    void TutorialStep();
    void EndDroneTutorial();
    void FillPage(int page, bool finished, bool routeA);
    static Sequence SnapRoutine(DroneUIController* self);
};

} // namespace vesk
