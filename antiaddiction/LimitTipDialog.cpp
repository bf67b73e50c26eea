/*
 * Shows a modal notice and turns its buttons into a listener call, an exit or a real-name form.
 * showLimitTipDialog builds the view from a template, runs Setup before show so that labels and
 * visibility are settled before the fade, and remembers the result in a world-held slot that
 * Current and forceClose read. Setup picks the buttons by type and sets forceQuitOnDismiss, which
 * onQuit later obeys. Both ways into RealNameDialog come back through a callback that may arrive
 * after the notice has gone, so they hold it by Ref and test it.
 */
#include "antiaddiction/LimitTipDialog.h"

#include "antiaddiction/AAKRoot.h"
#include "antiaddiction/AntiAddictionCore.h"
#include "antiaddiction/RealNameDialog.h"
#include "antiaddiction/UserService.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace vesk {

VESK_DEFINE_COMPONENT(LimitTipDialog, "LimitTipDialog")

namespace {
// Kept in the world's context, not in a static, so each world has its own last notice.
struct LimitTipSlot {
    Ref<LimitTipDialog> last;
};

void ShowIf(GameObject* o, bool on) {
    if (o)
        o->SetActive(on);
}
} // namespace

void LimitTipDialog::Bind(ClassBuilder& b) {
    b.Field("bt_tip_confirm", &LimitTipDialog::bt_tip_confirm);
    b.Field("bt_tip_quit", &LimitTipDialog::bt_tip_quit);
    b.Field("tv_content", &LimitTipDialog::tv_content);
    b.Field("tv_title", &LimitTipDialog::tv_title);
    b.Field("tv_real_tip", &LimitTipDialog::tv_real_tip);
    b.Field("ll_bubble_popup", &LimitTipDialog::ll_bubble_popup);
    b.Field("ll_auth_switch", &LimitTipDialog::ll_auth_switch);
    b.Field("ll_auth_tip", &LimitTipDialog::ll_auth_tip);
    b.Field("bt_auth_switch", &LimitTipDialog::bt_auth_switch);
}

LimitTipDialog::Listener LimitTipDialog::MakeListener(std::function<void()> positive,
                                                      std::function<void()> negative) {
    auto l = std::make_shared<OnLimitDialogListener>();
    l->m_onPositiveButtonClicked = std::move(positive);
    l->m_onNegativeButtonClicked = std::move(negative);
    return l;
}

LimitTipDialog* LimitTipDialog::Current(World& world) {
    LimitTipDialog* d = world.Context<LimitTipSlot>().last.Get();
    // The Ref can still reach an object that is already marked for destruction; such a notice
    // counts as gone.
    return d && !d->gameObject().IsPendingDestroy() ? d : nullptr;
}

// True for the registration, time-limit and login-retry types, which a later notice may not
// replace.
bool LimitTipDialog::isForceShow() const {
    return dialogType != e_DialogType::DEFAULT && dialogType != e_DialogType::PAYMENT_LIMIT;
}

void LimitTipDialog::showLimitTipDialog(World& world, e_DialogType type, int restrict,
                                        const std::string& title, const std::string& desc,
                                        Listener listener) {
    AAKRoot* root = AAKRoot::GetInstance(world);
    if (!root)
        return;
    auto& slot = world.Context<LimitTipSlot>();
    // A notice that is already fading out does not block the new one; it finishes on its own.
    if (LimitTipDialog* old = Current(world); old && old->gameObject().ActiveSelf() && !old->IsDismissing) {
        // The new request is dropped here, and its listener is not called.
        if (old->isForceShow()) {
            return; // a forced notice stays until a button or forceClose removes it
        }
        // The replaced notice goes without a fade and without a call to its own listener.
        old->dismiss(false);
        slot.last = nullptr;
    }
    GameObject* view =
        root->AddView(root->m_LimitTipDialogTemplate.Get(), root->m_LayerDialogView.Get(), "LimitTipDialog");
    if (!view)
        return;
    view->SetName("LimitTipDialog_" + std::to_string(view->InstanceId()));
    view->SetActive(true);
    auto* dialog = view->GetComponent<LimitTipDialog>();
    dialog->Setup(type, restrict, title, desc, std::move(listener));
    dialog->show();
    slot.last = dialog;
    root->UpdateLayers();
}

// Removes even a forced notice, without a fade and without calling its listener. With nothing
// shown it only clears the slot and updates the layers.
void LimitTipDialog::forceClose(World& world) {
    auto& slot = world.Context<LimitTipSlot>();
    if (LimitTipDialog* d = Current(world)) {
        d->dismiss(false);
    }
    slot.last = nullptr;
    if (AAKRoot* root = AAKRoot::Find(world))
        root->UpdateLayers();
}

void LimitTipDialog::Setup(e_DialogType type, int restrict, const std::string& titleText,
                           const std::string& desc, Listener listener) {
    dialogType = type;
    restrictType = restrict;
    onResultListener = std::move(listener);
    title = titleText;
    content = desc;
    Button* confirm = bt_tip_confirm.Get();
    Button* quit = bt_tip_quit.Get();
    if (confirm) {
        confirm->onClick->RemoveAllListeners();
        confirm->onClick->AddListener([this] { onConfirm(); }, this);
    }
    if (quit) {
        quit->onClick->RemoveAllListeners();
        quit->onClick->AddListener([this] { onQuit(); }, this);
    }
    if (Button* link = bt_auth_switch.Get()) {
        link->onClick->RemoveAllListeners();
        link->onClick->AddListener([this] { onSwitchAccount(); }, this);
    }
    if (Text* t = tv_title.Get())
        t->text = title.empty() ? "健康游戏提示" : title;
    if (Text* t = tv_content.Get())
        t->text = content;
    // Both start hidden on every Setup; only the time-limit case with restrict 1 turns
    // ll_auth_switch on.
    ShowIf(ll_bubble_popup.Get(), false);
    ShowIf(ll_auth_switch.Get(), false);

    // Either button may be missing from the view. ShowIf and SetButtonLabel both accept null, so
    // the cases below need no tests.
    GameObject* confirmObject = confirm ? &confirm->gameObject() : nullptr;
    GameObject* quitObject = quit ? &quit->gameObject() : nullptr;
    switch (type) {
    case e_DialogType::DEFAULT:
        ShowIf(confirmObject, true);
        SetButtonLabel(confirm, "确定");
        ShowIf(quitObject, false);
        ShowIf(ll_auth_tip.Get(), false);
        forceQuitOnDismiss = false;
        break;
    case e_DialogType::REAL_NAME_REGISTER:
        ShowIf(confirmObject, true);
        SetButtonLabel(confirm, "开始实名认证");
        ShowIf(quitObject, true);
        SetButtonLabel(quit, "退出游戏");
        ShowIf(ll_auth_tip.Get(), true);
        forceQuitOnDismiss = true;
        break;
    case e_DialogType::TIME_LIMIT:
        ShowIf(confirmObject, false);
        ShowIf(quitObject, true);
        // With restrict 1 the notice is a hard stop: quit exits the game, and the account link is
        // the other way out. With restrict 2 the quit button reads "我已了解", ll_auth_tip is shown,
        // and a click closes the notice and calls the negative callback. Other values behave like
        // 2 but without the tip.
        if (restrict == 1) {
            // The template's own label ("退出游戏") stays.
            ShowIf(ll_auth_tip.Get(), false);
            ShowIf(ll_auth_switch.Get(), true);
            forceQuitOnDismiss = true;
        } else {
            SetButtonLabel(quit, "我已了解");
            ShowIf(ll_auth_tip.Get(), restrict == 2);
            forceQuitOnDismiss = false;
        }
        break;
    case e_DialogType::PAYMENT_LIMIT:
        ShowIf(confirmObject, true);
        SetButtonLabel(confirm, "关闭");
        ShowIf(quitObject, true);
        ShowIf(ll_auth_tip.Get(), false);
        forceQuitOnDismiss = false;
        break;
    case e_DialogType::LOGIN_RETRY:
        ShowIf(confirmObject, true);
        SetButtonLabel(confirm, "重试");
        ShowIf(quitObject, true);
        SetButtonLabel(quit, "退出");
        forceQuitOnDismiss = false;
        break;
    }
}

void LimitTipDialog::onConfirm() {
    // A second click during the fade-out must not call the listener again.
    if (IsDismissing)
        return;
    World& w = world();
    if (dialogType == e_DialogType::REAL_NAME_REGISTER) {
        Ref<LimitTipDialog> self(this);
        // Passing a back callback, even one that does nothing, makes the form show its back button
        // in place of close. Backing out then reports nothing, and this notice stays up.
        RealNameDialog::openRealNameDialog(
            w, RealNameDialog::e_DialogStrictType::Cancelable,
            [self, &w](bool isok, const std::optional<RegisterResponseData>& reply) {
                // Null once the notice is gone. The user is still stored in that case; only the
                // dismissal and the listener call are skipped.
                LimitTipDialog* notice = self.Get();
                if (isok && reply) {
                    // A nonzero type from the service wins, and 0 falls back to the age:
                    // accountType 3 is used as it is, whatever age comes with it.
                    const int type = reply->accountType != 0 ? reply->accountType
                                                             : UserService::getUserTypeByAge(reply->age);
                    AntiAddictionCore& core = AntiAddictionCore::getInstance(w);
                    core.saveUserInfo();
                    core.syncServerTime(reply->srvTime);
                    // The derived type is the one stored.
                    core.resetUserInfo(reply->token, type, reply->age);
                    AAKRoot::showToast(w, "实名认证成功，当前帐号为" + UserTypeText(type));
                    if (notice) {
                        // The copied pointer keeps the listener alive on its own, whatever dismiss
                        // does to the notice that holds it.
                        Listener listener = notice->onResultListener;
                        notice->dismiss(true);
                        if (listener)
                            listener->onPositiveButtonClicked();
                    }
                    return;
                }
                // On failure the notice stays and its listener is not called, so the player can
                // try again. A reply's own message is preferred; no reply at all is told as a
                // network problem.
                if (reply) {
                    AAKRoot::showToast(w,
                                       reply->msg.empty() ? "无法完成实名认证，请检查证件号。" : reply->msg);
                } else {
                    AAKRoot::showToast(w, "无法完成实名认证，请确认网络情况并稍后重试。");
                }
            },
            [] {});
        return;
    }
    Listener listener = onResultListener;
    const bool quits = dialogType == e_DialogType::TIME_LIMIT && restrictType == 1;
    dismiss(true);
    if (listener)
        listener->onPositiveButtonClicked();
    if (quits)
        AntiAddictionCore::getInstance(w).handleExit();
}

void LimitTipDialog::onQuit() {
    if (IsDismissing)
        return;
    World& w = world();
    if (forceQuitOnDismiss) {
        AntiAddictionCore::getInstance(w).handleExit();
        return;
    }
    Listener listener = onResultListener;
    dismiss(true);
    if (listener)
        listener->onNegativeButtonClicked();
}

// Unlike onConfirm, this does not call the notice's listener, even after a successful
// registration.
void LimitTipDialog::onSwitchAccount() {
    World& w = world();
    Ref<LimitTipDialog> self(this);
    RealNameDialog::openRealNameDialog(
        w, RealNameDialog::e_DialogStrictType::ByApi,
        [self, &w](bool isok, const std::optional<RegisterResponseData>& reply) {
            if (isok && reply) {
                const int type =
                    reply->accountType != 0 ? reply->accountType : UserService::getUserTypeByAge(reply->age);
                AntiAddictionCore::getInstance(w).resetUserInfo(reply->token, type, reply->age);
                // Only an adult result lifts the notice: type 4 with age 18 closes it, while type
                // 3, or type 4 with age 17, stores the user and leaves it up.
                if (type == 4 && reply->age > 17) {
                    AAKRoot::showToast(w, "实名认证成功，\n当前帐号为" + UserTypeText(type));
                    if (LimitTipDialog* deny = self.Get())
                        deny->dismiss(true);
                } else {
                    AAKRoot::showToast(w, "实名认证成功。");
                }
                return;
            }
            if (reply) {
                AAKRoot::showToast(w, reply->msg.empty() ? "无法完成实名认证，请稍后重试。" : reply->msg);
            } else {
                AAKRoot::showToast(w, "无法完成实名认证，请确认网络情况并稍后重试。");
            }
        });
}

} // namespace vesk
