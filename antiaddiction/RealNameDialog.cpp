/*
 * Collects a name and an identity number, checks both locally, sends them to the service and
 * reports the outcome through one callback. openRealNameDialog builds the form and keeps it in a
 * per-world slot, onCreate wires the buttons, and a click on submit passes through onSubmitClicked
 * to onSubmit. A success is reported before the form is dismissed, while a failed request leaves
 * the form open for another try, so the callback can run several times for one form. Registration
 * results that arrive after the form has gone are ignored.
 */
#include "antiaddiction/RealNameDialog.h"

#include "antiaddiction/AAKRoot.h"
#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/HttpService.h"
#include "antiaddiction/UserService.h"
#include "platform/device/Utf.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

namespace vesk {

VESK_DEFINE_COMPONENT(RealNameDialog, "RealNameDialog")

namespace {
struct RealNameSlot {
    Ref<RealNameDialog> last;
};
} // namespace

// Strips ASCII blanks only and gives an empty string for all-blank input. A full-width space stays
// and makes checkName refuse the name.
std::string UnitUtils::Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// Tests the shape and the check digit only, not the birth date inside the number. For a 1 followed
// by sixteen zeros the weighted sum is 7, 7 % 11 is 7 and kCheck[7] is '5', so the last character
// must be 5.
bool UnitUtils::checkIdentify(std::string_view text) {
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    if (text.size() != 18)
        return false;
    const char first = text[0];
    if (first < '1' || first > '8')
        return false;
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        sum += kWeights[i] * (c - '0');
    }
    char last = text[17];
    // A lower-case x passes, but only this local copy is changed, so the service receives the
    // character as typed.
    if (last == 'x')
        last = 'X';
    if (!((last >= '0' && last <= '9') || last == 'X'))
        return false;
    return last == kCheck[sum % 11];
}

bool UnitUtils::checkName(std::string_view text) {
    // Bad UTF-8 is refused before decoding, so the tests below work on whole code points. Counting
    // bytes instead would let a single three-byte character pass the length test.
    if (!IsValidUtf8(text))
        return false;
    const std::u32string points = Utf8ToUtf32(text);
    if (points.size() < 2)
        return false;
    for (char32_t c : points) {
        // Besides the ideographs in this range only the middle dot is allowed; Latin letters and
        // spaces are refused.
        if (!((c >= 0x4E00 && c <= 0x9FA5) || c == 0x00B7))
            return false;
    }
    return true;
}

// Gives a text for types 0 to 4, the same range that onSubmit accepts, and an empty string for
// other values.
std::string UserTypeText(int type) {
    switch (type) {
    case 0:
        return "未认证用户";
    case 1:
        return "8岁以下未成年用户";
    case 2:
        return "16岁以下未成年用户";
    case 3:
        return "18岁以下未成年用户";
    case 4:
        return "成年人用户";
    default:
        return {};
    }
}

void RealNameDialog::Bind(ClassBuilder& b) {
    b.Field("bt_sumbit", &RealNameDialog::bt_sumbit);
    b.Field("bt_close", &RealNameDialog::bt_close);
    b.Field("bt_back", &RealNameDialog::bt_back);
    b.Field("tv_title", &RealNameDialog::tv_title);
    b.Field("tv_tip", &RealNameDialog::tv_tip);
    b.Field("et_name", &RealNameDialog::et_name);
    b.Field("et_identify", &RealNameDialog::et_identify);
    b.Field("m_waitLayer", &RealNameDialog::m_waitLayer);
}

RealNameDialog* RealNameDialog::openRealNameDialog(World& world, e_DialogStrictType strict, Callback onResult,
                                                   std::function<void()> onBack) {
    AAKRoot* root = AAKRoot::GetInstance(world);
    if (!root)
        return nullptr;
    auto& slot = world.Context<RealNameSlot>();
    // An older form is removed without a fade and without a report, so its callback hears nothing
    // of the replacement.
    if (RealNameDialog* old = slot.last.Get();
        old && old->gameObject().ActiveSelf() && !old->gameObject().IsPendingDestroy()) {
        old->dismiss(false);
    }
    GameObject* view =
        root->AddView(root->m_RealNameDialogTemplate.Get(), root->m_LayerDialogView.Get(), "RealNameDialog");
    if (!view)
        return nullptr;
    view->SetName("RealNameDialog_" + std::to_string(view->InstanceId()));
    view->SetActive(true);
    auto* form = view->GetComponent<RealNameDialog>();
    form->setup(strict, std::move(onResult), std::move(onBack));
    form->show();
    slot.last = form;
    return form;
}

void RealNameDialog::setup(e_DialogStrictType mode, Callback onResult, std::function<void()> onBack) {
    strict = mode;
    onResultListener = std::move(onResult);
    backPressListener = std::move(onBack);
    onCreate();
}

void RealNameDialog::onCreate() {
    if (GameObject* wait = m_waitLayer.Get())
        wait->SetActive(false);
    if (Button* back = bt_back.Get()) {
        back->gameObject().SetActive(static_cast<bool>(backPressListener));
        back->onClick->RemoveAllListeners();
        back->onClick->AddListener(
            [this] {
                if (backPressListener)
                    backPressListener();
                dismiss(true);
            },
            this);
    }
    if (Button* close = bt_close.Get()) {
        // Back and close exclude each other, since a back callback hides close. Back runs that
        // callback and dismisses without a report, while close goes through onClose, which reports
        // a failure.
        const bool hidden = strict == e_DialogStrictType::NotCancelable || backPressListener;
        close->gameObject().SetActive(!hidden);
        close->onClick->RemoveAllListeners();
        close->onClick->AddListener([this] { onClose(); }, this);
    }
    if (Button* submit = bt_sumbit.Get()) {
        submit->onClick->RemoveAllListeners();
        submit->onClick->AddListener([this] { onSubmitClicked(); }, this);
    }
    if (Text* tip = tv_tip.Get())
        tip->text = kTip;
}

void RealNameDialog::report(bool isok, const std::optional<RegisterResponseData>& reply) {
    if (onResultListener)
        onResultListener(isok, reply);
}

void RealNameDialog::onClose() {
    if (strict != e_DialogStrictType::ForceRealName) {
        report(false, std::nullopt);
        dismiss(true);
        return;
    }
    // In this mode the player must confirm first, and the callback then gets a reply instead of
    // nullopt. The form is held by Ref because it may be gone by the time the alert is answered.
    if (AAKRoot* root = AAKRoot::GetInstance(world())) {
        Ref<RealNameDialog> self(this);
        root->showAlertDialog(
            "", "确定不进行实名登记吗？", "不登记", "",
            [self] {
                if (RealNameDialog* form = self.Get()) {
                    form->report(false, RegisterResponseData::createErrorData("用户已取消"));
                    form->dismiss(true);
                }
            },
            [] {});
    }
}

void RealNameDialog::onSubmitClicked() {
    const std::string name = UnitUtils::Trim(et_name.Get() ? et_name->text : std::string());
    const std::string number = UnitUtils::Trim(et_identify.Get() ? et_identify->text : std::string());
    if (UnitUtils::checkName(name) && UnitUtils::checkIdentify(number)) {
        onSubmit(name, number);
        return;
    }
    AAKRoot::showToast(world(), "请输入有效姓名");
}

void RealNameDialog::onSubmit(const std::string& name, const std::string& number) {
    // Both callbacks below must hide this layer again, since the form stays open after a failure.
    if (GameObject* wait = m_waitLayer.Get())
        wait->SetActive(true);
    World& w = world();
    Ref<RealNameDialog> self(this);
    auto listener = std::make_shared<SrvRegisterListener>();
    listener->m_onResponse = [self, &w](const RegisterResponseData& reply) {
        RealNameDialog* form = self.Get();
        if (!form)
            return;
        if (GameObject* wait = form->m_waitLayer.Get())
            wait->SetActive(false);
        // A reply that says ok but carries no usable token or type cannot make a user.
        const bool usable = reply.isok && UserService::validateToken(reply.token) && reply.accountType >= 0 &&
                            reply.accountType <= 4;
        if (usable) {
            w.log().Info("postHttpRegister isok");
            form->report(true, reply);
            form->dismiss(true);
            return;
        }
        if (reply.isok) {
            w.log().Warning("[AntiAddictionKit]register reply: ok without a valid token or user type");
            // The copy has isok cleared, so callers take their failure path, and an empty msg, so
            // LimitTipDialog shows its own default text.
            RegisterResponseData failed = reply;
            failed.isok = false;
            failed.msg.clear();
            form->report(false, failed);
            return;
        }
        w.log().Info("postHttpRegister not valid id");
        form->report(false, reply);
    };
    // There is no reply to pass on here, so the callback gets nullopt, which LimitTipDialog tells
    // the player as a network problem.
    listener->m_onFail = [self, &w](const std::string& message) {
        RealNameDialog* form = self.Get();
        if (!form)
            return;
        if (GameObject* wait = form->m_waitLayer.Get())
            wait->SetActive(false);
        w.log().Warning("RealNameDialog: postHttpRegister :" + message);
        form->report(false, std::nullopt);
    };
    auto messages = std::make_shared<SrvMessageListener>();
    // Does not look at the form, so the config is updated even if the form was closed in the
    // meantime.
    messages->m_onUpdate = [&w](const MessageMap& map) { CommonConfig::getInstance(w).updateFromMaps(map); };
    // The number goes before the name; both are strings, so swapping them would still compile.
    HttpService::Of(w).postHttpRegister(number, name, CommonConfig::getInstance(w).bundleId, listener,
                                        messages);
}

} // namespace vesk
