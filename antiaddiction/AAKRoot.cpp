/*
 * Keeps one overlay canvas per World and puts the kit's toasts, alerts, dimming shadow, busy layer
 * and countdown label on it. GetInstance finds or builds the canvas and records it in a slot in
 * the World's context; Find only reads that slot, so callers that merely hide something use it and
 * build nothing. Toasts and alerts are copies of templates made by AddView, filled in while
 * inactive and then shown. ByeBye ends the canvas, after which the next GetInstance makes or
 * adopts another.
 */
#include "antiaddiction/AAKRoot.h"

#include "antiaddiction/KitViews.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace vesk {

VESK_DEFINE_COMPONENT(AAKRoot, "AAKRoot")

namespace {
// The World's record of its live canvas. Awake and GetInstance fill it, OnDestroy empties it.
struct AAKRootSlot {
    Ref<AAKRoot> root;
};
} // namespace

// The strings are keys of their own: renaming a member in C++ does not rename its key.
void AAKRoot::Bind(ClassBuilder& b) {
    b.Field("m_ShadowLayer", &AAKRoot::m_ShadowLayer);
    b.Field("m_ProgressWaitLayer", &AAKRoot::m_ProgressWaitLayer);
    b.Field("m_LayerDialogView", &AAKRoot::m_LayerDialogView);
    b.Field("m_LayerAlertView", &AAKRoot::m_LayerAlertView);
    b.Field("m_LayerToastView", &AAKRoot::m_LayerToastView);
    b.Field("m_LimitTipDialogTemplate", &AAKRoot::m_LimitTipDialogTemplate);
    b.Field("m_RealNameDialogTemplate", &AAKRoot::m_RealNameDialogTemplate);
    b.Field("m_AlertDialogTemplate", &AAKRoot::m_AlertDialogTemplate);
    b.Field("m_ToastViewTemplate", &AAKRoot::m_ToastViewTemplate);
    b.Field("m_PopCountTimeTipView", &AAKRoot::m_PopCountTimeTipView);
    b.Field("m_LabelCountDown", &AAKRoot::m_LabelCountDown);
}

// Between ByeBye and OnDestroy the slot can still point at a canvas on its way out. That one
// counts as absent, so nothing new is hung on it.
AAKRoot* AAKRoot::Find(World& world) {
    AAKRoot* root = world.Context<AAKRootSlot>().root.Get();
    if (root && root->gameObject().IsPendingDestroy()) {
        return nullptr;
    }
    return root;
}

AAKRoot* AAKRoot::GetInstance(World& world) {
    if (AAKRoot* root = Find(world)) {
        return root;
    }
    // A canvas already in the World is adopted before the prefab is tried, which avoids a second
    // one. The slot and the keep-across-loads mark are set here too, so neither depends on its
    // Awake having run.
    if (AAKRoot* placed = world.FindObjectOfType<AAKRoot>(true);
        placed && !placed->gameObject().IsPendingDestroy()) {
        world.Context<AAKRootSlot>().root = placed;
        world.DontDestroyOnLoad(&placed->gameObject());
        return placed;
    }
    if (!world.HasPrefab(kPrefab)) {
        world.log().Error("[AntiAddictionKit]no prefab AAKCanvas; the kit cannot show its dialogs");
        return nullptr;
    }
    // Creation can still fail, so callers must accept null even when the prefab exists.
    GameObject* canvas = world.InstantiatePrefab(kPrefab);
    if (!canvas) {
        return nullptr;
    }
    canvas->SetName(kPrefab);
    AAKRoot* root = canvas->GetComponent<AAKRoot>();
    world.Context<AAKRootSlot>().root = root;
    return root;
}

// Whatever active state the objects were saved with, a new canvas starts with shadow, pop-up, busy
// layer and label hidden.
void AAKRoot::Awake() {
    world().Context<AAKRootSlot>().root = this;
    world().DontDestroyOnLoad(&gameObject());
    ShadowOff();
    if (auto* pop = m_PopCountTimeTipView.Get())
        pop->hide();
    if (GameObject* busy = m_ProgressWaitLayer.Get())
        busy->SetActive(false);
    if (Text* label = m_LabelCountDown.Get())
        label->gameObject().SetActive(false);
}

void AAKRoot::OnDestroy() {
    auto& slot = world().Context<AAKRootSlot>();
    // A replacement may already hold the slot: after ByeBye, GetInstance can build canvas B before
    // canvas A gets here. Without this test A would wipe out B's entry.
    if (slot.root.Get() == this) {
        slot.root = nullptr;
    }
}

void AAKRoot::showProgressLayer(bool show) {
    if (show)
        world().log().Info("showProgressLayer");
    if (GameObject* busy = m_ProgressWaitLayer.Get())
        busy->SetActive(show);
}

void AAKRoot::ByeBye() {
    world().Destroy(&gameObject());
}

// Derives the shadow from the dialogs present instead of counting opens and closes. A dialog
// counts while it is active, not being destroyed and not dismissing: with two open and one
// dismissing the shadow stays, and once the other starts to dismiss the next call turns it off.
// Alerts and toasts sit in other layers and have no say.
void AAKRoot::UpdateLayers() {
    bool any = false;
    if (GameObject* layer = m_LayerDialogView.Get()) {
        for (GameObject* child : layer->children()) {
            auto* dialog = child->GetComponent<BaseDialog>();
            if (dialog && child->ActiveSelf() && !child->IsPendingDestroy() && !dialog->IsDismissing) {
                any = true;
            }
        }
    }
    any ? ShadowOn() : ShadowOff();
}

void AAKRoot::ShadowOn() {
    if (GameObject* s = m_ShadowLayer.Get())
        s->SetActive(true);
}

void AAKRoot::ShadowOff() {
    if (GameObject* s = m_ShadowLayer.Get())
        s->SetActive(false);
}

GameObject* AAKRoot::AddView(GameObject* templ, GameObject* layer, const std::string& name) {
    if (!templ || !layer) {
        world().log().Error("[AntiAddictionKit]the kit canvas lacks a view template or layer");
        return nullptr;
    }
    GameObject* view = world().Instantiate(*templ, layer);
    view->SetName(name);
    // Inactive, so the caller can fill in its texts before calling show().
    view->SetActive(false);
    return view;
}

void AAKRoot::showToastView(const std::string& text) {
    GameObject* view = AddView(m_ToastViewTemplate.Get(), m_LayerToastView.Get(), "ToastView");
    if (!view)
        return;
    auto* toast = view->GetComponent<ToastView>();
    toast->m_title = text;
    if (Text* t = toast->tv_title.Get())
        t->text = text;
    // The toast starts fully transparent, and this has to come before show() so that it does not
    // overwrite what show() sets.
    toast->group()->SetAlpha(0);
    toast->show();
}

void AAKRoot::showToast(World& world, const std::string& text) {
    if (AAKRoot* root = GetInstance(world))
        root->showToastView(text);
}

// The callbacks are moved into the alert. If the canvas lacks the template or the layer, AddView
// logs it and neither callback runs.
void AAKRoot::showAlertDialog(const std::string& title, const std::string& message, const std::string& bt1,
                              const std::string& bt2, std::function<void()> onPositive,
                              std::function<void()> onNegative) {
    GameObject* view = AddView(m_AlertDialogTemplate.Get(), m_LayerAlertView.Get(), "AlertDialog");
    if (!view)
        return;
    auto* alert = view->GetComponent<AlertDialog>();
    alert->setup(title, message, bt1, bt2, std::move(onPositive), std::move(onNegative));
    alert->show();
}

void AAKRoot::updatePopupTip(const std::string& caption, const std::string& text) {
    if (auto* pop = m_PopCountTimeTipView.Get())
        pop->updatePopupTip(caption, text);
}

void AAKRoot::dismissCountTimePop() {
    if (auto* pop = m_PopCountTimeTipView.Get())
        pop->hide();
}

void AAKRoot::updateCountDownTips(World& world, int seconds) {
    world.log().Info("updateCountDownTips:" + std::to_string(seconds));
    // Only a positive time is worth building a canvas for; zero or less just hides a label that
    // may exist.
    AAKRoot* root = seconds > 0 ? GetInstance(world) : Find(world);
    Text* label = root ? root->m_LabelCountDown.Get() : nullptr;
    if (!label)
        return;
    if (seconds <= 0) {
        label->gameObject().SetActive(false);
        return;
    }
    // Above two minutes the text shows whole minutes, rounded down: 179 gives 2分钟, while 120 still
    // gives 120秒.
    label->text = "距防沉迷下线还剩:" +
                  (seconds > 120 ? std::to_string(seconds / 60) + "分钟" : std::to_string(seconds) + "秒");
    label->gameObject().SetActive(true);
}

} // namespace vesk
