#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <string>

namespace vesk {

class GameObject;
class PopCountTimeTipView;
class Text;

// The kit's own overlay canvas (prefab "AAKCanvas"), above the game and kept across scene loads:
// the dimming shadow, the busy layer, the view layers with their templates, the countdown pop-up
// and label. One per World; made on first need.
class AAKRoot : public Component {
    VESK_COMPONENT(AAKRoot, Component)
public:
    static void Bind(ClassBuilder& b);
    static constexpr const char* kPrefab = "AAKCanvas";

    Ref<GameObject> m_ShadowLayer;
    Ref<GameObject> m_ProgressWaitLayer;
    Ref<GameObject> m_LayerDialogView;
    Ref<GameObject> m_LayerAlertView;
    Ref<GameObject> m_LayerToastView;
    Ref<GameObject> m_LimitTipDialogTemplate;
    Ref<GameObject> m_RealNameDialogTemplate;
    Ref<GameObject> m_AlertDialogTemplate;
    Ref<GameObject> m_ToastViewTemplate;
    Ref<PopCountTimeTipView> m_PopCountTimeTipView;
    Ref<Text> m_LabelCountDown;

    // The live canvas, made from the prefab when there is none.
    static AAKRoot* GetInstance(World& world);
    // The live canvas or null.
    static AAKRoot* Find(World& world);

    void Awake() override;
    void OnDestroy() override;

    void showProgressLayer(bool show);
    void ByeBye();
    void UpdateLayers();
    void ShadowOn();
    void ShadowOff();
    // A copy of the template under the layer, named, inactive until shown.
    GameObject* AddView(GameObject* templ, GameObject* layer, const std::string& name);
    void showToastView(const std::string& text);
    static void showToast(World& world, const std::string& text);
    void showAlertDialog(const std::string& title, const std::string& message, const std::string& bt1,
                         const std::string& bt2, std::function<void()> onPositive,
                         std::function<void()> onNegative);
    void updatePopupTip(const std::string& caption, const std::string& text);
    void dismissCountTimePop();
    static void updateCountDownTips(World& world, int seconds);
};

} // namespace vesk
