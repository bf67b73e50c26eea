#pragma once

#include "antiaddiction/KitProtocol.h"
#include "antiaddiction/KitViews.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class InputField;
class GameObject;

// Local checks of the registration form.
class UnitUtils {
public:
    // 18 characters: a digit 1 to 8, sixteen digits, a digit or X (x counts as X), whose last
    // character is the MOD 11-2 check character of the first 17.
    static bool checkIdentify(std::string_view text);
    // At least two characters, each a CJK ideograph U+4E00 to U+9FA5 or the middle dot U+00B7.
    static bool checkName(std::string_view text);
    // Blanks at both ends removed.
    static std::string Trim(std::string_view text);
};

// The real-name registration form: name and identity number, checked here, sent to the service.
class RealNameDialog : public BaseDialog {
    VESK_COMPONENT(RealNameDialog, BaseDialog)
public:
    static void Bind(ClassBuilder& b);

    enum class e_DialogStrictType { ForceRealName = 0, Cancelable = 1, NotCancelable = 2, ByApi = 3 };
    // isok and the reply, when one came.
    using Callback = std::function<void(bool isok, const std::optional<RegisterResponseData>& reply)>;

    static constexpr const char* kTip =
        "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切"
        "实防止未成年人沉迷网络游戏的通知》，游戏用户账号需要实名注册和登录，请登记实名认证信息。";

    Ref<Button> bt_sumbit, bt_close, bt_back;
    Ref<Text> tv_title, tv_tip;
    Ref<InputField> et_name, et_identify;
    Ref<GameObject> m_waitLayer;

    Callback onResultListener;
    std::function<void()> backPressListener;
    e_DialogStrictType strict = e_DialogStrictType::Cancelable;

    static RealNameDialog* openRealNameDialog(World& world, e_DialogStrictType strict, Callback onResult,
                                              std::function<void()> onBack = nullptr);
    void setup(e_DialogStrictType strict, Callback onResult, std::function<void()> onBack);

private:
    void onCreate();
    void onClose();
    void onSubmitClicked();
    void onSubmit(const std::string& name, const std::string& number);
    void report(bool isok, const std::optional<RegisterResponseData>& reply);
};

// The texts of the user types in the success toasts.
std::string UserTypeText(int type);

} // namespace vesk
