/*
 * Checks typed preferences in memory and their way to a file and back. A store built with just a
 * log works without a file; one built on a FileSystem loads vesk.prefs when constructed and writes
 * it in Flush. Each reload is therefore done by building a new store on the same folder.
 */
#include "platform/save/PrefsStore.h"
#include "platform/fs/FileSystem.h"
#include "platform/log/Log.h"

#include "../fs/TempDir.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::TempDir;

TEST(PrefsStore, TypedValuesWithFallbacks) {
    Log log;
    PrefsStore p(log);
    EXPECT_FALSE(p.HasKey("volume"));
    EXPECT_EQ(p.GetFloat("volume", 0.8f), 0.8f);
    p.SetFloat("volume", 0.5f);
    p.SetInt("runs", 3);
    p.SetString("user", "vesk");
    EXPECT_EQ(p.GetFloat("volume"), 0.5f);
    EXPECT_EQ(p.GetInt("runs"), 3);
    EXPECT_EQ(p.GetString("user"), "vesk");
    // Another type gives the fallback.
    EXPECT_EQ(p.GetInt("volume", -1), -1);
    EXPECT_EQ(p.GetString("runs", "none"), "none");
    p.DeleteKey("runs");
    EXPECT_FALSE(p.HasKey("runs"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("user"));
}

TEST(PrefsStore, NothingReachesTheFileBeforeFlush) {
    TempDir dir;
    FileSystem fs(dir.Path());
    Log log;
    {
        // The inner scope ends this store with a change still pending. The reload below reads 4,
        // so destruction must not write.
        PrefsStore p(fs, log);
        p.SetInt("runs", 4);
        p.SetString("lang", "ko");
        EXPECT_TRUE(p.IsDirty());
        EXPECT_FALSE(fs.Exists("vesk.prefs"));
        ASSERT_TRUE(p.Flush());
        EXPECT_FALSE(p.IsDirty());
        p.SetInt("runs", 5); // not flushed
    }
    PrefsStore p(fs, log);
    EXPECT_EQ(p.GetInt("runs"), 4);
    EXPECT_EQ(p.GetString("lang"), "ko");
}

TEST(PrefsStore, ADamagedFileIsMovedAsideAndTheLastGoodCopyUsed) {
    TempDir dir;
    FileSystem fs(dir.Path());
    {
        Log log;
        PrefsStore p(fs, log);
        p.SetInt("runs", 1);
        ASSERT_TRUE(p.Flush());
        // The second flush is what leaves a good copy of the first state behind. With the main
        // file damaged, the reload therefore gives 1 and not 2.
        p.SetInt("runs", 2);
        ASSERT_TRUE(p.Flush());
    }
    // Valid JSON with the expected format and version: the entry type alone makes the file count
    // as damaged.
    ASSERT_TRUE(fs.Write("vesk.prefs", "{\"format\":\"vesk-prefs\",\"version\":1,\"entries\":{\"runs\":{"
                                       "\"type\":\"int_list\",\"value\":[]}}}"));
    Log log;
    PrefsStore p(fs, log);
    EXPECT_EQ(p.GetInt("runs"), 1);
    EXPECT_TRUE(log.Contains("prefs: vesk.prefs is damaged"));
    EXPECT_TRUE(fs.Exists("vesk.prefs.bad"));
}

TEST(PrefsStore, ACrashDuringFlushKeepsThePreviousPreferences) {
    // Moves the crash one step further in each round until a flush gets through, so each earlier
    // fault point is tried once. The bound ends the loop should no flush ever succeed.
    for (size_t n = 0;; ++n) {
        ASSERT_LT(n, 10000u);
        TempDir dir;
        {
            FileSystem fs(dir.Path());
            Log log;
            PrefsStore p(fs, log);
            p.SetInt("runs", 1);
            ASSERT_TRUE(p.Flush());
        }
        bool flushed;
        {
            FileSystem fs(dir.Path());
            Log log;
            PrefsStore p(fs, log);
            p.SetInt("runs", 2);
            p.SetString("name", "a longer value so that the file grows");
            fs.InjectWriteFault(n, FaultMode::Crash);
            flushed = p.Flush();
        }
        // A new FileSystem carries no injected fault and sees just what is on disk, as after a
        // restart.
        FileSystem fs(dir.Path());
        Log log;
        PrefsStore p(fs, log);
        // The result of Flush must agree with the disk: false means that the old value is still
        // there in full, true that the new one is.
        ASSERT_EQ(p.GetInt("runs"), flushed ? 2 : 1) << n;
        if (flushed) {
            break;
        }
    }
}

} // namespace
} // namespace vesk
