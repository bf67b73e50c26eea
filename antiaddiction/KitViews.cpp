/*
 * Runs the kit's pop-up views from their frame updates. In BaseDialog, show starts a fade-in that
 * ends in OnShown, and dismiss can start a fade-out that ends in destruction; both share one set
 * of fade fields, so a new fade replaces the one under way together with its callback. ToastView
 * starts its hide deadline in OnShown, and AlertDialog ends its button clicks in dismiss.
 * PopCountTimeTipView stands apart: it is switched active and inactive rather than destroyed, so
 * it can be shown again.
 */
#include "antiaddiction/KitViews.h"

#include "antiaddiction/AAKRoot.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(UIMarker, "UIMarker")
VESK_DEFINE_COMPONENT(BaseDialog, "BaseDialog")
VESK_DEFINE_COMPONENT(AlertDialog, "AlertDialog")
VESK_DEFINE_COMPONENT(ToastView, "ToastView")
VESK_DEFINE_COMPONENT(PopCountTimeTipView, "PopCountTimeTipView")

void UIMarker::Bind(ClassBuilder& b) {
    b.Field("m_Labeltext", &UIMarker::m_Labeltext);
}

void UIMarker::setText(const std::string& text) {
    if (Text* label = m_Labeltext.Get()) {
        label->text = text;
    }
}

void SetButtonLabel(Button* button, const std::string& text) {
    if (!button)
        return;
    if (auto* marker = button->gameObject().GetComponent<UIMarker>()) {
        marker->setText(text);
    }
}

void BaseDialog::Bind(ClassBuilder& b) {
    b.Field("m_CanvasGroup", &BaseDialog::m_CanvasGroup);
}

CanvasGroup* BaseDialog::group() {
    if (!m_CanvasGroup.Get()) {
        m_CanvasGroup = gameObject().GetComponent<CanvasGroup>();
        if (!m_CanvasGroup.Get()) {
            m_CanvasGroup = gameObject().AddComponent<CanvasGroup>();
        }
    }
    return m_CanvasGroup.Get();
}

void BaseDialog::Awake() {
    group()->SetAlpha(0);
}

// A negative fadeTime_ means no fade is running. Otherwise alpha is interpolated over
// kFadeSeconds: going from 0 to 1 with 0.05 s elapsed, t is 0.25 and so is alpha.
void BaseDialog::Update() {
    if (fadeTime_ < 0) {
        return;
    }
    fadeTime_ += world().time().unscaledDeltaTime;
    const float t = std::min(1.f, fadeTime_ / kFadeSeconds);
    group()->SetAlpha(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    if (t >= 1.f) {
        // The fade is marked finished and its callback moved out before the call, because the
        // callback may start another fade, whose fields would otherwise be overwritten.
        fadeTime_ = -1;
        if (auto done = std::move(fadeDone_)) {
            fadeDone_ = nullptr;
            done();
        }
    }
}

void BaseDialog::FadeInAsync(std::function<void()> done) {
    fadeFrom_ = group()->alpha;
    fadeTo_ = 1;
    fadeDone_ = std::move(done);
    // When the group is already opaque the clock starts at its end, so the Update call below
    // completes the fade and runs done before this method returns.
    fadeTime_ = fadeFrom_ >= 1 ? kFadeSeconds : 0;
    if (fadeFrom_ >= 1)
        Update();
}

void BaseDialog::FadeOutAsync(std::function<void()> done) {
    // A partly faded-in group restarts from 1, not from its current alpha. Replacing fadeDone_
    // also drops a pending fade-in callback, so a dialog dismissed early is not made interactable
    // again.
    fadeFrom_ = group()->alpha <= 0 ? 0.f : 1.f;
    fadeTo_ = 0;
    fadeDone_ = std::move(done);
    fadeTime_ = fadeFrom_ <= 0 ? kFadeSeconds : 0;
    if (fadeFrom_ <= 0)
        Update();
}

void BaseDialog::show() {
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    group()->SetInteractable(false);
    FadeInAsync([this] {
        group()->SetInteractable(true);
        group()->SetAlpha(1);
        OnShown();
    });
    if (AAKRoot* root = AAKRoot::Find(world()))
        root->UpdateLayers();
}

void BaseDialog::dismiss(bool withAnimation) {
    if (IsDismissing) {
        return;
    }
    world().log().Info("dismiss:" + gameObject().name() +
                       "withAnimation:" + (withAnimation ? "True" : "False"));
    // Set once and not cleared here: later calls return at the top, so the fade-out and
    // destruction are not started twice.
    IsDismissing = true;
    group()->SetInteractable(false);
    auto finish = [this] {
        world().Destroy(&gameObject());
        if (AAKRoot* root = AAKRoot::Find(world()))
            root->UpdateLayers();
    };
    if (withAnimation) {
        FadeOutAsync(finish);
    } else {
        finish();
    }
}

void AlertDialog::Bind(ClassBuilder& b) {
    b.Field("tv_title", &AlertDialog::tv_title);
    b.Field("tv_message", &AlertDialog::tv_message);
    b.Field("bt_confirm", &AlertDialog::bt_confirm);
    b.Field("bt_cancel", &AlertDialog::bt_cancel);
}

void AlertDialog::setup(const std::string& title, const std::string& message, const std::string& bt1,
                        const std::string& bt2, std::function<void()> onPositive,
                        std::function<void()> onNegative) {
    m_title = title;
    m_message = message;
    m_bt1 = bt1;
    m_bt2 = bt2;
    m_onPositiveClicked = std::move(onPositive);
    m_onNegativeClicked = std::move(onNegative);
    if (Text* t = tv_title.Get())
        t->text = m_title;
    if (Text* t = tv_message.Get())
        t->text = m_message;
    if (Button* b = bt_confirm.Get()) {
        SetButtonLabel(b, m_bt1);
        // Clearing first keeps a second setup from stacking handlers, which would run the callback
        // twice per click.
        b->onClick->RemoveAllListeners();
        b->onClick->AddListener(
            [this] {
                if (m_onPositiveClicked)
                    m_onPositiveClicked();
                dismiss(true);
            },
            this);
    }
    if (Button* b = bt_cancel.Get()) {
        // The cancel button is shown only when there is a negative callback to run.
        b->gameObject().SetActive(static_cast<bool>(m_onNegativeClicked));
        b->onClick->RemoveAllListeners();
        b->onClick->AddListener(
            [this] {
                if (m_onNegativeClicked)
                    m_onNegativeClicked();
                dismiss(true);
            },
            this);
    }
}

void ToastView::Bind(ClassBuilder& b) {
    b.Field("tv_title", &ToastView::tv_title);
}

void ToastView::OnShown() {
    hideAt_ = world().time().realtimeSinceStartup + kShowSeconds;
}

void ToastView::Update() {
    // The base call drives the fade-in that arms hideAt_; without it the toast would neither
    // appear nor expire. Armed at 12.0 s, it is dismissed in the first frame from 15.6 s on.
    BaseDialog::Update();
    if (hideAt_ >= 0 && world().time().realtimeSinceStartup >= hideAt_) {
        hideAt_ = -1;
        dismiss(true);
    }
}

void PopCountTimeTipView::Bind(ClassBuilder& b) {
    b.Field("m_title", &PopCountTimeTipView::m_title);
}

void PopCountTimeTipView::updatePopupTip(const std::string& caption, const std::string& text) {
    if (text.empty()) {
        hide();
        return;
    }
    if (Text* t = m_title.Get())
        t->text = caption + " : " + text;
}

bool PopCountTimeTipView::isShowing() const {
    return gameObject().ActiveSelf();
}

// Calling this again while the view is shown restarts the ten seconds. The text comes from
// updatePopupTip, which does not itself show the view.
void PopCountTimeTipView::popupTipAnimate() {
    gameObject().SetActive(true);
    hideAt_ = world().time().realtimeSinceStartup + kShowSeconds;
}

void PopCountTimeTipView::Update() {
    if (hideAt_ >= 0 && world().time().realtimeSinceStartup >= hideAt_) {
        hide();
    }
}

void PopCountTimeTipView::hide() {
    hideAt_ = -1;
    gameObject().SetActive(false);
}

} // namespace vesk
