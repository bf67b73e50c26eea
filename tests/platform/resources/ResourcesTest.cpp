/*
 * Checks which files the resource reader finds under a data folder and which paths it turns down.
 * The fixture builds a real folder tree for each test, with a secret file outside the root as the
 * target that must stay unread. LoadText looks a name up from the root and supplies the extension,
 * while ReadPackageAsset takes a full file name below package/assets; both give an empty optional
 * on a miss and report to the shared log. The bridge test reaches the same package reader through
 * a handler, where a miss becomes an exception.
 */
#include "platform/resources/Resources.h"
#include "platform/device/AndroidBridge.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A throw-away data folder: <tmp>/vesk-res-N/data, with a secret file beside data/.
class ResourcesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        base = fs::temp_directory_path() / ("vesk-res-" + std::to_string(rd()));
        root = base / "data";
        fs::create_directories(root / "package" / "assets" / "sub");
        fs::create_directories(root / "AndroidConfig");
        // A folder with a text file's name, so that looking up "Folder" meets a matching entry
        // that is no file.
        fs::create_directories(root / "Folder.txt");
        Write(root / "Language.csv", "key,ko,en\n");
        Write(root / "Notes.txt", "from txt");
        Write(root / "Notes.json", "{\"from\":\"json\"}");
        Write(root / "AndroidConfig" / "ZKADLocalData.json", "{}");
        Write(root / "package" / "assets" / "GameConf.json", "{\"EnableFcm\":true}");
        Write(root / "package" / "assets" / "sub" / "a.txt", "nested");
        Write(base / "secret.txt", "secret");
        std::error_code ec;
        // Some systems do not let a process make symbolic links. The error code keeps that from
        // throwing, and symlinkMade then skips the link check.
        fs::create_symlink(base / "secret.txt", root / "package" / "assets" / "link.txt", ec);
        symlinkMade = !ec;
    }
    void TearDown() override { fs::remove_all(base); }

    static void Write(const fs::path& p, const std::string& text) {
        // The stream is a temporary, so the file is closed and complete when this statement ends.
        // The parent folder must exist already, since opening a file does not create it.
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path base;
    fs::path root;
    bool symlinkMade = false;
    Log log;
};

TEST_F(ResourcesFiles, TextAssetsByNameFollowTheExtensionOrder) {
    Resources res(root, log);
    EXPECT_EQ(res.LoadText("Language"), "key,ko,en\n");
    EXPECT_EQ(res.LoadText("Notes"), "from txt"); // .txt before .json
    EXPECT_EQ(res.LoadText("AndroidConfig/ZKADLocalData"), "{}");
    EXPECT_FALSE(res.LoadText("Missing"));
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_FALSE(res.LoadText("Language.csv")); // names carry no extension
    EXPECT_FALSE(res.LoadText("Folder"));       // a directory is not a file
}

TEST_F(ResourcesFiles, PackageAssetsComeFromTheAssetsFolder) {
    Resources res(root, log);
    EXPECT_EQ(res.ReadPackageAsset("GameConf.json"), "{\"EnableFcm\":true}");
    EXPECT_EQ(res.ReadPackageAsset("sub/a.txt"), "nested");
    EXPECT_EQ(res.ReadPackageAsset("./sub//a.txt"), "nested");
    EXPECT_FALSE(res.ReadPackageAsset("absent.json"));
}

TEST_F(ResourcesFiles, PathsThatLeaveTheRootAreRefused) {
    Resources res(root, log);
    // From package/assets, "sub/../../../../secret.txt" goes back out of sub and then up three
    // levels, which is exactly the secret file. The entry with a zero byte needs its length of 11
    // given, or the string would end at "sub/a.txt", a file that exists.
    const std::vector<std::string> bad = {
        "../secret.txt",
        "../../secret.txt",
        "sub/../../../../secret.txt",
        "..",
        "/etc/hostname",
        (base / "secret.txt").string(),
        "sub\\a.txt",
        std::string("sub/a.txt\0x", 11),
        "",
    };
    for (const std::string& path : bad) {
        // Cleared for each path, so "refused" must come from this path and not from an earlier
        // one; a plain miss would not be enough.
        log.Clear();
        EXPECT_FALSE(res.ReadPackageAsset(path)) << path;
        EXPECT_FALSE(res.LoadText(path)) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
    }
    if (symlinkMade) {
        // The name itself has no fault to find, so this refusal depends on where the link leads.
        EXPECT_FALSE(res.ReadPackageAsset("link.txt"));
        EXPECT_TRUE(log.Contains("outside"));
    }
}

TEST_F(ResourcesFiles, BridgeReadsPackageAssetsLikeTheJavaSide) {
    Resources res(root, log);
    AndroidBridge bridge(log);
    const char* kUtils = "com.example.Utils";
    // The handler comes from res, which is declared before the bridge and so outlives it. It takes
    // the activity as first argument and the path as second; without a path the call throws as
    // well.
    bridge.AnswerWith(kUtils, "readTextFileFromAssets", res.PackageAssetHandler());
    const BridgeObject activity{"currentActivity"};
    EXPECT_EQ(bridge.CallString(kUtils, "readTextFileFromAssets", {activity, std::string("GameConf.json")}),
              "{\"EnableFcm\":true}");
    EXPECT_THROW(bridge.CallString(kUtils, "readTextFileFromAssets", {activity, std::string("nope.json")}),
                 BridgeException);
    EXPECT_THROW(
        bridge.CallString(kUtils, "readTextFileFromAssets", {activity, std::string("../secret.txt")}),
        BridgeException);
    EXPECT_THROW(bridge.CallString(kUtils, "readTextFileFromAssets", {activity}), BridgeException);
}

TEST(ResourcesPaths, SafeRelativePathRule) {
    EXPECT_TRUE(Resources::IsSafeRelativePath("a"));
    EXPECT_TRUE(Resources::IsSafeRelativePath("a/b.c"));
    // Two dots count only as a whole path component, not as part of a name.
    EXPECT_TRUE(Resources::IsSafeRelativePath("..a/b.."));
    EXPECT_FALSE(Resources::IsSafeRelativePath("a/.."));
    EXPECT_FALSE(Resources::IsSafeRelativePath("../a"));
    EXPECT_FALSE(Resources::IsSafeRelativePath("/a"));
}

} // namespace
} // namespace vesk
