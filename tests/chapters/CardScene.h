/*
 * Builds a running checkpoint game around a memory card, so that a test can hand out a card and
 * look at the view that shows it. The constructor loads a small conversation, fills the language
 * table, builds the canvas objects by hand and wires them into the scene's UI, the game manager
 * and the card. One frame then runs, after which the short accessors read back what the view
 * currently shows.
 */
#pragma once

#include "chapters/late/cards/MemoryCard.h"
#include "chapters/late/cards/MemoryCardController.h"
#include "core/CheckpointTestScene.h"
#include "platform/render/SpriteEffects.h"
#include "platform/ui/Selectable.h"
#include "presentation/languageController.h"

#include <string>

namespace vesk::testing {

// One conversation that hands out a card in its first line and says one more line after it.
inline const char* kCardTalkDatabase = R"({
  "settings": {"defaultLanguage": "en", "languages": ["en"]},
  "actors": [{"name": "Giver"}, {"name": "Player", "player": false}],
  "variables": [{"name": "card", "type": "int", "initial": 2}],
  "conversations": [{"title": "giveCard", "actor": "Giver", "conversant": "Player", "entries": [
    {"id": 0, "links": [1]},
    {"id": 1, "speaker": "Giver", "text": {"en": "Take this."},
     "calls": [{"target": "MemoryCard", "method": "SetMemonryCard", "arg": 2}], "links": [2]},
    {"id": 2, "speaker": "Giver", "text": {"en": "Keep it safe."}}]}]
})";

// A checkpoint game with the card entry point, its view (back, face, caption, close button) and
// a language table whose every row names itself (rows 0 to 7 are the card captions).
struct CardGame : CheckpointGame {
    MemoryCard* card = nullptr;
    MemoryCardController* view = nullptr;
    languageController* language = nullptr;
    GameObject* albumButton = nullptr;
    GameObject* albumMarker = nullptr;

    explicit CardGame(const std::filesystem::path* dir = nullptr) : CheckpointGame(dir) {
        auto loaded =
            Dialogue().LoadDatabase({{"cards.json", kCardTalkDatabase}}, DialogueSystem::LoadOptions{false});
        // EXPECT is used because gtest's fatal ASSERT macros cannot stand in a constructor. A bad
        // database is reported with its first error, and the rest of the game is still built.
        EXPECT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
        language = world.CreateObject("Language")->AddComponent<languageController>();
        language->LanguageList.clear();
        // The bound is inclusive, which gives kLastRow + 1 rows. Index 3 holds "row 3", so a
        // caption read from the view tells which row was looked up.
        for (int row = 0; row <= languageController::kLastRow; ++row) {
            language->LanguageList.push_back("row " + std::to_string(row));
        }
        GameObject* canvas = world.FindObject("Canvas");
        albumButton = world.CreateObject("MemroyCardButton", canvas);
        albumMarker = world.CreateObject("MemroyCardTutorial", canvas);
        albumButton->SetActive(false);
        albumMarker->SetActive(false);
        scene->ui->MemroyCardButton = albumButton;
        scene->ui->MemroyCardTutorial = albumMarker;

        GameObject* viewObject = CreateUiObject(world, "MemoryCardView", canvas);
        // Hidden before the controller is added and while its parts are attached, so the
        // controller's fields are filled before a test opens the view.
        viewObject->SetActive(false);
        view = viewObject->AddComponent<MemoryCardController>();
        view->Card = CreateUiObject(world, "Card", viewObject);
        view->Card->AddComponent<Image>();
        view->BackObject = CreateUiObject(world, "Back", viewObject);
        view->DestroyedFX = view->BackObject->AddComponent<DissolveEffect>();
        view->TextObject = CreateUiObject(world, "TextObject", viewObject);
        view->CardText = CreateUiObject(world, "CardText", view->TextObject.Get())->AddComponent<Text>();
        view->bottomButton = CreateUiObject(world, "BottomButton", viewObject)->AddComponent<Button>();
        // The faces are eight separate fields, so their addresses are collected to fill them in
        // one loop. The names count from 1: i = 0 writes "face1" to spriteCard_1 and i = 7 writes
        // "face8" to spriteCard_8, which lets Face() tell the cards apart.
        std::string* faces[] = {&view->spriteCard_1, &view->spriteCard_2, &view->spriteCard_3,
                                &view->spriteCard_4, &view->spriteCard_5, &view->spriteCard_6,
                                &view->spriteCard_7, &view->spriteCard_8};
        for (int i = 0; i < 8; ++i) {
            *faces[i] = "face" + std::to_string(i + 1);
        }
        card = CreateUiObject(world, "MemoryCard", canvas)->AddComponent<MemoryCard>();
        // Both fields lead to the same view: its object and the controller on that object.
        card->cardObject = viewObject;
        card->cardController = view;
        scene->gm->memoryCard = card;
        // Comes after the last assignment, so this frame runs with the card and its view fully
        // wired.
        world.Frames(1);
    }

    GameObject& View() { return view->gameObject(); }
    bool Shown() { return View().ActiveSelf(); }
    bool Revealed() { return view->TextObject->ActiveSelf(); }
    std::string Face() { return view->Card->GetComponent<Image>()->sprite; }
    std::string Caption() { return view->CardText->text; }
    bool Closable() { return view->bottomButton->interactable; }
    // From the view's opening to the caption: the back's delay and pop, then the dissolve.
    static constexpr double kReveal = 0.4 + 0.6 + MemoryCardController::kRevealed + 0.1;
};

} // namespace vesk::testing
