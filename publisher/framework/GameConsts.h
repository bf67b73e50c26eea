#pragma once

#include <string>
#include <string_view>

namespace vesk {

class World;

// The publisher's constants: broadcast command numbers, ids and links.
class GameConsts {
public:
    GameConsts() = delete;

    static constexpr std::string_view APP_NAME = "维斯克";

    // Command numbers of ZKCoreUtils::BroadcastCommand.
    static constexpr int OnLogin = 1000;
    static constexpr int OpenCadpa = 1001; // the logo screen's age-rating button
    static constexpr int OpenMoment = 1002;
    static constexpr int UnlockAchievement = 1003;
    static constexpr int ShowAchievement = 1004;

    // Placeholders: the release build puts the account's values here.
    static constexpr std::string_view IOS_APPSTORE_APP_ID = "0000000000";
    static constexpr std::string_view AD_NETWORK_APP_ID = "AD-NETWORK-APP-ID";
    static constexpr std::string_view PUBLISHER_HOME_URL = "https://www.example.com/";
    static constexpr std::string_view PRIVACY_URL_CN = "https://www.example.com/privacy-cn.html";
    static constexpr std::string_view PRIVACY_URL_GLOBAL = "https://www.example.com/privacy.html";
    static constexpr std::string_view PRIVACY_URL_IOS = "https://www.example.com/privacy-ios.html";

    // The running package's application id, read on first use.
    static const std::string& BUNDLE_ID(World& world);

    // The store page of the game.
    static std::string GAME_INFO_URL(World& world);
    // Where players write a review (the rating prompt).
    static std::string GAME_REVIEW_URL(World& world);
    // The privacy policy; on Android it follows GameConf.IsCn.
    static std::string GAME_PP_URL(World& world);
};

} // namespace vesk
