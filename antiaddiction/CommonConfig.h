/*
 * Holds the wording and switches that the countdown, the deny dialog and the debug login read at
 * the moment they need them, so a changed value shows from the next notice on. The text fields
 * start with built-in defaults and updateFromMaps overwrites them in place. The keys that
 * kitreply::getMessages can deliver cover the message texts but not the two titles.
 */
#pragma once

#include <map>
#include <string>

namespace vesk {

class World;

// The kit's notice texts (the service may replace them), the host's application id and the
// switches. One per World.
class CommonConfig {
public:
    static CommonConfig& getInstance(World& world);

    std::string bundleId = "com.abc.def";

    // The deny dialog puts strictLimitMessage straight after this text with no separator, so it
    // has to end in its own punctuation.
    std::string mentionMessage = "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻"
                                 "出版署关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》。";
    std::string unidentifyMessage =
        "您当前为未实名账号。根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署"
        "关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》），需要登记实名信息后才可进行游戏。";
    std::string strictLoginMessage = "您当前为未成年账号。未成年人用户仅可周五、周六、周日和法定节假日每日20"
                                     "时至21时体验游戏，其他时间段禁用，请合理安排游戏时间，做适当身体活动。";
    std::string denyLoginMessage = "您处于禁用时间段登陆，系统将强制下线休息，请合理安排游戏时间，注意休息。";
    // showCountTimePop replaces the first #分钟# with the number and its unit, for example "10分钟". A
    // text without that mark is shown unchanged.
    std::string strictRemainMessage = "您当前为未成年账号，距离健康保护时间还剩余#分钟#，请注意适当休息。";
    // Used twice: as the countdown's notice in the last 60 seconds and as the second half of the
    // deny dialog.
    std::string strictLimitMessage = "您已处于禁用时间段，系统将强制下线休息，请合理安排游戏时间，注意休息。";
    std::string payLimitUnidentify = "非实名用户不能充值。";
    std::string payLimitDay8 = "未满8岁的用户不能充值。";
    std::string payLimitDay15 = "8岁以上未满16岁的用户，单次充值金额不得超过50元人民币，每月充值金额累计不得"
                                "超过200元人民币，请合理消费。";
    std::string payLimitDay17 = "16岁以上未满18岁的用户，单次充值金额不得超过100元人民币，每月充值金额累计不"
                                "得超过400元人民币，请合理消费。";
    std::string payLimitMonth15 =
        "8岁以上未满16岁的用户，每月充值金额累计不得超过200元人民币，您已超额，请合理消费。";
    std::string payLimitMonth17 =
        "16岁以上未满18岁的用户，每月充值金额累计不得超过400元人民币，您已超额，请合理消费。";
    std::string mentionTitle = "温馨提示";
    std::string mentionTitle2 = "健康游戏提示";

    // Gates only the popup's animation; showCountTimePop hands the text to the view either way.
    bool enablePopupTips = false;
#ifndef NDEBUG
    // Debug and test builds only (compiled out of release); never read from a file, the prefs or a reply.
    bool useSimulateLoginData = false;
    // The simulated values overwrite a reply that has already arrived and decoded, so a simulated
    // login still needs a request that succeeds.
    int simulateLoginAge = 11;
    int simulateLoginRestrictType = 2;
    // Switched on by useSimulateLoginData too; it has no flag of its own.
    int simulatePaymentRestrictType = 1;
#endif

    // Every text field named by a key takes the key's value.
    void updateFromMaps(const std::map<std::string, std::string>& map);

    // The getters return references to the live fields, so a held reference shows later
    // replacements; copy the text to keep it.
    const std::string& getMentionMessage() const {
        return mentionMessage;
    }
    const std::string& getUnidentifyMessage() const {
        return unidentifyMessage;
    }
    const std::string& getStrictLoginMessage() const {
        return strictLoginMessage;
    }
    const std::string& getDenyLoginMessage() const {
        return denyLoginMessage;
    }
    const std::string& getStrictRemainMessage() const {
        return strictRemainMessage;
    }
    const std::string& getStrictLimitMessage() const {
        return strictLimitMessage;
    }
    const std::string& getPayLimitUnidentify() const {
        return payLimitUnidentify;
    }
    const std::string& getPayLimitDay8() const {
        return payLimitDay8;
    }
    const std::string& getPayLimitDay15() const {
        return payLimitDay15;
    }
    const std::string& getPayLimitDay17() const {
        return payLimitDay17;
    }
    const std::string& getPayLimitMonth15() const {
        return payLimitMonth15;
    }
    const std::string& getPayLimitMonth17() const {
        return payLimitMonth17;
    }
    const std::string& getMentionTitle() const {
        return mentionTitle;
    }
    const std::string& getMentionTitle2() const {
        return mentionTitle2;
    }
};

} // namespace vesk
