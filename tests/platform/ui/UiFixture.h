#pragma once

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk::testing {

// A 1920 x 1080 screen with one overlay canvas at scale 1, so canvas units are screen pixels and
// boxes placed from the canvas's bottom left sit at their screen coordinates.
struct UiScene {
    UiScene() {
        w.Context<Screen>() = {1920, 1080};
        canvas = MakeCanvas("Canvas");
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr) {
        GameObject* o = CreateUiObject(w, name, parent);
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        if (parent) {
            auto* rt = o->GetComponent<RectTransform>();
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, 0};
        }
        return c;
    }

    // A box whose centre is `centre` from the parent's bottom left.
    GameObject* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* o = CreateUiObject(w, name, parent);
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(centre);
        return o;
    }
    Image* Img(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        return Box(parent, name, centre, size)->AddComponent<Image>();
    }
    Button* Btn(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size = {200, 100}) {
        GameObject* o = Box(parent, name, centre, size);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
    // An image stretched over the whole parent.
    Image* FullScreen(GameObject* parent, const std::string& name) {
        GameObject* o = CreateUiObject(w, name, parent);
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        return o->AddComponent<Image>();
    }
    GameObject& root() { return canvas->gameObject(); }
    EventSystem& events() { return w.Context<EventSystem>(); }

    TestWorld w;
    Canvas* canvas = nullptr;
};

class UiTest : public ::testing::Test, public UiScene {};

} // namespace vesk::testing
