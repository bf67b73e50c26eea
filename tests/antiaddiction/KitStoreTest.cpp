// The kit's store "aak.dat" and its user records.
#include "antiaddiction/SharedPreferences.h"
#include "antiaddiction/UserService.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TempDir.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vesk::testing {
namespace {

constexpr const char* kCodeword = "7F3A9C21D4E85B60A1C7E93F2D5B8E04";

// The file system is built from the directory's path, so dir must stay declared before fs. The
// directory belongs to one test, which keeps stores of different tests apart.
struct KitStoreTest : ::testing::Test {
    test::TempDir dir;
    FileSystem fs{dir.Path()};
    Log log;

    // A second call makes a new store over the same directory, which is how the tests imitate a
    // restart of the game.
    SharedPreferences Open(std::string codeword = kCodeword) { return SharedPreferences(log, &fs, codeword); }
    // Scrambling with the same codeword a second time gives back the plain text. The file must
    // exist, as the read result is dereferenced unchecked.
    std::string Unscrambled() { return SharedPreferences::Scramble(*fs.ReadText("aak.dat"), kCodeword); }
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    bool Logged(const std::string& prefix) {
        for (const auto& l : log.Lines()) {
            if (l.text.rfind(prefix, 0) == 0)
                return true;
        }
        return false;
    }
};

TEST_F(KitStoreTest, ValuesSurviveARestartInAScrambledOwnerOnlyFile) {
    {
        // The inner scope destroys the first store before the file is examined, so what follows
        // can come from nowhere but the disk.
        SharedPreferences store = Open();
        EXPECT_FALSE(store.DoesSaveFileExist());
        store.SetString("aak.userToken", "令牌");
        store.SetInt("n", -7);
        store.SetFloat("f", 0.5f);
        store.SetBool("b", true);
    }
    const std::string raw = *fs.ReadText("aak.dat");
    EXPECT_EQ(raw.find("StringData"), std::string::npos) << "scrambled";
    // The whole text is compared, which fixes the layout: one array per value type in this order,
    // with numbers and booleans unquoted. A change here would affect reading files already
    // written.
    EXPECT_EQ(Unscrambled(),
              R"({"StringData":[{"Key":"aak.userToken","Value":"令牌"}],"IntData":[{"Key":"n","Value":-7}],)"
              R"("FloatData":[{"Key":"f","Value":0.5}],"BoolData":[{"Key":"b","Value":true}]})");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "aak.dat").c_str(), &st), 0);
    // The mask drops the file-type bits that stat puts in the same field; what remains must be
    // read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // New content is written under this name and then renamed over the real file, so a finished
    // save leaves no temporary copy.
    EXPECT_FALSE(fs.Exists("aak.dat~"));

    SharedPreferences again = Open();
    EXPECT_EQ(again.GetString("aak.userToken", ""), "令牌");
    EXPECT_EQ(again.GetInt("n", 0), -7);
    EXPECT_EQ(again.GetFloat("f", 0), 0.5f);
    EXPECT_TRUE(again.GetBool("b", false));
    // Keys of all four types come back in one sorted list, not in the order they were set.
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"aak.userToken", "b", "f", "n"}));
}

TEST_F(KitStoreTest, KeysAreFoundIgnoringCaseButWrittenExactly) {
    SharedPreferences store = Open();
    store.SetString("Key", "a");
    // Reading falls back to a match that ignores case, while HasKey and the writing calls compare
    // exactly.
    EXPECT_EQ(store.GetString("KEY", "none"), "a");
    EXPECT_FALSE(store.HasKey("KEY"));
    // "KEY" has no exact match, so this adds a second entry beside "Key" instead of replacing its
    // value.
    store.SetString("KEY", "b");
    EXPECT_EQ(store.Keys().size(), 2u);
    // The delete removes the exact "Key" and leaves "KEY", which the lookup of "key" then finds
    // with its value "b".
    store.DeleteKey("Key");
    EXPECT_EQ(store.GetString("key", "none"), "b");
}

TEST_F(KitStoreTest, AReplacementStoppedBeforeItsRenameIsRecoveredFromTheTemporaryCopy) {
    // This is the disk as a stop between writing and renaming leaves it: a complete temporary copy
    // and no main file.
    ASSERT_TRUE(fs.Write(
        "aak.dat~",
        SharedPreferences::Scramble(R"({"StringData":[{"Key":"aak.userToken","Value":"t"}]})", kCodeword)));
    SharedPreferences store = Open();
    EXPECT_EQ(store.GetString("aak.userToken", ""), "t");
    // Recovery must also put the main file in place, not merely read the values out of the copy.
    EXPECT_TRUE(fs.Exists("aak.dat"));
}

TEST_F(KitStoreTest, ACrashWhileWritingLeavesTheOldFile) {
    Open().SetString("k", "old");
    SharedPreferences store = Open();
    // The fault is armed after the store has opened and loaded, so it strikes the save made by the
    // next SetString.
    fs.InjectWriteFault(10, FaultMode::Crash);
    store.SetString("k", "new");
    fs.ClearFault();
    // A second file system on the same directory carries nothing over from the one that crashed
    // and sees just what reached the disk.
    FileSystem after(dir.Path());
    SharedPreferences reopened(log, &after, kCodeword);
    EXPECT_EQ(reopened.GetString("k", ""), "old");
}

TEST_F(KitStoreTest, AFailingDiskKeepsTheStoreInMemoryAndTheFileAsItWas) {
    Open().SetString("k", "old");
    SharedPreferences store = Open();
    EXPECT_EQ(store.GetString("k", ""), "old");
    fs.InjectWriteFault(0, FaultMode::Error);
    store.SetString("k", "new");
    // After a failed save the store goes on in memory: later sets and gets still work, but their
    // values do not outlive it.
    EXPECT_TRUE(store.InMemoryOnly());
    EXPECT_EQ(store.GetString("k", ""), "new");
    store.SetString("k2", "more");
    EXPECT_EQ(store.GetString("k2", ""), "more");
    // The new store starts from the file again, so the memory-only value "new" is not seen, and
    // the old value shows that the failed save left the file alone.
    EXPECT_EQ(Open().GetString("k", ""), "old");
    EXPECT_FALSE(fs.Exists("aak.dat~"));
}

TEST_F(KitStoreTest, WithoutACodewordNothingIsWritten) {
    SharedPreferences store = Open("");
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k", ""), "v");
    EXPECT_TRUE(store.InMemoryOnly());
    EXPECT_FALSE(fs.Exists("aak.dat"));
}

TEST_F(KitStoreTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string other = "00000000000000000000000000000000";
    // The cases fail at different depths: bytes that do not unscramble to JSON, JSON whose top
    // level is no object, a list that is an object, a value of the wrong type, and an integer
    // beyond 32 bits. The raw byte case passes its length of 4 because a zero byte would otherwise
    // end the string early.
    const std::string cases[] = {
        R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})", // plain, not scrambled
        SharedPreferences::Scramble(R"({"StringData":[]})", other),       // another codeword
        SharedPreferences::Scramble(R"([1,2,3])", kCodeword),
        SharedPreferences::Scramble(R"({"StringData":{"Key":"a"}})", kCodeword),
        SharedPreferences::Scramble(R"({"IntData":[{"Key":"a","Value":"1"}]})", kCodeword),
        SharedPreferences::Scramble(R"({"IntData":[{"Key":"a","Value":9999999999}]})", kCodeword),
        SharedPreferences::Scramble(R"({"StringData":[{"Key":"a","Value":"b"})", kCodeword), // cut short
        std::string("\xff\xfe\x00\x01", 4),
        "",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        // Without this the message logged for the previous case would satisfy the check for the
        // current one.
        log.Clear();
        ASSERT_TRUE(fs.Write("aak.dat", bytes));
        SharedPreferences store = Open();
        EXPECT_EQ(store.GetString("aak.userToken", "none"), "none");
        EXPECT_TRUE(Logged("SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : "));
        // All cases share one directory, so the copy kept from the previous case must be replaced,
        // byte for byte, by this one.
        EXPECT_EQ(*fs.ReadText("aak.dat.bad"), bytes) << "kept aside";
        // The empty store is written out on opening, before any value is set.
        EXPECT_EQ(Unscrambled(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
        store.SetString("aak.userToken", "t");
        EXPECT_EQ(Open().GetString("aak.userToken", ""), "t");
    }
}

TEST(KitUserTest, TokensTypesByAgeAndRecords) {
    // The length must be exactly 32. The token of z's shows that the characters are not limited to
    // hexadecimal digits.
    EXPECT_FALSE(UserService::validateToken(""));
    EXPECT_FALSE(UserService::validateToken(std::string(31, 'a')));
    EXPECT_FALSE(UserService::validateToken(std::string(33, 'a')));
    EXPECT_TRUE(UserService::validateToken(std::string(32, 'z')));
    // The ages sit on both sides of the borders: 7 and 8, 15 and 16, 17 and 18. Age 0 has a type
    // of its own, apart from the young children of type 1.
    const std::pair<int, int> byAge[] = {{0, 0}, {7, 1}, {8, 2}, {15, 2}, {16, 3}, {17, 3}, {18, 4}, {60, 4}};
    for (auto [age, type] : byAge) {
        EXPECT_EQ(UserService::getUserTypeByAge(age), type) << age;
    }
    UserData u(std::string(32, 'a'));
    u.accountType = 3;
    u.age = 17;
    // The value does not fit in 32 bits, so a narrower field or parser would lose it on the way
    // through JSON.
    u.saveTimeStamp = 1766800000123;
    EXPECT_EQ(u.toJsonString(),
              R"({"token":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","accountType":3,"onlineTime":0,)"
              R"("payMonthNum":0,"saveTimeStamp":1766800000123,"lastLoginDay":0,"age":17})");
    auto back = UserData::getUserFromJson(u.toJsonString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->age, 17);
    EXPECT_EQ(back->saveTimeStamp, 1766800000123);
    // The first record has no token and is refused for that, whereas missing numbers are accepted
    // further down. A field that is present with the wrong type refuses the record.
    for (const char* bad :
         {R"({"accountType":4})", R"({"token":7})", "[]", "{", R"({"token":"t","age":"x"})"}) {
        EXPECT_FALSE(UserData::getUserFromJson(bad)) << bad;
    }
    EXPECT_TRUE(UserData::getUserFromJson(R"({"token":"t"})")) << "missing numbers read as 0";
}

} // namespace
} // namespace vesk::testing
