/*
 * Builds a small 1920 by 1080 screen for driving the user interface by path, point or prompt. The
 * constructor makes the whole tree, and clicks on its two buttons end up in the counters. The
 * world owns the objects, so the pointers are good as long as w lives.
 */
#pragma once

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/UiTargetManager.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace vesk::testing {

// A screen with one canvas: a menu panel holding a start button, and an interaction prompt (a
// button kept over a world object) that starts hidden.
struct AppScene {
    AppScene() {
        w.Context<Screen>() = {1920, 1080};
        canvas = CreateUiObject(w, "Canvas");
        canvas->AddComponent<Canvas>();
        menu = Box(canvas, "Menu", {960, 540}, {1920, 1080});
        start = Box(menu, "Start", {300, 300}, {200, 100})->AddComponent<Button>();
        start->gameObject().AddComponent<Image>();
        // The listeners capture this, so a scene must stay where it was built and not be copied.
        start->onClick->AddListener([this] { ++startClicks; });

        prompt = Box(canvas, "Prompt", {900, 700}, {200, 80});
        prompt->AddComponent<Image>();
        prompt->AddComponent<UiTargetManager>();
        prompt->AddComponent<Button>()->onClick->AddListener([this] { ++promptClicks; });
        promptText = Box(prompt, "Text", {100, 40}, {200, 80})->AddComponent<Text>();
        promptText->text = "Open";
        prompt->SetActive(false);
    }

    GameObject* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* o = CreateUiObject(w, name, parent);
        auto* rt = o->GetComponent<RectTransform>();
        // Anchoring to the parent's lower left corner makes positions count from there: Start,
        // centred at (300, 300) and 200 by 100 in size, covers x 200 to 400 and y 250 to 350.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(centre);
        return o;
    }

    TestWorld w;
    GameObject* canvas = nullptr;
    GameObject* menu = nullptr;
    Button* start = nullptr;
    GameObject* prompt = nullptr;
    Text* promptText = nullptr;
    int startClicks = 0;
    int promptClicks = 0;
};

} // namespace vesk::testing
