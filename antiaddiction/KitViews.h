#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <string>

namespace vesk {

class Button;
class CanvasGroup;
class Text;

// The label holder on a kit button.
class UIMarker : public Component {
    VESK_COMPONENT(UIMarker, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<Text> m_Labeltext;
    void setText(const std::string& text);
};

// Sets the label of a kit button through its UIMarker.
void SetButtonLabel(Button* button, const std::string& text);

// A view of the kit canvas: fades its group's alpha over 0.2 s of unscaled time, is destroyed
// when dismissed. Texts are plain text.
class BaseDialog : public Component {
    VESK_COMPONENT(BaseDialog, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kFadeSeconds = 0.2f;

    Ref<CanvasGroup> m_CanvasGroup;
    bool IsDismissing = false;

    void Awake() override;
    void Update() override;

    virtual void show();
    void dismiss(bool withAnimation);
    void FadeInAsync(std::function<void()> done);
    void FadeOutAsync(std::function<void()> done);
    CanvasGroup* group();

protected:
    // After the fade-in: interactable.
    virtual void OnShown() {}

private:
    float fadeFrom_ = 0, fadeTo_ = 0, fadeTime_ = -1;
    std::function<void()> fadeDone_;
};

class AlertDialog : public BaseDialog {
    VESK_COMPONENT(AlertDialog, BaseDialog)
public:
    static void Bind(ClassBuilder& b);
    Ref<Text> tv_title, tv_message;
    Ref<Button> bt_confirm, bt_cancel;
    std::string m_title, m_message, m_bt1, m_bt2;
    std::function<void()> m_onPositiveClicked, m_onNegativeClicked;

    void setup(const std::string& title, const std::string& message, const std::string& bt1,
               const std::string& bt2, std::function<void()> onPositive, std::function<void()> onNegative);
};

// A short notice: shown for 3.6 s of real time after its fade-in, then fades out.
class ToastView : public BaseDialog {
    VESK_COMPONENT(ToastView, BaseDialog)
public:
    static void Bind(ClassBuilder& b);
    static constexpr double kShowSeconds = 3.6;
    Ref<Text> tv_title;
    std::string m_title;

    void Update() override;

protected:
    void OnShown() override;

private:
    double hideAt_ = -1;
};

// The countdown pop-up: caption and text; shown (for 10 s of real time) only when the config's
// switch allows.
class PopCountTimeTipView : public Component {
    VESK_COMPONENT(PopCountTimeTipView, Component)
public:
    static void Bind(ClassBuilder& b);
    static constexpr double kShowSeconds = 10;
    Ref<Text> m_title;
    void updatePopupTip(const std::string& caption, const std::string& text);
    void popupTipAnimate();
    bool isShowing() const;
    void hide();
    void Update() override;

private:
    double hideAt_ = -1;
};

} // namespace vesk
