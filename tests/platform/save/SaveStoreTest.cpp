/*
 * Exercises the save store from typed access in memory to recovery after crashes and damage.
 * Constructing a store loads what its storage holds, so a restart is imitated by building a second
 * store over the same folder or memory storage. Edits stay in memory until Save, unless
 * write-through is on; a save keeps the file it replaces as the last-good copy, and a later load
 * falls back to that copy when the main file is missing or damaged. Helpers write two fixed states
 * and turn a store's values into file text, so whole contents can be compared as strings.
 */
#include "platform/save/SaveStore.h"
#include "platform/fs/FileSystem.h"
#include "platform/log/Log.h"
#include "platform/save/SaveFile.h"

#include "../fs/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vesk {
namespace {

using test::TempDir;

// Two states a game might save one after the other (small: the interruption tests cut every byte).
void WriteStateA(SaveStore& s) {
    s.SetInt("GameIndex", 101);
    s.SetString("veskData", "AAEAAAD/////AQAAAAAAAAAMAgAAAEJWZXNr");
    s.SetBool("VeskBGM", true);
    s.SetIntList("RoomCome", std::vector<int32_t>(12, 0));
}

// Replaces all four keys of state A and adds two more, so the result is the same whether or not A
// was written before. Only a key outside both states would show a difference.
void WriteStateB(SaveStore& s) {
    s.SetInt("GameIndex", 205);
    s.SetString("veskData", "changed record text");
    s.SetBool("VeskBGM", false);
    std::vector<int32_t> rooms(12, 0);
    rooms[7] = 1;
    s.SetIntList("RoomCome", rooms);
    s.SetFloat("AdsTime", 12.5f);
    s.SetBoolList("HintEnalbeList", std::vector<bool>(8, true));
}

// The state a store holds, as its file would hold it (compares floats and lists exactly).
std::string Snapshot(const SaveStore& s) {
    // Reads the values the store holds now, saved or not. Dereferencing Get is sound because each
    // key has just come from Keys().
    SaveEntries entries;
    for (const auto& key : s.Keys()) {
        entries.emplace(key, *s.Get(key));
    }
    auto bytes = SerializeSaveFile(entries);
    return {bytes.begin(), bytes.end()};
}

// Builds the expected text in a store that is never saved. It can be compared with real file bytes
// because it goes through the same serializer.
std::string StateA() {
    Log log;
    SaveStore s(log);
    WriteStateA(s);
    return Snapshot(s);
}

std::string StateB() {
    Log log;
    SaveStore s(log);
    WriteStateA(s);
    WriteStateB(s);
    return Snapshot(s);
}

TEST(SaveStore, TypedValuesAndTheirRunTimeTypes) {
    Log log;
    SaveStore s(log);
    // A missing key gives the type's default or the caller's fallback, and only TypeOf or
    // KeyExists tells it from a stored 0.
    EXPECT_FALSE(s.KeyExists("GameIndex"));
    EXPECT_EQ(s.GetInt("GameIndex"), 0);
    EXPECT_EQ(s.GetInt("GameIndex", -1), -1);
    EXPECT_EQ(s.TypeOf("GameIndex"), std::nullopt);

    s.SetInt("GameIndex", 3);
    s.SetFloat("AdsTime", 1.25f);
    s.SetBool("VeskBGM", true);
    s.SetString("MemoryData", "text");
    s.SetIntList("QuestCoinList", {1, 2, 3});
    s.SetBoolList("HintEnalbeList", {true, false});
    s.Set("Boxed", SaveValue{std::vector<bool>{false, true}});

    EXPECT_EQ(s.GetInt("GameIndex"), 3);
    EXPECT_EQ(s.GetFloat("AdsTime"), 1.25f);
    EXPECT_TRUE(s.GetBool("VeskBGM"));
    EXPECT_EQ(s.GetString("MemoryData"), "text");
    EXPECT_EQ(s.GetIntList("QuestCoinList"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(s.GetBoolList("HintEnalbeList"), (std::vector<bool>{true, false}));
    // A value stored with its run-time type comes back as that type.
    auto boxed = s.Get("Boxed");
    ASSERT_TRUE(boxed.has_value());
    // The free TypeOf takes a value, while the store's member of that name looks up a key.
    EXPECT_EQ(vesk::TypeOf(*boxed), SaveType::BoolList);
    EXPECT_EQ(std::get<std::vector<bool>>(*boxed), (std::vector<bool>{false, true}));

    // The wrong type gives the fallback, and is told apart from a missing key.
    EXPECT_EQ(s.GetInt("AdsTime", -7), -7);
    EXPECT_EQ(s.TryGetInt("AdsTime"), std::nullopt);
    EXPECT_EQ(s.TypeOf("AdsTime"), SaveType::Float);
    EXPECT_TRUE(s.KeyExists("AdsTime"));
    EXPECT_EQ(s.GetString("GameIndex", "none"), "none");
    // With no fallback given, a list of the wrong type reads as empty; the two bools are not
    // turned into ints.
    EXPECT_TRUE(s.GetIntList("HintEnalbeList").empty());

    // A key keeps the type of its last value.
    s.SetString("GameIndex", "three");
    EXPECT_EQ(s.TypeOf("GameIndex"), SaveType::String);
    EXPECT_EQ(s.GetInt("GameIndex", -1), -1);

    // The result tells whether there was a key to delete, so the second call returns false.
    EXPECT_TRUE(s.DeleteKey("GameIndex"));
    EXPECT_FALSE(s.DeleteKey("GameIndex"));
    EXPECT_FALSE(s.KeyExists("GameIndex"));
    // Keys come back sorted, not in the order they were set.
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"AdsTime", "Boxed", "HintEnalbeList", "MemoryData",
                                                  "QuestCoinList", "VeskBGM"}));
}

TEST(SaveStore, RefusesMalformedKeysAndText) {
    Log log;
    SaveStore s(log);
    // An empty key, a key that is not UTF-8, and below a string ending in \xc3, which opens a
    // two-byte sequence that never finishes. Each refusal logs one line, hence the count of 3, and
    // stores nothing.
    EXPECT_FALSE(s.SetInt("", 1));
    EXPECT_FALSE(s.SetInt("\xff", 1));
    EXPECT_FALSE(s.SetString("ok", "\xc3"));
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_EQ(log.Count("refused"), 3u);
}

TEST(SaveStore, RoundTripThroughAFile) {
    TempDir dir;
    {
        // The inner scope ends the first store and its file system before the next ones are built,
        // so the values found later can only have come from disk.
        FileSystem fs(dir.Path() / "data");
        Log log;
        SaveStore s(fs, log);
        WriteStateA(s);
        WriteStateB(s);
        EXPECT_TRUE(s.IsDirty());
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(s.IsDirty());
        EXPECT_TRUE(log.Contains("no vesk.save yet"));
    }
    FileSystem fs(dir.Path() / "data");
    Log log;
    SaveStore s(fs, log);
    EXPECT_EQ(Snapshot(s), StateB());
    // An ordinary load of a good file is silent; any line here would mean a fallback or an error.
    EXPECT_TRUE(log.Lines().empty());
    // The save file is the user's own.
    struct stat st;
    ASSERT_EQ(::stat((dir.Path() / "data" / "vesk.save").c_str(), &st), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions: read and write for
    // the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SaveStore, KeepsTheFileAsTheLastGoodCopyOnSave) {
    Log log;
    SaveStore s(log);
    WriteStateA(s);
    ASSERT_TRUE(s.Save());
    // The first save has no earlier file to keep, so a copy appears only with the second save, and
    // it holds A while the main file holds B.
    EXPECT_EQ(s.Memory()->Get("vesk.save.last-good"), nullptr);
    WriteStateB(s);
    ASSERT_TRUE(s.Save());
    const auto* backup = s.Memory()->Get("vesk.save.last-good");
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(std::string(backup->begin(), backup->end()), StateA());
    const auto* main = s.Memory()->Get("vesk.save");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(std::string(main->begin(), main->end()), StateB());
}

TEST(SaveStore, SavesOnlyWhatChanged) {
    Log log;
    SaveStore s(log);
    EXPECT_TRUE(s.Save()); // nothing to write
    // Save returns true when there is nothing to do, so the write count is what shows that storage
    // was left alone.
    EXPECT_EQ(s.Memory()->WriteCount(), 0);
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.Memory()->WriteCount(), 1);
    // Setting a key to the value already saved must not cost another write: the count stays at 1
    // through the next Save.
    s.SetInt("a", 1); // same content
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.Memory()->WriteCount(), 1);
}

TEST(SaveStore, WriteThroughSavesEveryChange) {
    Log log;
    SaveStore s(log);
    // From here each change writes at once, deletion included: two sets and one delete make three
    // writes without a call to Save.
    s.SetWriteThrough(true);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    EXPECT_EQ(s.Memory()->WriteCount(), 3);
    EXPECT_FALSE(s.IsDirty());
}

TEST(SaveStore, AFailingSaveIsLoggedOnceAndRetried) {
    Log log;
    SaveStore s(log);
    s.Memory()->SetFailWrites(true);
    s.SetInt("a", 1);
    // A game may call Save over and over while the disk is full, so five failures in a row give
    // one log line. The store stays dirty throughout, which is what makes the later Save write
    // without a new edit.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(s.Save());
    }
    EXPECT_EQ(log.Count("cannot save vesk.save"), 1u);
    EXPECT_TRUE(s.IsDirty());
    s.Memory()->SetFailWrites(false);
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.IsDirty());
    // A second store over the same storage proves that the value got there and is not just held by
    // the first one.
    SaveStore again(*s.Memory(), log);
    EXPECT_EQ(again.GetInt("a"), 1);
}

TEST(SaveStore, LoadDropsUnsavedChanges) {
    Log log;
    SaveStore s(log);
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    s.SetInt("a", 2);
    // Load replaces the values in memory with the saved ones, so the unsaved 2 gives way to 1.
    s.Load();
    EXPECT_EQ(s.GetInt("a"), 1);
}

// Repeats the edits of the crash test below without saving, to give the content expected once its
// last save succeeds. For 0 and 1 the result is plain state B; for 2 the key "older" is still
// there too, since neither state touches it.
std::string StateBOver(int previousSaves) {
    Log log;
    SaveStore s(log);
    if (previousSaves >= 2) {
        s.SetInt("older", 1);
    }
    if (previousSaves >= 1) {
        WriteStateA(s);
    }
    WriteStateB(s);
    return Snapshot(s);
}

TEST(SaveStore, ACrashAtAnyByteOfASaveLeavesThePreviousContent) {
    // The three counts start the save from different files: none at all, a main file only, and a
    // main file with a last-good copy beside it.
    for (int previous : {0, 1, 2}) {
        SCOPED_TRACE("previous saves: " + std::to_string(previous));
        size_t n = 0;
        // Raises the number of bytes written before the crash by one each round, until a save gets
        // through with the fault unused. The bound in the loop stops a save that never succeeds
        // from running for ever.
        for (;; ++n) {
            ASSERT_LT(n, 100000u);
            // A new folder for each cut, so that leftovers of one crash cannot help or disturb the
            // next.
            TempDir dir;
            std::string before;
            {
                FileSystem fs(dir.Path());
                Log log;
                SaveStore s(fs, log);
                if (previous >= 2) {
                    s.SetInt("older", 1);
                    ASSERT_TRUE(s.Save());
                }
                if (previous >= 1) {
                    WriteStateA(s);
                    ASSERT_TRUE(s.Save());
                }
                before = Snapshot(s);
            }
            bool saved;
            {
                FileSystem fs(dir.Path());
                Log log;
                SaveStore s(fs, log);
                WriteStateB(s);
                // Set after loading and editing, so that the count covers the bytes of this save
                // alone.
                fs.InjectWriteFault(n, FaultMode::Crash);
                saved = s.Save();
                // Save must report success exactly when the fault did not fire; a crash reported
                // as saved would make the comparison below expect the wrong content.
                ASSERT_EQ(saved, !fs.FaultFired());
            }
            // The next start sees either the old content or, once the save went through, the new.
            FileSystem fs(dir.Path());
            // The fresh file system carries no fault, as a restarted process would not.
            Log log;
            SaveStore s(fs, log);
            ASSERT_EQ(Snapshot(s), saved ? StateBOver(previous) : before) << "cut after " << n << " bytes";
            ASSERT_FALSE(log.Contains("damaged")) << n;
            if (saved) {
                break;
            }
        }
        // The loop may end only when n covers at least the whole new file. A smaller n would mean
        // that Save claimed success with part of the content unwritten.
        EXPECT_GE(n, StateBOver(previous).size());
    }
}

// Unlike a crash, an error leaves the process running, so the same store must clean up, keep its
// edits and be able to save later.
TEST(SaveStore, AFailedWriteAtAnyByteKeepsThePreviousContentAndTheStoreRetries) {
    size_t n = 0;
    for (;; ++n) {
        ASSERT_LT(n, 100000u);
        TempDir dir;
        {
            FileSystem fs(dir.Path());
            Log log;
            SaveStore s(fs, log);
            WriteStateA(s);
            ASSERT_TRUE(s.Save());
        }
        FileSystem fs(dir.Path());
        Log log;
        SaveStore s(fs, log);
        WriteStateB(s);
        // The fault is not cleared before the second Save in this round, which therefore relies on
        // it firing once.
        fs.InjectWriteFault(n, FaultMode::Error);
        const bool saved = s.Save();
        if (saved) {
            break;
        }
        EXPECT_TRUE(log.Contains("cannot save vesk.save")) << n;
        {
            // Reads the folder through a separate file system and store, because the failing store
            // still holds state B in memory and would hide what is on disk.
            FileSystem other(dir.Path());
            Log otherLog;
            SaveStore reader(other, otherLog);
            ASSERT_EQ(Snapshot(reader), StateA()) << "cut after " << n << " bytes";
            // The failed attempt left no temporary file behind.
            ASSERT_FALSE(other.Exists("vesk.save.tmp")) << n;
        }
        // The disk has room again: the same store saves, and the file holds the new values.
        ASSERT_TRUE(s.Save());
        FileSystem other(dir.Path());
        Log otherLog;
        SaveStore reader(other, otherLog);
        ASSERT_EQ(Snapshot(reader), StateB()) << n;
    }
    EXPECT_GE(n, StateB().size());
}

TEST(SaveStore, ADamagedFileIsMovedAsideAndTheLastGoodCopyUsed) {
    TempDir dir;
    FileSystem fs(dir.Path());
    {
        Log log;
        SaveStore s(fs, log);
        WriteStateA(s);
        ASSERT_TRUE(s.Save());
        WriteStateB(s);
        ASSERT_TRUE(s.Save());
    }
    // Cut off in the middle of a key, as a partly written file would be. It is put there through
    // the file system directly, past the store's own way of saving.
    const std::string garbage = "{\"format\":\"vesk-save\",\"version\":1,\"entr";
    ASSERT_TRUE(fs.Write("vesk.save", garbage));
    {
        Log log;
        SaveStore s(fs, log);
        // State A and not B: B was only in the main file, and the last-good copy is one save
        // behind.
        EXPECT_EQ(Snapshot(s), StateA());
        EXPECT_TRUE(log.Contains("vesk.save is damaged"));
        EXPECT_TRUE(log.Contains("moved aside to vesk.save.bad"));
        EXPECT_TRUE(log.Contains("loaded the last-good copy"));
        // The damaged file is kept as it was.
        auto kept = fs.ReadText("vesk.save.bad");
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, garbage);
        EXPECT_FALSE(fs.Exists("vesk.save"));
        // Saving again writes a good file and keeps the copy.
        s.SetInt("GameIndex", 300);
        // The main file has been moved aside, so this save has nothing to turn into a new
        // last-good copy. The copy stays at state A, which is why the second recovery finds 101
        // and not 300.
        ASSERT_TRUE(s.Save());
        EXPECT_TRUE(fs.Exists("vesk.save.last-good"));
    }
    // A second damage does not overwrite the first one moved aside.
    ASSERT_TRUE(fs.Write("vesk.save", "[]"));
    {
        Log log;
        SaveStore s(fs, log);
        EXPECT_EQ(s.GetInt("GameIndex"), 101); // the last-good copy is still state A
        // The name vesk.save.bad is taken by the first damaged file, so the next one gets a
        // number.
        EXPECT_TRUE(log.Contains("moved aside to vesk.save.bad.2"));
        EXPECT_EQ(*fs.ReadText("vesk.save.bad"), garbage);
        EXPECT_EQ(*fs.ReadText("vesk.save.bad.2"), "[]");
    }
}

TEST(SaveStore, BothCopiesDamagedStartsEmpty) {
    TempDir dir;
    FileSystem fs(dir.Path());
    ASSERT_TRUE(fs.Write("vesk.save", "not json"));
    // Valid JSON, but without version and entries, so the fallback copy is refused as well and
    // gets a .bad name of its own.
    ASSERT_TRUE(fs.Write("vesk.save.last-good", "{\"format\":\"vesk-save\"}"));
    Log log;
    SaveStore s(fs, log);
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_TRUE(fs.Exists("vesk.save.bad"));
    EXPECT_TRUE(fs.Exists("vesk.save.last-good.bad"));
    EXPECT_TRUE(log.Contains("no readable copy of vesk.save; starting empty"));
    s.SetInt("a", 1);
    // Both damaged files are out of the way, so saving is not blocked and the store can begin
    // afresh.
    EXPECT_TRUE(s.Save());
}

TEST(SaveStore, AMissingFileFallsBackToTheLastGoodCopy) {
    Log log;
    // Declared outside the inner scope so that it outlives the first store and hands its content
    // to the second.
    MemorySaveStorage storage;
    {
        SaveStore s(storage, log);
        WriteStateA(s);
        ASSERT_TRUE(s.Save());
        WriteStateB(s);
        ASSERT_TRUE(s.Save());
    }
    storage.Remove("vesk.save"); // as a crash between the two steps of a save leaves it
    SaveStore s(storage, log);
    EXPECT_EQ(Snapshot(s), StateA());
    EXPECT_TRUE(log.Contains("loaded the last-good copy"));
}

TEST(SaveStore, DamagedContentOfEveryKindFallsBackToTheLastGoodCopy) {
    const std::string good = StateA();
    // The string with a zero byte needs its length given, or it would end up empty. A version from
    // the future counts as damage here too: the file is set aside and the copy used.
    std::vector<std::string> damaged = {
        "",
        std::string("\x00\x01\x02", 3),
        "null",
        "[1,2,3]",
        "\"text\"",
        "{\"format\":\"vesk-save\",\"version\":1,\"entries\":{\"a\":{\"type\":\"int\",\"value\":1e99}}}",
        "{\"format\":\"vesk-save\",\"version\":1,\"entries\":{\"a\":{\"type\":\"long\",\"value\":1}}}",
        "{\"format\":\"vesk-save\",\"version\":1,\"entries\":{\"a\":{\"type\":\"bool\",\"value\":\"true\"}}}",
        "{\"format\":\"vesk-save\",\"version\":99,\"entries\":{}}",
        std::string(200000, '{'),
    };
    const std::string b = StateB();
    // Adds prefixes of a good file at every seventh length, starting with the empty one. The
    // condition leaves out the prefix that lacks only the last byte, since the reader accepts a
    // file without its final line break.
    for (size_t cut = 0; cut + 1 < b.size(); cut += 7) {
        damaged.push_back(b.substr(0, cut));
    }
    for (const auto& content : damaged) {
        SCOPED_TRACE(content.substr(0, 80));
        Log log;
        MemorySaveStorage storage;
        storage.Put("vesk.save", content);
        storage.Put("vesk.save.last-good", good);
        SaveStore s(storage, log);
        EXPECT_EQ(Snapshot(s), good);
        // Checked first because the next line dereferences the same pointer.
        ASSERT_NE(storage.Get("vesk.save.bad"), nullptr);
        EXPECT_EQ(std::string(storage.Get("vesk.save.bad")->begin(), storage.Get("vesk.save.bad")->end()),
                  content);
    }
}

// Storage whose renames fail: a damaged file that cannot be moved aside must never be overwritten.
class NoMoveStorage final : public SaveStorage {
public:
    StorageRead Read(const std::string& name) override { return inner.Read(name); }
    FsStatus Write(const std::string& name, std::span<const uint8_t> bytes) override {
        return inner.Write(name, bytes);
    }
    // Fails whatever the names are, while reads and writes still reach the inner storage, so
    // moving is the one operation the store loses.
    FsStatus Move(const std::string&, const std::string&, bool) override {
        return FsStatus::Fail(FsErrc::Io, "read-only file system");
    }
    bool Exists(const std::string& name) override { return inner.Exists(name); }
    // Public so that the test can plant a file and inspect it without going through the store.
    MemorySaveStorage inner;
};

TEST(SaveStore, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    NoMoveStorage storage;
    storage.inner.Put("vesk.save", "damaged");
    Log log;
    // Loading finds the damaged file, fails to move it aside and turns saving off for this store.
    SaveStore s(storage, log);
    s.SetInt("a", 1);
    // The storage itself would accept the write, so this refusal comes from the store. Without it,
    // the only copy of the user's data would be replaced by the single key set above.
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.SavingBlocked());
    EXPECT_TRUE(log.Contains("saving is off"));
    EXPECT_EQ(std::string(storage.inner.Get("vesk.save")->begin(), storage.inner.Get("vesk.save")->end()),
              "damaged");
}

} // namespace
} // namespace vesk
