/*
 * Shows the cross-promotion panel and opens the links of its tiles. The static
 * ShowWebviewInformation builds the panel from a prefab, gives it the close callback and starts
 * ShowWebview, which requests the list one frame later. OnList clones a tile per item, and each
 * tile fetches its own picture and stays hidden until that arrives. Closing is locked by
 * isClickable until OpenRoutine has waited 0.2 s; failures lift the lock themselves and close the
 * panel, so the callback still runs.
 */
#include "publisher/services/SimpleWebview.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/net/HttpLoop.h"
#include "platform/render/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/ZKCoreUtils.h"

#include <algorithm>
#include <cctype>

namespace vesk {

namespace {

constexpr std::string_view kLinkClass = "com.velnor.zkjniutils.zkcoreutils.ZKLinkUtils";

// Null both for an unset canvas and for one without a CanvasGroup, so callers test a single
// pointer.
CanvasGroup* CanvasGroupOf(const Ref<GameObject>& canvas) {
    return canvas ? canvas->GetComponent<CanvasGroup>() : nullptr;
}

} // namespace

VESK_DEFINE_COMPONENT(GViewButton, "GViewButton")
VESK_DEFINE_COMPONENT(SimpleWebview, "SimpleWebview")

void GViewButton::Bind(ClassBuilder& b) {
    b.Field("webTexture", &GViewButton::webTexture);
}

bool GViewButton::IsOpenableLink(std::string_view link) {
    std::string lower(link);
    // tolower is undefined for negative values, so each character goes through unsigned char
    // first; bytes of UTF-8 text would otherwise be negative where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::string_view kSchemes[] = {"http://",      "https://", "market://",
                                                    "itms-apps://", "itms://",  "weixin://"};
    return std::any_of(std::begin(kSchemes), std::end(kSchemes),
                       [&](std::string_view s) { return lower.starts_with(s); });
}

// The link is copied because item belongs to the list that OnList parsed, which is gone by the
// time a later answer comes. The Ref covers a tile destroyed meanwhile. If the fetch fails, the
// tile simply stays inactive.
void GViewButton::HttpFetch(const WebAdInfo::AdItem& item) {
    Ref<GViewButton> self(this);
    const std::string link = item.Link;
    textureUrl = item.Image;
    OskelAdAdc::HTTPFetchTexture(
        world(), item.Image,
        [self, link](const WebTexture& tex) {
            if (self) {
                self->gameObject().SetActive(true);
                self->SetWebData(tex, link);
            }
        },
        [](const std::string&) {});
}

// The width is fixed at 800 and the height is worked out by TileHeight from the picture's size.
// pUrl is filled only here, so a tile has no link to open before its picture has arrived.
void GViewButton::SetWebData(const WebTexture& tex, const std::string& clickUrl) {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->sizeDelta =
            Vector2(static_cast<float>(BaseWidth),
                    static_cast<float>(OskelAdAdc::TileHeight(tex.width, tex.height, BaseWidth)));
    }
    if (webTexture) {
        webTexture->gameObject().SetActive(true);
    }
    pUrl = clickUrl;
}

void GViewButton::OnPointerClick(PointerEventData&) {
    Click();
}

// Taps closer than invertTime are dropped: after a tap at 10.0 s one at 10.3 s is ignored and one
// at 10.5 s counts. A dropped tap leaves lastTime alone, so it does not prolong the wait, and the
// start value of -1e9 lets the first tap through.
void GViewButton::Click() {
    const double now = world().time().time;
    if (now - lastTime < invertTime) {
        return;
    }
    lastTime = now;
    // A link with a refused scheme ends here silently; the log line below is for an empty link or
    // a tile that is not yet clickable.
    if (!pUrl.empty() && IsClickable) {
        // The original link is opened; the lower-cased copy only decides whether it may be.
        if (IsOpenableLink(pUrl)) {
            SimpleWebview::openHPLink(world(), pUrl);
        }
        return;
    }
    world().log().Info("Open http Url OnPointerClick, args:pUrl->" + pUrl + ", IsClickable->" +
                       (IsClickable ? "True" : "False"));
}

void SimpleWebview::Bind(ClassBuilder& b) {
    b.Field("CloseButton", &SimpleWebview::CloseButton);
    b.Field("WebviewCanvas", &SimpleWebview::WebviewCanvas);
    b.Field("WebviewCamera", &SimpleWebview::WebviewCamera);
    b.Field("ItemSample", &SimpleWebview::ItemSample);
    b.Field("ItemContents", &SimpleWebview::ItemContents);
    b.Method("OnClose", &SimpleWebview::OnClose);
}

// A square screen counts as portrait.
bool SimpleWebview::IsLandscape(World& world) {
    const Device& d = FrameworkContext::Of(world).device();
    return d.ScreenHeight() < d.ScreenWidth();
}

// Every device that is not Android is reported as "ios", desktop included.
std::string SimpleWebview::GetRuntimePlatform(World& world) {
    return FrameworkContext::Of(world).device().IsAndroid() ? "android" : "ios";
}

void SimpleWebview::ShowWebviewInformation(World& world, const std::string& packageName,
                                           const std::string& channelName, const std::string& platform,
                                           std::function<void()> onClose) {
    const std::string url =
        OskelAdAdc::ListUrl(world, packageName, channelName, platform, CurrentVersionCode);
    ShowWebviewInformation(world, url, std::move(onClose));
}

void SimpleWebview::ShowWebviewInformation(World& world, const std::string& url,
                                           std::function<void()> onClose) {
    // With the promotion switched off the callback runs at once, so a caller that continues from
    // onClose is not left waiting. The missing layout below is handled the same way.
    if (!ZKCoreUtils::GetGameConf(world).ShowOskelAd) {
        if (onClose) {
            onClose();
        }
        return;
    }
    GameObject* holder = world.CreateObject(std::string(kHolderName));
    // The holder survives scene loads and the panel is its child, so a scene change does not take
    // the panel away before it is closed.
    world.DontDestroyOnLoad(holder);
    const bool landscape = IsLandscape(world);
    const std::string layout = landscape ? "WebviewPanel_landscape" : "WebviewPanel_portrait";
    GameObject* panel = world.InstantiatePrefab(layout, holder);
    SimpleWebview* view = panel ? panel->GetComponent<SimpleWebview>() : nullptr;
    if (!view) {
        world.log().Error("[SimpleWebview] layout " + layout + " is missing");
        world.Destroy(holder);
        if (onClose) {
            onClose();
        }
        return;
    }
    // The listener must be set before ShowWebview, which calls OnClose directly when the network
    // is unreachable; set afterwards, it would miss that close.
    view->SetOnCloseListener(std::move(onClose));
    view->ShowWebview(url, landscape);
}

// Android goes through the Java link helper and other devices through OpenUrl. A bridge exception
// is logged and goes no further, so a tap cannot throw into the event code.
void SimpleWebview::openHPLink(World& world, const std::string& url) {
    Device& device = FrameworkContext::Of(world).device();
    if (!device.IsAndroid()) {
        device.OpenUrl(url);
        return;
    }
    try {
        device.Bridge().CallVoid(kLinkClass, "OpenHpLink", {url});
    } catch (const std::exception& e) {
        world.log().Error(std::string("[SimpleWebview] openHPLink: call method error.\n") + e.what());
    }
}

void SimpleWebview::Awake() {
    if (CloseButton) {
        CloseButton->onClick->AddListener(this, &SimpleWebview::OnClose);
    }
    if (CanvasGroup* group = CanvasGroupOf(WebviewCanvas)) {
        // The panel stays transparent until OnList has tiles to show.
        group->SetAlpha(0);
    }
}

void SimpleWebview::ClearTiles() {
    viewButtons.clear();
    if (ItemContents) {
        for (GameObject* child : ItemContents->children()) {
            // The sample may itself sit among the contents; it is spared because OnList clones it
            // for every tile.
            if (!ItemSample || child != &ItemSample->gameObject()) {
                world().Destroy(child);
            }
        }
    }
}

void SimpleWebview::ShowWebview(const std::string& url, bool /*landscape*/) {
    ClearTiles();
    if (!HttpLoop::Of(world()).Reachable()) {
        world().log().Error("Application NetworkReachability.NotReachable " + url + " skip loading");
        // OnClose ignores calls while isClickable is false, so the lock is lifted first. Fail does
        // the same.
        isClickable = true;
        OnClose();
        return;
    }
    StartSequence(RequestRoutine(this, url));
}

// The url is taken by value because the routine outlives its caller's string once it suspends. The
// handlers hold a Ref since the answer may come after the panel is destroyed.
Sequence SimpleWebview::RequestRoutine(SimpleWebview* self, std::string url) {
    // The panel shows for at least a frame before any answer closes it.
    co_await NextFrame();
    Ref<SimpleWebview> ref(self);
    OskelAdAdc::HTTPReqJson(
        self->world(), url,
        [ref, url](const std::string& text) {
            if (ref) {
                ref->OnList(url, text);
            }
        },
        [ref, url](const std::string&) {
            if (ref) {
                ref->Fail(url);
            }
        });
}

// An empty list, an unset sample or container, and an exception while parsing or building tiles
// all end in Fail, which closes the panel. Tiles already made by then go unused.
void SimpleWebview::OnList(const std::string& url, const std::string& text) {
    try {
        const WebAdInfo info = OskelAdMsgParser::ParseJson(text);
        if (info.Items.empty() || !ItemSample || !ItemContents) {
            Fail(url);
            return;
        }
        for (const WebAdInfo::AdItem& item : info.Items) {
            GameObject* tile = world().Instantiate(ItemSample->gameObject(), ItemContents.Get());
            tile->SetName("[WebBtn]" + item.Link);
            // Hidden until HttpFetch has the picture, so no blank tiles appear.
            tile->SetActive(false);
            GViewButton* button = tile->GetComponent<GViewButton>();
            button->HttpFetch(item);
            viewButtons.emplace_back(button);
        }
    } catch (const std::exception& e) {
        world().log().Error(e.what());
        Fail(url);
        return;
    }
    Url = url;
    isClickable = false;
    if (CanvasGroup* group = CanvasGroupOf(WebviewCanvas)) {
        group->SetAlpha(0);
    }
    if (WebviewCanvas) {
        if (auto* animator = WebviewCanvas->GetComponent<Animator>()) {
            // With an Animator the alpha stays at 0 here and the opening animation has to raise
            // it; without one it is set to 1 below.
            animator->SetBool("createDialog", true);
        }
        if (CanvasGroup* group = CanvasGroupOf(WebviewCanvas)) {
            // Without an authored opening animation the panel shows at once.
            if (!WebviewCanvas->GetComponent<Animator>()) {
                group->SetAlpha(1);
            }
        }
    }
    StartSequence(OpenRoutine(this));
}

// Waiting in real time keeps the unlock independent of the game's time scale. Tiles still waiting
// for their picture are enabled too, so they respond as soon as they appear.
Sequence SimpleWebview::OpenRoutine(SimpleWebview* self) {
    co_await WaitRealtime(0.2);
    self->isClickable = true;
    for (const Ref<GViewButton>& tile : self->viewButtons) {
        if (tile) {
            tile->IsClickable = true;
        }
    }
    for (int i = 0; i < 6; ++i) {
        co_await WaitRealtime(1);
    }
}

void SimpleWebview::Fail(const std::string& url) {
    world().log().Error("Url is not reachable " + url + " skip loading");
    isClickable = true;
    OnClose();
}

// Closes at most once: isClicked is set before the callback runs, so a callback that calls OnClose
// again returns at the guard. The callback is moved to a local first, and the object is destroyed
// only after it has returned.
void SimpleWebview::OnClose() {
    if (!isClickable || isClicked) {
        return;
    }
    isClicked = true;
    if (onCloseEvent) {
        std::function<void()> close = std::move(onCloseEvent);
        close();
    }
    isClickable = false;
    world().Destroy(&gameObject());
}

} // namespace vesk
