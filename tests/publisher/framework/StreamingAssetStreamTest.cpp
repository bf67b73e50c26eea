/*
 * Checks how a zip package becomes an index of readable assets and how lookups in that index
 * behave. FromZipFile parses a fixture and throws PackageError on damage, while Initialize catches
 * that, logs it and leaves the world with an empty index. Lookups normalise the path and ignore
 * case, and file listings filter by wildcard; the last two tests try those helpers alone.
 */
#include "publisher/framework/StreamingAssetStream.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vesk {
namespace {

using vesk::testing::PublisherFixture;
using vesk::testing::PublisherWorld;

std::filesystem::path Zip(const std::string& name) {
    return PublisherFixture("zips") / name;
}

// Gives the message of a PackageError. Another exception type is not caught and fails the test, so
// damage may surface in no other form.
std::string ErrorOf(const std::string& zip) {
    try {
        StreamingAssetStream::ApkImpl::FromZipFile(Zip(zip));
    } catch (const PackageError& e) {
        return e.what();
    }
    return "no error";
}

TEST(StreamingAssetStream, IndexesStoredAssetsOnlyAndReadsThemCaseInsensitively) {
    const auto index = StreamingAssetStream::ApkImpl::FromZipFile(Zip("good.zip"));
    // Paths keep the spelling found in the package, although lookups ignore case.
    EXPECT_EQ(index.Paths(), (std::vector<std::string>{"/GameConf.json", "/Sub/Two.txt"}));
    EXPECT_TRUE(index.FileExists("GameConf.json"));
    EXPECT_TRUE(index.FileExists("/gameconf.json"));
    // Backslashes become slashes, the dot is dropped and "x\.." cancels out, leaving /Sub/two.TXT,
    // which matches without regard to case.
    EXPECT_TRUE(index.FileExists("\\Sub\\.\\x\\..\\two.TXT"));
    EXPECT_FALSE(index.FileExists("/bin/Data/x"));
    EXPECT_FALSE(index.FileExists("/deflated.txt"));
    EXPECT_FALSE(index.FileExists("/readme.txt"));
    const auto bytes = index.ReadAllBytes("/GameConf.json");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"ShowOskelAd": false})");
    EXPECT_TRUE(index.DirectoryExists("sub"));
    // Without the third argument the listing stays in the folder itself, so /Sub/Two.txt is not in
    // it.
    EXPECT_EQ(index.GetFiles("/"), (std::vector<std::string>{"/GameConf.json"}));
    // Results start with the folder as the caller wrote it: "Sub" gives "Sub/Two.txt", with no
    // leading slash.
    EXPECT_EQ(index.GetFiles("Sub", "*.txt"), (std::vector<std::string>{"Sub/Two.txt"}));
    EXPECT_EQ(index.GetFiles("/", "t?o.TXT", true), (std::vector<std::string>{"/Sub/Two.txt"}));
    EXPECT_THROW(index.GetFiles("/missing"), PackageError);
    EXPECT_THROW(index.ReadAllBytes("/nothing.json"), PackageError);
}

TEST(StreamingAssetStream, DamagedPackagesFailWithTheirFaultAndNothingElse) {
    struct Case {
        const char* zip;
        const char* error;
    };
    // A duplicate path or a wrong entry count rejects the whole package; no partial index is
    // returned.
    for (const Case& c :
         {Case{"truncated.zip", "SignatureConstant"}, Case{"no-end-record.zip", "SignatureConstant"},
          Case{"duplicate.zip", "Paths duplicate! assets/a.txt"},
          Case{"wrong-count.zip", "Number of entries does not match"}}) {
        SCOPED_TRACE(c.zip);
        EXPECT_EQ(ErrorOf(c.zip), c.error);
    }
}

TEST(StreamingAssetStream, AnEntryLyingAboutItsSizeFailsToReadInsteadOfReadingPastTheEnd) {
    const auto index = StreamingAssetStream::ApkImpl::FromZipFile(Zip("lying-sizes.zip"));
    ASSERT_TRUE(index.FileExists("/GameConf.json"));
    // Indexing takes the recorded size as it stands; the mismatch shows when the bytes are read.
    // FileExists therefore does not promise that a read succeeds.
    EXPECT_EQ(index.Find("/GameConf.json")->size, 4000);
    EXPECT_THROW(index.ReadAllBytes("/GameConf.json"), PackageError);
}

TEST(StreamingAssetStream, ADeflatedEntryIsNotIndexedEvenWhenItsSizesAreEqual) {
    // Equal sizes do not prove that an entry is stored uncompressed, so comparing sizes cannot
    // decide whether to index it.
    const auto index = StreamingAssetStream::ApkImpl::FromZipFile(Zip("deflated-equal-sizes.zip"));
    EXPECT_FALSE(index.FileExists("/deflated.txt"));
    EXPECT_TRUE(index.FileExists("/GameConf.json"));
}

TEST(StreamingAssetStream, EntryNamesThatNoPathCanReachAreLeftOut) {
    const auto index = StreamingAssetStream::ApkImpl::FromZipFile(Zip("odd-names.zip"));
    // Odd names are skipped one by one, and the rest of the package remains usable.
    EXPECT_EQ(index.Paths(), (std::vector<std::string>{"/ok.txt"}));
    EXPECT_FALSE(index.FileExists("/evil.txt"));
}

TEST(StreamingAssetStream, ABrokenPackageIsLoggedAndLeavesTheIndexEmpty) {
    PublisherWorld world;
    StreamingAssetStream::Initialize(world, Zip("truncated.zip"));
    // A failed attempt still counts as initialised, which is why the later call with a good
    // package has no effect.
    EXPECT_TRUE(StreamingAssetStream::IsInitialized(world));
    EXPECT_TRUE(world.log().Contains("package not indexed: SignatureConstant"));
    EXPECT_FALSE(StreamingAssetStream::FileExists(world, "/GameConf.json"));
    // Once per World: a good package later changes nothing.
    StreamingAssetStream::Initialize(world, Zip("good.zip"));
    EXPECT_FALSE(StreamingAssetStream::FileExists(world, "/GameConf.json"));
}

TEST(StreamingAssetStream, OnTheDesktopThePackageIsTheDataFoldersPackageFolder) {
    PublisherWorld world;
    StreamingAssetStream::Initialize(world);
    EXPECT_TRUE(StreamingAssetStream::FileExists(world, "GameConf.json"));
    EXPECT_NE(StreamingAssetStream::ReadAllText(world, "/gameconf.json").find("ShowOskelAd"),
              std::string::npos);
}

TEST(StreamingAssetStream, PathsAreNormalisedOrRefused) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Separators are unified and doubled ones merged, a trailing slash is dropped, and enclosing
    // quotes are removed before the path is judged.
    for (const Case& c : {Case{"a", "/a"}, Case{"\\a\\\\b", "/a/b"}, Case{"./a/./b/", "/a/b"},
                          Case{"a/x/../b", "/a/b"}, Case{"\"/a\"", "/a"}}) {
        EXPECT_EQ(NormalizeRelativePath(c.in), c.out) << c.in;
    }
    // In "a/../../b" the first ".." returns to the root and the second would climb above it. The
    // quoted empty string is refused because nothing is left inside the quotes.
    for (const char* bad : {"", "..", "a/../../b", "a|b", "a\nb", "\"\""}) {
        EXPECT_THROW(NormalizeRelativePath(bad), PackageError) << bad;
    }
}

TEST(StreamingAssetStream, WildcardsMatchIgnoringCase) {
    EXPECT_TRUE(MatchesPattern("Two.txt", "*"));
    // An empty pattern matches like "*".
    EXPECT_TRUE(MatchesPattern("Two.txt", ""));
    EXPECT_TRUE(MatchesPattern("Two.txt", "two.TXT"));
    EXPECT_TRUE(MatchesPattern("Two.txt", "T*.t?t"));
    EXPECT_FALSE(MatchesPattern("Two.txt", "*.json"));
    // A pattern has to cover the whole name, so a matching beginning is not enough.
    EXPECT_FALSE(MatchesPattern("Two.txt", "Tw"));
}

} // namespace
} // namespace vesk
