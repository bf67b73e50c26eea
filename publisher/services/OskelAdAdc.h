#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class World;

// The promotion service's reply.
struct WebAdInfo {
    struct AdItem {
        std::string Link;
        std::string Image;
    };
    std::vector<AdItem> Items;
    std::string Layout = "layout_normal";
    std::string cfg_show_rate = "0";
    std::string inst_interval = "0";
    bool fcm = true;
};

// A promotion picture as far as the panel needs it: its size.
struct WebTexture {
    int width = 0;
    int height = 0;
};

// Reads promotion replies.
class OskelAdMsgParser {
public:
    // A JSON WebAdInfo when the text starts with "{", else an empty one. Bad members: empty.
    static WebAdInfo ParseJson(std::string_view msg);
    // Anchors with an href and a picture inside, picture paths made absolute with the site address.
    static WebAdInfo ParseHtml(std::string_view msg, std::string_view site);
};

// The HTTP requests to the promotion service. Only https addresses are requested.
class OskelAdAdc {
public:
    using OnText = std::function<void(const std::string&)>;
    using OnFail = std::function<void(const std::string&)>;
    using OnTexture = std::function<void(const WebTexture&)>;

    static constexpr std::string_view kConfigAsset = "OskelAd.json";
    // Pictures over these caps are skipped.
    static constexpr size_t kMaxPictureBytes = 4u << 20;
    static constexpr int kMaxPictureSide = 4096;

    // The service's site address from the package asset "OskelAd.json" ({"Site": "https://..."});
    // empty when none is configured.
    static std::string Site(World& world);
    // "p={0}&b={1}&c={2}" style query of the service's path "/ads/".
    static std::string ListUrl(World& world, const std::string& packageName, const std::string& channelName,
                               const std::string& platform, std::optional<int> version);

    static void FetchOskelAdcInfo(World& world, const std::string& packageName,
                                  const std::string& channelName,
                                  std::function<void(const WebAdInfo&)> onSuccess, OnFail onFail);
    static void HTTPReqJson(World& world, const std::string& url, OnText onSuccess, OnFail onFail);
    static void HTTPFetchTexture(World& world, const std::string& url, OnTexture onSuccess, OnFail onFail);

    // Width and height of a PNG or JPEG, without decoding the pixels; none for anything else.
    static std::optional<WebTexture> ReadPictureSize(std::span<const uint8_t> bytes);
    // The tile height for the tile width 800, in 64-bit arithmetic; 0 for a picture of width 0.
    static int TileHeight(int width, int height, int baseWidth);
    // Trims CR, LF, blanks, ';' and ',' at the end; true when the rest is "{...}".
    static bool AcceptJson(std::string& text);
};

} // namespace vesk
