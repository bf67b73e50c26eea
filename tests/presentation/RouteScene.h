/*
 * Builds a game with the late-chapter companions, boss events, lights, sounds and camera, and
 * gives tests a few calls for driving and reading it. The constructor loads the dialogue data,
 * creates the objects, hands most of them to fields of the UI manager, and steps one frame once
 * everything is connected. A test then starts a scene change with Fade, moves the clock with
 * ToMidpoint or ToEnd, and reads the outcome through the query helpers or the object pointers.
 * Those pointers and the UI manager's fields name the same objects, so a change made through one
 * is seen through the other.
 */
#pragma once

#include "chapters/late/BossRoom_EventPart6_2.h"
#include "chapters/late/MemroyEvent.h"
#include "chapters/late/Part5_1FarmFriend.h"
#include "chapters/late/Part5_2Hardware.h"
#include "chapters/late/Part6BossRoomEvent.h"
#include "chapters/late/Part6Cult.h"
#include "chapters/late/Part6FamerFriend.h"
#include "chapters/late/Part6_2Hardware.h"
#include "core/CheckpointTestScene.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/SoundsManager.h"
#include "world/FollowObject.h"

namespace vesk::testing {

// Every companion's trigger starts "Talk"; the route-A gatekeeper has his own.
inline const char* kRouteDatabase = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko"]},
  "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
  "conversations": [
    {"title": "Talk", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]},
    {"title": "Part6SteelDoorMan", "actor": "Npc", "conversant": "Player",
     "entries": [{"id": 0, "speaker": "Npc", "text": {"ko": "..."}}]}]
})";

// The checkpoint game with the chapter-5 and chapter-6 cast of both routes, lights, music and the
// main virtual camera. The player starts at the origin; every fade goes to `spawn`.
struct RouteGame : CheckpointGame {
    RouteGame() : CheckpointGame(nullptr, kNoCheckpoint) {
        // EXPECT and not ASSERT, because ASSERT returns from the enclosing function and does not
        // compile in a constructor. A failed load is reported, and the rest of the scene is still
        // built.
        EXPECT_TRUE(Dialogue().LoadDatabase({{"route.json", kRouteDatabase}}, {false}).ok);
        GameManager& g = gm();
        UIManager& u = ui();
        g.lightingManager = world.CreateObject("Lights")->AddComponent<LightingManager2D>();
        sounds = world.CreateObject("Sounds")->AddComponent<SoundsManager>();
        g.virtualCamera = world.CreateObject("MainCamera")->AddComponent<VirtualCamera>();
        g.Player->AddComponent<BoxCollider2D>()->SetEnabled(false);
        g.Player->AddComponent<SpriteRenderer>();
        spawn = &world.CreateObject("Spawn")->transform();
        // Away from the origin, where the player starts, so an arrival can be told from a player
        // that never moved.
        spawn->SetPosition({20, 3, 0});

        farmFriend5 = Companion("Part5_1FarmFriend");
        auto* ff5 = farmFriend5->AddComponent<Part5_1FarmFriend>();
        ff5->boxCollider = farmFriend5->AddComponent<BoxCollider2D>();
        ff5->WallColider = world.CreateObject("Wall", farmFriend5);
        hardware5 = Companion("Part5_2Hardware");
        auto* hw5 = hardware5->AddComponent<Part5_2Hardware>();
        hw5->boxCollider = hardware5->AddComponent<BoxCollider2D>();
        hw5->Wall = world.CreateObject("Wall", hardware5);
        lamp5 = Companion("Part5_2LamptownManager");
        farmFriend6 = Companion("Part6_1FarmFriend");
        // Since C++17 the right side of an assignment is evaluated first, so here the collider is
        // added before the script. The other scripted companions get the script first.
        farmFriend6->AddComponent<Part6FamerFriend>()->boxCollider =
            farmFriend6->AddComponent<BoxCollider2D>();
        cult = Companion("Part6_Cult");
        auto* c = cult->AddComponent<Part6Cult>();
        c->boxCollider = cult->AddComponent<BoxCollider2D>();
        // This field takes the wall's collider, while the Wall and WallColider fields of the other
        // companions take the object itself.
        c->MoveWall = world.CreateObject("MoveWall", cult)->AddComponent<BoxCollider2D>();
        enemy = Companion("Part6_Ememy");
        // No field keeps a pointer to this child; only its name and its place under `enemy`
        // identify it.
        world.CreateObject("EnemyTrigger", enemy);
        hardware6 = Companion("Part6_2Hardware");
        auto* hw6 = hardware6->AddComponent<vesk::Part6_2Hardware>();
        hw6->boxCollider = hardware6->AddComponent<BoxCollider2D>();
        hw6->Wall = world.CreateObject("Wall", hardware6);
        guard = world.CreateObject("Guard");
        hw6->HallwayGuard = {guard};
        lamp6 = Companion("Part6_2LamptownManager");
        steelDoorMan6_2 = Companion("Part6_2SteelDoorMan");
        u.Part5_1FarmFriend = farmFriend5;
        u.Part5_2Hardware = hardware5;
        u.Part5_2LamptownManager = lamp5;
        u.Part6_1FarmFriend = farmFriend6;
        u.Part6_Cult = cult;
        u.Part6_Ememy = enemy;
        u.Part6_2Hardware = hardware6;
        u.Part6_2LamptownManager = lamp6;
        u.Part6_2SteelDoorMan = steelDoorMan6_2;
        // From here on the objects are plain ones without a follower or talk child. Do not pass
        // them to Follows or TalkOpen, which dereference those lookups unchecked.
        u.Part6_SteelDoorMan = world.CreateObject("Part6_SteelDoorMan");
        u.SearchRoomCameraPos = world.CreateObject("SearchRoomCameraPos");
        u.PartyRoomCameraPos = world.CreateObject("PartyRoomCameraPos");
        u.HeadMaster_Part6_2 = world.CreateObject("HeadMaster_Part6_2");
        u.Part6_BG = world.CreateObject("Part6_BG");
        u.Part6_BG->AddComponent<SpriteRenderer>();
        // Two different names, so a test can tell which of them was applied.
        u.NormalPart6 = "day";
        u._NightPart6 = "night";
        u.Cloud_Part6 = world.CreateObject("Cloud_Part6");
        u.StartPart6 = world.CreateObject("StartPart6");
        u.BottomRect = world.CreateObject("BottomRect");

        GameObject* boss = world.CreateObject("BossRoomEvent6_2");
        boss->AddComponent<BoxCollider2D>()->SetEnabled(false);
        bossEvent6_2 = boss->AddComponent<BossRoom_EventPart6_2>();
        bossEvent6_2->Boss_1 = world.CreateObject("Boss_1")->AddComponent<SpriteRenderer>();
        bossEvent6_2->Boss_2 = world.CreateObject("Boss_2")->AddComponent<SpriteRenderer>();
        u.BossRoomEvent6_2 = boss;
        GameObject* bossA = world.CreateObject("BossRoomEvent");
        bossA->AddComponent<BoxCollider2D>()->SetEnabled(false);
        bossEvent = bossA->AddComponent<Part6BossRoomEvent>();
        u.BossRoomEvent = bossA;
        GameObject* memory = world.CreateObject("memroyEvent");
        memroyEvent = memory->AddComponent<MemroyEvent>();
        memroyEvent->EffectShip = world.CreateObject("EffectShip");
        // Hidden at the start while UnderWater stays shown, so the two begin in opposite states.
        memroyEvent->EffectShip->SetActive(false);
        memroyEvent->UnderWater = world.CreateObject("UnderWater");
        u.memroyEvent = memory;
        // Stepped last, so that the first frame runs with every reference above already set.
        world.Frames(1);
    }

    // A character with a follower, a sprite and its talk child.
    GameObject* Companion(const char* name) {
        GameObject* o = world.CreateObject(name);
        o->AddComponent<FollowObject>();
        // White with alpha 0: the sprite is invisible although the object is active, until
        // something raises the alpha.
        o->AddComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0};
        // TalkOpen finds this child by the same name, so the two strings have to change together.
        GameObject* talk = world.CreateObject("NPCController", o);
        talk->AddComponent<ConversationTrigger>()->conversation = "Talk";
        talk->AddComponent<BoxCollider2D>();
        return o;
    }

    // A standard fade to checkpoint `id` in `room`, entering chapter root `part`.
    void Fade(int id, GameManager::RoomPosition room, int part) {
        // Index and room are set before the request, so each stage of the fade sees the new
        // values. They change even if the request is dropped because another fade is still
        // running, so finish one fade before starting the next.
        gm().GameIndex = id;
        gm().roomPosition = room;
        ui().SetScenesChangeViewEnable(languageController::SceneTextType::LampTown, spawn, part);
    }
    void ToMidpoint() { world.Advance(1.5); }
    // Counted from the request, not from the midpoint: with the default timings a fade ends after
    // 3.5 s. Called after ToMidpoint it reaches 5 s, well past the end.
    void ToEnd() { world.Advance(3.5); }

    UIManager& ui() { return *scene->ui; }
    static bool Follows(GameObject* o) { return o->GetComponent<FollowObject>()->isFollow; }
    // A local position, which equals the world position for the companions because they are
    // created without a parent.
    static Vector3 At(GameObject* o) { return o->transform().localPosition; }
    static bool TalkOpen(GameObject* o) {
        return o->FindChild("NPCController")->GetComponent<BoxCollider2D>()->Enabled();
    }
    // Gives the index of the one active chapter root, or -2 when none or several are active. With
    // roots 0 and 2 both active, `active` ends as 2 but `count` is 2, so the result is -2 and a
    // half-finished switch cannot pass for a valid chapter.
    int ActivePart() {
        int active = -1, count = 0;
        for (size_t i = 0; i < gm().PartList.size(); ++i) {
            if (gm().PartList[i]->ActiveSelf()) {
                active = static_cast<int>(i);
                count++;
            }
        }
        return count == 1 ? active : -2;
    }

    SoundsManager* sounds = nullptr;
    Transform* spawn = nullptr;
    GameObject* farmFriend5 = nullptr;
    GameObject* hardware5 = nullptr;
    GameObject* lamp5 = nullptr;
    GameObject* farmFriend6 = nullptr;
    GameObject* cult = nullptr;
    GameObject* enemy = nullptr;
    GameObject* hardware6 = nullptr;
    GameObject* lamp6 = nullptr;
    GameObject* steelDoorMan6_2 = nullptr;
    GameObject* guard = nullptr;
    BossRoom_EventPart6_2* bossEvent6_2 = nullptr;
    Part6BossRoomEvent* bossEvent = nullptr;
    MemroyEvent* memroyEvent = nullptr;
};

} // namespace vesk::testing
