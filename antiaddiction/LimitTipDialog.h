/*
 * Declares a dialog whose look and button behaviour follow from a type and a restrict value, and
 * which reports back through a shared listener. Showing and closing go through the static
 * functions, since these keep the record of the current notice; Setup alone neither shows nor
 * records one.
 */
#pragma once

#include "antiaddiction/KitViews.h"

#include <functional>
#include <memory>
#include <string>

namespace vesk {

class GameObject;

// The kit's modal notice: registration notice, time limit and deny, payment limit, login retry.
class LimitTipDialog : public BaseDialog {
    VESK_COMPONENT(LimitTipDialog, BaseDialog)
public:
    static void Bind(ClassBuilder& b);

    enum class e_DialogType {
        DEFAULT = 0,
        REAL_NAME_REGISTER = 1,
        TIME_LIMIT = 2,
        PAYMENT_LIMIT = 3,
        LOGIN_RETRY = 4
    };

    class IOnLimitDialogListener {
    public:
        virtual ~IOnLimitDialogListener() = default;
        virtual void onPositiveButtonClicked() = 0;
        virtual void onNegativeButtonClicked() = 0;
    };
    // Adapts two plain functions to the interface; when one is empty, its button's report does
    // nothing.
    class OnLimitDialogListener final : public IOnLimitDialogListener {
    public:
        std::function<void()> m_onPositiveButtonClicked, m_onNegativeButtonClicked;
        void onPositiveButtonClicked() override {
            if (m_onPositiveButtonClicked)
                m_onPositiveButtonClicked();
        }
        void onNegativeButtonClicked() override {
            if (m_onNegativeButtonClicked)
                m_onNegativeButtonClicked();
        }
    };
    using Listener = std::shared_ptr<IOnLimitDialogListener>;
    static Listener MakeListener(std::function<void()> positive, std::function<void()> negative);

    Ref<Button> bt_tip_confirm, bt_tip_quit;
    Ref<Text> tv_content, tv_title, tv_real_tip;
    Ref<GameObject> ll_bubble_popup, ll_auth_switch, ll_auth_tip;
    Ref<Button> bt_auth_switch;

    std::string title, content;
    // Matters only for TIME_LIMIT, where 1 forces an exit and 2 shows ll_auth_tip.
    int restrictType = 0;
    e_DialogType dialogType = e_DialogType::DEFAULT;
    // May be null; the button handlers test it before calling.
    Listener onResultListener;
    // Set by Setup. When true, the quit button exits the game and neither dismisses the notice nor
    // calls the listener.
    bool forceQuitOnDismiss = false;

    static void showLimitTipDialog(World& world, e_DialogType type, int restrictType,
                                   const std::string& title, const std::string& desc, Listener listener);
    static void forceClose(World& world);
    // The dialog shown last, while it lives.
    static LimitTipDialog* Current(World& world);
    bool isForceShow() const;

    void Setup(e_DialogType type, int restrict, const std::string& title, const std::string& desc,
               Listener listener);

private:
    void onConfirm();
    void onQuit();
    void onSwitchAccount();
};

} // namespace vesk
