/*
 * Sends requests to the promotion service and reads the replies. FetchOskelAdcInfo builds the
 * address with ListUrl, which takes the site from the package asset, and hands it to HTTPReqJson;
 * the text then passes AcceptJson and ParseJson before the caller gets a WebAdInfo.
 * HTTPFetchTexture loads a picture but reports only its size, which ReadPictureSize takes from the
 * header bytes. Failures reach the caller as a message through onFail, which may be empty.
 */
#include "publisher/services/OskelAdAdc.h"

#include "platform/device/Device.h"
#include "platform/engine/World.h"
#include "platform/net/HttpLoop.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/ZKCoreUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <regex>

namespace vesk {

namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// A member of another type counts as missing: the number 5 where "5" is expected gives the
// fallback.
std::string ReadString(const nlohmann::json& j, const char* name, std::string fallback) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::move(fallback);
}

// Reports how a request ended, in the words of the promotion panel's log.
void Report(World& world, const HttpResponse& r, const OskelAdAdc::OnFail& onFail) {
    std::string message;
    switch (r.error) {
    case HttpError::ConnectTimeout:
        world.log().Error("Connection Timed Out!");
        message = "Connection Timed Out!";
        break;
    case HttpError::Timeout:
        world.log().Error("Processing the request Timed Out!");
        message = "Processing the request Timed Out!";
        break;
    case HttpError::Aborted:
        world.log().Warning("Request Aborted!");
        message = "Request Aborted!";
        break;
    // The one ending that is not logged here; the caller just gets the code, such as "status 404".
    case HttpError::HttpStatus:
        message = "status " + std::to_string(r.status);
        break;
    default:
        message = "Request Finished with Error! " + r.message + "\nNo Exception";
        world.log().Error(message);
        break;
    }
    if (onFail) {
        onFail(message);
    }
}

// Reads two bytes, high byte first: 0x01 0x40 gives 320. The span is not range-checked, so callers
// must first make sure that the bytes are there.
uint32_t Be16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 8 | b[at + 1];
}

uint32_t Be32(std::span<const uint8_t> b, size_t at) {
    return Be16(b, at) << 16 | Be16(b, at + 2);
}

} // namespace

WebAdInfo OskelAdMsgParser::ParseJson(std::string_view msg) {
    WebAdInfo info;
    if (msg.empty() || msg.front() != '{') {
        return info;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json j = nlohmann::json::parse(msg, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return info;
    }
    if (auto items = j.find("Items"); items != j.end() && items->is_array()) {
        for (const auto& item : *items) {
            if (item.is_object()) {
                info.Items.push_back({ReadString(item, "Link", {}), ReadString(item, "Image", {})});
            }
        }
    }
    info.Layout = ReadString(j, "Layout", info.Layout);
    info.cfg_show_rate = ReadString(j, "cfg_show_rate", info.cfg_show_rate);
    info.inst_interval = ReadString(j, "inst_interval", info.inst_interval);
    if (auto fcm = j.find("fcm"); fcm != j.end() && fcm->is_boolean()) {
        info.fcm = fcm->get<bool>();
    }
    return info;
}

WebAdInfo OskelAdMsgParser::ParseHtml(std::string_view msg, std::string_view site) {
    std::string text(msg);
    // Line breaks have to go first because "." in these expressions does not match them, and an
    // anchor spread over several lines would be missed.
    std::erase(text, '\r');
    std::erase(text, '\n');
    WebAdInfo info;
    // The lazy match stops at the first closing tag, so two anchors in a row become two items, not
    // one.
    static const std::regex anchor(R"re(<a\s[^>]*>.*?</a>)re", std::regex::icase);
    static const std::regex href(R"re(href\s*=\s*"([^"]*)")re", std::regex::icase);
    static const std::regex src(R"re(<img\s[^>]*src\s*=\s*"([^"]*)")re", std::regex::icase);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), anchor); it != std::sregex_iterator();
         ++it) {
        const std::string a = it->str();
        std::smatch link, image;
        if (!std::regex_search(a, link, href) || !std::regex_search(a, image, src)) {
            continue;
        }
        // The image path is appended to the site text as it stands, with no slash put in between.
        info.Items.push_back({link[1].str(), std::string(site) + image[1].str()});
    }
    return info;
}

std::string OskelAdAdc::Site(World& world) {
    const std::string text = ZKCoreUtils::ReadTextFileFromAssets(world, std::string(kConfigAsset));
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // A malformed asset gives an empty site. ListUrl then starts with "/ads/", which HTTPReqJson
    // turns down as not https.
    if (j.is_discarded() || !j.is_object()) {
        return {};
    }
    return ReadString(j, "Site", {});
}

std::string OskelAdAdc::ListUrl(World& world, const std::string& packageName, const std::string& channelName,
                                const std::string& platform, std::optional<int> version) {
    // A platform other than "ios" is sent as "android".
    std::string url = Site(world) + "/ads/?p=" + (platform == "ios" ? "ios" : "android") +
                      "&b=" + UrlEncode(packageName) + "&f=json";
    if (version) {
        url += "&v=" + std::to_string(*version);
    }
    return url + "&c=" + UrlEncode(channelName);
}

void OskelAdAdc::FetchOskelAdcInfo(World& world, const std::string& packageName,
                                   const std::string& channelName,
                                   std::function<void(const WebAdInfo&)> onSuccess, OnFail onFail) {
    const std::string platform(PlatformName(FrameworkContext::Of(world).device().Platform()));
    HTTPReqJson(
        world, ListUrl(world, packageName, channelName, platform, std::nullopt),
        [onSuccess](const std::string& text) {
            if (onSuccess) {
                onSuccess(OskelAdMsgParser::ParseJson(text));
            }
        },
        onFail);
}

bool OskelAdAdc::AcceptJson(std::string& text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                             text.back() == ';' || text.back() == ',')) {
        text.pop_back();
    }
    // The size test comes first because front and back are undefined on an empty string. Only the
    // outer braces are looked at: "{oops}" passes here and becomes a default WebAdInfo in
    // ParseJson.
    return text.size() >= 2 && text.front() == '{' && text.back() == '}';
}

void OskelAdAdc::HTTPReqJson(World& world, const std::string& url, OnText onSuccess, OnFail onFail) {
    if (!StartsWithIgnoreCase(url, "https://")) {
        world.log().Warning("[OskelAdAdc] not an https address, not requested: " + url);
        if (onFail) {
            onFail("not an https address");
        }
        return;
    }
    HttpRequest request = HttpRequest::Get(url);
    request.noCache = true;
    request.httpsOnly = true;
    request.connectTimeout = 2;
    request.totalTimeout = 4;
    request.maxBodyBytes = 1u << 20;
    // The callback below copies onSuccess and onFail so that they outlast this call. The world is
    // held by plain pointer and must still exist when the reply is delivered.
    World* w = &world;
    HttpLoop::Of(world).Send(std::move(request), [w, onSuccess, onFail](const HttpResponse& r) {
        if (!r.Ok()) {
            Report(*w, r, onFail);
            return;
        }
        // AcceptJson trims in place and the response is const, so it works on a copy.
        std::string text = r.body;
        if (AcceptJson(text)) {
            if (onSuccess) {
                onSuccess(text);
            }
        } else if (onFail) {
            onFail("not a valid json");
        }
    });
}

void OskelAdAdc::HTTPFetchTexture(World& world, const std::string& url, OnTexture onSuccess, OnFail onFail) {
    if (!StartsWithIgnoreCase(url, "https://")) {
        if (onFail) {
            onFail("not an https address");
        }
        return;
    }
    HttpRequest request = HttpRequest::Get(url);
    request.noCache = true;
    request.httpsOnly = true;
    request.connectTimeout = 10;
    request.totalTimeout = 20;
    request.maxBodyBytes = kMaxPictureBytes;
    World* w = &world;
    HttpLoop::Of(world).Send(std::move(request), [w, onSuccess, onFail](const HttpResponse& r) {
        if (!r.Ok()) {
            Report(*w, r, onFail);
            return;
        }
        const auto bytes = std::span(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size());
        const std::optional<WebTexture> size = ReadPictureSize(bytes);
        // The caps are inclusive and apply to each side alone: 4096 by 4096 passes, 4097 by 10
        // does not.
        if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
            w->log().Warning("[OskelAdAdc] picture skipped: not a picture within the size caps");
            if (onFail) {
                onFail("picture not decoded");
            }
            return;
        }
        if (onSuccess) {
            onSuccess(*size);
        }
    });
}

std::optional<WebTexture> OskelAdAdc::ReadPictureSize(std::span<const uint8_t> b) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // In a PNG the first chunk's type is at offset 12, the width at 16 and the height at 20, four
    // bytes each, so 24 bytes must be present before anything is read.
    if (b.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), b.begin()) &&
        Be32(b, 12) == 0x49484452) {
        const uint32_t w = Be32(b, 16);
        const uint32_t h = Be32(b, 20);
        // Larger values would not fit the int members of WebTexture.
        if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) {
            return std::nullopt;
        }
        return WebTexture{static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t at = 2;
        // Walks the JPEG segments until a frame header turns up. Each turn needs four bytes: two
        // for the marker and two for the length.
        while (at + 4 <= b.size()) {
            if (b[at] != 0xFF) {
                return std::nullopt;
            }
            const uint8_t marker = b[at + 1];
            // Extra 0xFF bytes may pad the space before a marker, so step over one and look again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const size_t length = Be16(b, at + 2);
            // The length includes its own two bytes, so a smaller value is malformed.
            if (length < 2) {
                return std::nullopt;
            }
            // Frame headers use the markers 0xC0 to 0xCF, except these three, which have other
            // uses.
            const bool sof =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                // The height is at offset 5 and the width at 7, two bytes each, so the segment
                // must reach nine bytes past its start. The height comes first, unlike in PNG.
                if (at + 9 > b.size()) {
                    return std::nullopt;
                }
                const int h = static_cast<int>(Be16(b, at + 5));
                const int w = static_cast<int>(Be16(b, at + 7));
                if (w == 0 || h == 0) {
                    return std::nullopt;
                }
                return WebTexture{w, h};
            }
            // The length leaves out the two marker bytes, so they are added: a segment at 2 with
            // length 16 puts the next one at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

int OskelAdAdc::TileHeight(int width, int height, int baseWidth) {
    if (width <= 0) {
        return 0;
    }
    // Multiplying before dividing keeps the precision, and 64 bits keep the product from
    // overflowing. A 400 by 300 picture at base width 800 gives 300 * 800 / 400 = 600. The clamp
    // turns a negative height into 0.
    const int64_t h = static_cast<int64_t>(height) * baseWidth / width;
    return static_cast<int>(std::clamp<int64_t>(h, 0, std::numeric_limits<int>::max()));
}

} // namespace vesk
