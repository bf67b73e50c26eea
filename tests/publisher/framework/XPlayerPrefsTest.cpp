/*
 * Checks the preference store from its typed setters down to the bytes of its save file. Values go
 * into pools by type, Save turns them into JSON inside a checksummed frame, and the same frame is
 * kept as Base64 in the platform prefs as a backup. Most tests use the in-memory file, which they
 * damage or hand to a second world before that world first uses the store, since that is when it
 * loads. The last test uses a real directory.
 */
#include "publisher/framework/XPlayerPrefs.h"
#include "platform/device/Checksum.h"
#include "platform/save/Base64.h"
#include "platform/services/PlatformServices.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vesk {
namespace {

using vesk::testing::PublisherWorld;

const std::string kBackupKey = "xplayerprefs.sav_bkdata";

// Wraps a body in a valid header, so a test can pair a correct checksum with content of its
// choice.
std::vector<uint8_t> Frame(std::string_view body) {
    return XPlayerPrefsSaveModel::BuildFrame(body);
}

// A frame holding APPSTART_TIMES = n.
std::vector<uint8_t> CountFrame(int n) {
    // The other pools are left out, so loading this frame also needs missing pools to be accepted.
    return Frame(R"({"intPool":{"APPSTART_TIMES":{"Key":"APPSTART_TIMES","Value":)" + std::to_string(n) +
                 "}}}");
}

TEST(XPlayerPrefs, AFreshStoreSavesAFramedChecksummedFileAndTheSameBytesAsItsBackup) {
    PublisherWorld world;
    EXPECT_EQ(XPlayerPrefs::GetInt(world, "APPSTART_TIMES", 0), 0);
    XPlayerPrefs::SetInt(world, "APPSTART_TIMES", 3);
    XPlayerPrefs::Save(world);
    const auto& file = XPlayerPrefs::MemoryFile(world);
    ASSERT_TRUE(file.has_value());
    ASSERT_GE(file->size(), 16u);
    // The header takes 16 bytes: the 8-byte tag, the checksum at 8 and the body length at 12. The
    // body follows at 16.
    EXPECT_EQ(std::string(file->begin(), file->begin() + 8), "SAVEDATA");
    const std::string body(file->begin() + 16, file->end());
    int32_t crc = 0, length = 0;
    // Copying the bytes avoids a misaligned read through a cast pointer.
    std::memcpy(&crc, file->data() + 8, 4);
    std::memcpy(&length, file->data() + 12, 4);
    // The checksum covers the body alone, not the tag or the length.
    EXPECT_EQ(static_cast<uint32_t>(crc), Crc32(body));
    EXPECT_EQ(static_cast<size_t>(length), body.size());
    // Empty pools are written too, and the text is compared exactly, so a change in field order or
    // spacing changes the file format and fails here.
    EXPECT_EQ(
        body,
        R"({"strPool":{},"floatPool":{},"intPool":{"APPSTART_TIMES":{"Key":"APPSTART_TIMES","Value":3}},)"
        R"("boolPool":{},"vector2Pool":{},"vector3Pool":{}})");
    // The prefs entry is a string, so the binary frame is stored as Base64.
    EXPECT_EQ(world.framework().prefs().GetString(kBackupKey), Base64::Encode(*file));
    EXPECT_TRUE(world.log().Contains("XPlayerPref Data saved."));
}

TEST(XPlayerPrefs, KeysIgnoreCaseAndEveryPoolRoundTripsThroughTheFile) {
    PublisherWorld first;
    XPlayerPrefs::SetInt(first, "Key", 1);
    // Differs from the previous key in case alone, so it overwrites the 1 instead of adding an
    // entry.
    XPlayerPrefs::SetInt(first, "KEY", 2);
    XPlayerPrefs::SetFloat(first, "f", 1.5f);
    XPlayerPrefs::SetString(first, "s", "文字");
    XPlayerPrefs::SetBool(first, "b", true);
    XPlayerPrefs::SetVector2(first, "v2", 1, 2);
    XPlayerPrefs::SetVector3(first, "v3", 1, 2, 3);
    EXPECT_EQ(XPlayerPrefs::GetInt(first, "key"), 2);
    XPlayerPrefs::Save(first);

    PublisherWorld second;
    // Hands the saved bytes to a world that has not touched its store yet; what it reads below can
    // come from the file alone.
    XPlayerPrefs::MemoryFile(second) = XPlayerPrefs::MemoryFile(first);
    EXPECT_EQ(XPlayerPrefs::GetInt(second, "kEy"), 2);
    EXPECT_FLOAT_EQ(XPlayerPrefs::GetFloat(second, "F"), 1.5f);
    EXPECT_EQ(XPlayerPrefs::GetString(second, "s"), "文字");
    EXPECT_TRUE(XPlayerPrefs::Model(second).GetBool("B"));
    EXPECT_EQ(XPlayerPrefs::GetVector2(second, "v2"), (std::pair<float, float>{1, 2}));
    EXPECT_EQ(XPlayerPrefs::GetVector3(second, "v3"), (std::array<float, 3>{1, 2, 3}));
    EXPECT_TRUE(XPlayerPrefs::HasKey(second, "V3"));
    XPlayerPrefs::DeleteKey(second, "v3");
    EXPECT_FALSE(XPlayerPrefs::HasKey(second, "v3"));
}

TEST(XPlayerPrefs, DamagedFilesFallBackToTheBackupAndWithoutOneToAnEmptyStore) {
    // The file would give 7 and the backup gives 4, so the number read shows which source was
    // used.
    const std::vector<uint8_t> good = CountFrame(7);
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> file;
    };
    const std::vector<Case> cases = {
        {"flipped body byte",
         [&] {
             auto f = good;
             // Byte 20 is the fifth byte of the body. The header stays intact, so the checksum has
             // to reveal the change.
             f[20] ^= 0x01;
             return f;
         }},
        {"truncated body", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 5); }},
        {"negative length",
         [&] {
             auto f = good;
             // Converted to an unsigned size, this would become enormous, so the sign has to be
             // checked first.
             const int32_t negative = -1000;
             std::memcpy(f.data() + 12, &negative, 4);
             return f;
         }},
        {"length past the end",
         [&] {
             auto f = good;
             // Adding the 16 header bytes to 0x7FFFFFF0 gives 0x80000000, which overflows int32_t.
             // A bounds check written as that sum could wrap round and pass.
             const int32_t huge = 0x7FFFFFF0;
             std::memcpy(f.data() + 12, &huge, 4);
             return f;
         }},
        {"foreign magic",
         [&] {
             auto f = good;
             f[0] = 'X';
             return f;
         }},
        {"ten bytes", [] { return std::vector<uint8_t>(10, 0x41); }},
    };
    // Each damaged file meets three situations: a good backup gives 4, no backup gives the
    // default, and an undecodable backup also gives the default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            PublisherWorld world;
            world.framework().prefs().SetString(kBackupKey, Base64::Encode(CountFrame(4)));
            XPlayerPrefs::MemoryFile(world) = c.file();
            EXPECT_EQ(XPlayerPrefs::GetInt(world, "APPSTART_TIMES", 0), 4);
            EXPECT_TRUE(XPlayerPrefs::Model(world).IsLoaded());
        }
        {
            PublisherWorld world;
            XPlayerPrefs::MemoryFile(world) = c.file();
            EXPECT_EQ(XPlayerPrefs::GetInt(world, "APPSTART_TIMES", 0), 0);
        }
        {
            PublisherWorld world;
            world.framework().prefs().SetString(kBackupKey, "not base64!");
            XPlayerPrefs::MemoryFile(world) = c.file();
            EXPECT_EQ(XPlayerPrefs::GetInt(world, "APPSTART_TIMES", 0), 0);
        }
    }
}

// The frame is valid here, so the backup with its 4 is not consulted. The fallback answers damage
// to the frame, not a body that fails to parse.
TEST(XPlayerPrefs, ASoundFrameWithABodyThatIsNoModelKeepsTheStoreEmpty) {
    for (const char* body : {"not json", "[1,2]", R"({"intPool":{"a":{"Value":"text"}}})",
                             R"({"intPool":{"a":{"Value":99999999999}}})"}) {
        SCOPED_TRACE(body);
        PublisherWorld world;
        world.framework().prefs().SetString(kBackupKey, Base64::Encode(CountFrame(4)));
        XPlayerPrefs::MemoryFile(world) = Frame(body);
        EXPECT_FALSE(XPlayerPrefs::HasKey(world, "a"));
        EXPECT_EQ(XPlayerPrefs::GetInt(world, "APPSTART_TIMES", 0), 0);
    }
}

TEST(XPlayerPrefs, ASaveWithoutChangesOrWithTheSameBytesWritesNothing) {
    PublisherWorld world;
    XPlayerPrefs::SetInt(world, "a", 1);
    XPlayerPrefs::Save(world);
    EXPECT_EQ(world.log().Count("XPlayerPref Data saved."), 1u);
    // With the file gone, a later write would show up as the file coming back.
    XPlayerPrefs::MemoryFile(world).reset();
    // Nothing changed: no write and no completion.
    XPlayerPrefs::Save(world);
    EXPECT_EQ(world.log().Count("XPlayerPref Data saved."), 1u);
    // Changed to the same value: the checksum matches, nothing is written, the completion runs.
    XPlayerPrefs::SetInt(world, "a", 1);
    XPlayerPrefs::Save(world);
    // The message marks completion, not a write: its count rises to 2 while the file stays absent.
    EXPECT_EQ(world.log().Count("XPlayerPref Data saved."), 2u);
    EXPECT_FALSE(XPlayerPrefs::MemoryFile(world).has_value());
}

TEST(XPlayerPrefs, DeleteAllEmptiesTheStoreForTheNextStart) {
    PublisherWorld first;
    XPlayerPrefs::SetInt(first, "a", 1);
    XPlayerPrefs::Save(first);
    // No Save follows, so DeleteAll itself has to make sure the old values are not in the file.
    XPlayerPrefs::DeleteAll(first);
    PublisherWorld second;
    XPlayerPrefs::MemoryFile(second) = XPlayerPrefs::MemoryFile(first);
    EXPECT_FALSE(XPlayerPrefs::HasKey(second, "a"));
}

TEST(XPlayerPrefs, TheFileLivesBesideTheSaveAndIsWrittenAtQuit) {
    // The process id keeps parallel test runs out of each other's directory; the removal below
    // clears what an earlier process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("vesk-xprefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        PublisherWorld world;
        // The directory is set before the store is first used, so loading and saving both go to
        // disk.
        world.Context<StorageOptions>().dataDirectory = dir;
        XPlayerPrefs::SetInt(world, "APPSTART_TIMES", 5);
        // There is no explicit Save: quitting and one more frame have to write the file.
        world.Quit();
        world.Frames(1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "xplayerprefs.sav"));
    {
        PublisherWorld world;
        world.Context<StorageOptions>().dataDirectory = dir;
        EXPECT_EQ(XPlayerPrefs::GetInt(world, "APPSTART_TIMES"), 5);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vesk
