#pragma once

#include "chapters/LampTownScene.h"

#include <string>

namespace vesk::testing {

// The sky town as its props and folk use it: the town scene with the farm manager's key box and
// the fire cut-in panels, the game's sky-town talks with the fixture's conversations, at
// checkpoint 25. Props are added with Place(), characters with Character(); Finish answers a
// menu with its first response.
struct SkyTownScene : TownScene {
    explicit SkyTownScene(World& world)
        : TownScene(world, {Game("part3.json"), {"skytown.json", Fixture("skytown.json")}}, Panels, 25) {
        dialogue().SetVariable("oldManIndex", ScriptValue(7)); // past the opening rooms: prompts show
        chooseFirst = true;
    }

    static void Panels(TownScene& s) {
        GameObject* keyBox = s.Hidden("FamerObject");
        s.w.CreateObject("Image", s.w.CreateObject("Open", keyBox));
        s.w.CreateObject("Lock", keyBox);
        s.ui->FamerObject = keyBox;
        s.ui->QuestOldFamer = s.Hidden("QuestOldFamer");
        s.ui->FireEventPanel = s.Hidden("FireEventPanel");
        s.ui->FireEventCamera = s.Hidden("FireEventCamera");
    }

    // An interactable at `at` with a 2 x 2 trigger and its own box collider, its prompt the shared
    // button. `T` is its script.
    template <typename T>
    T* Place(const std::string& name, Vector3 at = {5, 50, 0}) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().localScale = {4, 4, 4};
        o->AddComponent<SpriteRenderer>();
        auto* area = o->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {0.5f, 0.5f};
        return o->AddComponent<T>();
    }
    // Two frames hold at least one physics step.
    void WalkTo(Vector3 at) {
        player->transform().SetPosition(at);
        Step(2);
    }
    void WalkAway() { WalkTo({-100, -100, 0}); }
    void Tap() { talkButton->GetComponent<Button>()->onClick->Invoke(w); }
    bool PromptShown() const { return talkButton->ActiveSelf(); }
    std::string PromptLabel() const { return talkButton->FindChild("Text")->GetComponent<Text>()->text; }
    bool PlayerWorking() const { return player->GetComponent<Animator>()->GetBool("isworking"); }
};

} // namespace vesk::testing
