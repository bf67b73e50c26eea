#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/PointerEvents.h"
#include "publisher/services/OskelAdAdc.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class Button;
class Image;

// One tile of the cross-promotion panel: a picture that opens its link when tapped.
class GViewButton : public Component, public IPointerClickHandler {
    VESK_COMPONENT(GViewButton, Component)
public:
    static void Bind(ClassBuilder& b);
    static constexpr int BaseWidth = 800;
    static inline float invertTime = 0.5f;

    Ref<Image> webTexture;
    std::string pUrl;
    std::string textureUrl;
    bool IsClickable = false;

    void HttpFetch(const WebAdInfo::AdItem& item);
    void SetWebData(const WebTexture& tex, const std::string& clickUrl);
    void OnPointerClick(PointerEventData& data) override;
    // The tap itself, also for tests.
    void Click();

    // Links opened only with these schemes, compared on the lower-cased link.
    static bool IsOpenableLink(std::string_view link);

private:
    double lastTime = -1e9;
};

// The cross-promotion panel: fetches the list of promoted apps, shows one tile each, closes only
// through its close button (or at once when the list cannot be had).
class SimpleWebview : public Component {
    VESK_COMPONENT(SimpleWebview, Component)
public:
    static void Bind(ClassBuilder& b);
    static constexpr int CurrentVersionCode = 2;
    static constexpr std::string_view kHolderName = "ZKWebviewInformation";

    Ref<Button> CloseButton;
    Ref<GameObject> WebviewCanvas;
    Ref<GameObject> WebviewCamera;
    Ref<GViewButton> ItemSample;
    Ref<GameObject> ItemContents;

    static void ShowWebviewInformation(World& world, const std::string& packageName,
                                       const std::string& channelName, const std::string& platform,
                                       std::function<void()> onClose);
    static void ShowWebviewInformation(World& world, const std::string& url, std::function<void()> onClose);
    static void openHPLink(World& world, const std::string& url);
    static bool IsLandscape(World& world);
    static std::string GetRuntimePlatform(World& world);

    void Awake() override;
    void SetOnCloseListener(std::function<void()> closeEvent) { onCloseEvent = std::move(closeEvent); }
    void ShowWebview(const std::string& url, bool landscape);
    void OnClose();

    bool IsClickable() const { return isClickable; }
    const std::vector<Ref<GViewButton>>& Tiles() const { return viewButtons; }
    const std::string& LoadedUrl() const { return Url; }

private:
    static Sequence OpenRoutine(SimpleWebview* self);
    static Sequence RequestRoutine(SimpleWebview* self, std::string url);
    void OnList(const std::string& url, const std::string& text);
    void Fail(const std::string& url);
    void ClearTiles();

    std::string Url;
    bool isClickable = false;
    bool isClicked = false;
    std::function<void()> onCloseEvent;
    std::vector<Ref<GViewButton>> viewButtons;
};

} // namespace vesk
