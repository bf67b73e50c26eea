/*
 * Covers two services at the edge of the game: an attribution add-on that works when registered by
 * hand but is left out of the game's own tracker, and a share service that stores a picture on
 * disk and opens the Android share dialog. Each is judged by what its recording fake received, and
 * the share test also by the file left on disk.
 */
#include "platform/device/AttributionSdk.h"
#include "platform/services/PlatformServices.h"
#include "publisher/framework/ZKCoreUtils.h"
#include "publisher/services/AddonBroadcast.h"
#include "publisher/services/ZentriksNativeShare.h"
#include "publisher/services/ZentriksTrackerAttribution.h"
#include "publisher/services/ZentriksTrackerMgr.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace vesk {
namespace {

using vesk::testing::PublisherWorld;

TEST(ZentriksTrackerAttribution, ConnectsWithItsKeyAndSendsEventsWhenABroadcastRegistersIt) {
    PublisherWorld world("attribution");
    AddonBroadcast broadcast(world);
    broadcast.RegisterAddon<ZentriksTrackerAttribution>();
    EXPECT_EQ(broadcast.GetChannelID(), "googleplay");
    broadcast.Init();
    broadcast.OnRecordEvent("Opening");
    const AttributionSdk& sdk = world.Context<AttributionSdk>();
    // One Init and one event leave two connects with the same key, so connecting is not limited to
    // once per add-on.
    EXPECT_EQ(sdk.Connects(), (std::vector<std::string>{"test-key", "test-key"}));
    EXPECT_EQ(sdk.Events(), (std::vector<std::string>{"Opening"}));
    // Without its resource it keeps the placeholder key.
    PublisherWorld bare("missing");
    ZentriksTrackerAttribution addon(bare);
    addon.Init();
    EXPECT_EQ(addon.ApiKey(), "API_KEY");
}

// Uses the same fixture as the test above, so the key is available and an empty connect list can
// only come from the add-on not being part of the manager's broadcast.
TEST(ZentriksTrackerAttribution, TheGameNeverRegistersIt) {
    PublisherWorld world("attribution");
    ZentriksTrackerMgr::Instance(world).Init();
    ZentriksTrackerMgr::Instance(world).GetPlugin().OnRecordEvent("Opening");
    EXPECT_TRUE(world.Context<AttributionSdk>().Connects().empty());
}

TEST(ZentriksNativeShare, WritesTheScreenshotToOneFileAndSharesItOnlyOnAndroid) {
    // The process id in the name keeps test runs in separate processes from deleting each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("vesk-share-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Android}) {
        PublisherWorld world("valid", kind);
        // The storage directory is set before the share service is first obtained, so its files go
        // below the temporary directory.
        world.Context<StorageOptions>().dataDirectory = dir;
        world.device().SetScreenSize(8, 4);
        world.bridge().Answer(std::string(ZKCoreUtils::JAVA_CLASS), "*", BridgeValue{});
        ZentriksNativeShare& share = ZentriksNativeShare::Instance(world);
        share.ShareScreenShot("t", "d", "https://u");
        world.Advance(0.5);
        // Two by two pixels at four bytes each make the 16 bytes of the buffer.
        ScreenCapture red{2, 2, std::vector<uint8_t>(16, 0xFF)};
        share.ShareTexture("t", "d", "https://u", red);
        // Sharing finishes over time, so the world is advanced before the result is checked.
        world.Advance(0.5);
        EXPECT_TRUE(std::filesystem::exists(dir / "datas" / "screencapture.jpg"));
        const size_t shares = world.bridge().CallCount(ZKCoreUtils::JAVA_CLASS, "openShareDialog");
        // Both entry points open the dialog on Android, giving 2; the desktop writes the picture
        // but makes no such call.
        EXPECT_EQ(shares, kind == PlatformKind::Android ? 2u : 0u);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vesk
