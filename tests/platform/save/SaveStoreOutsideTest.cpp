// The save store meeting a user's machine: things in place of the file, files it may not read,
// folders it cannot write, values larger than the game ever writes, and damaged values kept aside.
#include "platform/fs/FileSystem.h"
#include "platform/log/Log.h"
#include "platform/save/PrefsStore.h"
#include "platform/save/SaveFile.h"
#include "platform/save/SaveStore.h"

#include "../fs/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace vesk {
namespace {

using test::TempDir;

std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SaveText(const SaveEntries& entries) {
    auto bytes = SerializeSaveFile(entries);
    return {bytes.begin(), bytes.end()};
}

// Something that is not a regular file at the save path (or the prefs path): refused before it is
// opened (a FIFO would block the start for ever), left where it is, and never saved over.
TEST(SaveStoreOutside, ANonRegularFileAtTheSavePathIsRefusedLeftAloneAndNotSavedOver) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        for (const char* name : {"vesk.save", "vesk.prefs"}) {
            SCOPED_TRACE(std::string(c.what) + " at " + name);
            TempDir dir;
            c.make(dir / name);
            FileSystem fs(dir.Path());
            Log log;
            const bool prefs = std::string(name) == "vesk.prefs";
            bool saved = true;
            if (prefs) {
                PrefsStore store(fs, log);
                store.SetInt("a", 1);
                saved = store.Flush();
            } else {
                SaveStore store(fs, log);
                EXPECT_TRUE(store.Keys().empty());
                store.SetInt("a", 1);
                saved = store.Save();
                EXPECT_TRUE(store.SavingBlocked());
                EXPECT_TRUE(store.LastSaveFailed());
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(log.Contains("cannot read " + std::string(name))) << name;
            EXPECT_TRUE(log.Contains("not a regular file"));
            EXPECT_FALSE(log.Contains("damaged"));
            EXPECT_FALSE(std::filesystem::exists(dir / (std::string(name) + ".bad")));
            EXPECT_FALSE(std::filesystem::is_regular_file(dir / name)) << "left where it is";
        }
    }
}

TEST(SaveStoreOutside, AFileItMayNotReadStaysAndIsNotSavedOver) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    TempDir dir;
    const std::string content = SaveText({{"GameIndex", int32_t{12}}});
    std::ofstream(dir / "vesk.save") << content;
    ::chmod((dir / "vesk.save").c_str(), 0);
    FileSystem fs(dir.Path());
    Log log;
    SaveStore store(fs, log);
    store.SetInt("GameIndex", 0);
    EXPECT_FALSE(store.Save());
    ::chmod((dir / "vesk.save").c_str(), 0600);
    EXPECT_EQ(FileText(dir / "vesk.save"), content);
    EXPECT_FALSE(std::filesystem::exists(dir / "vesk.save.bad"));
    EXPECT_TRUE(log.Contains("cannot read vesk.save"));
}

TEST(SaveStoreOutside, NoFileIsNeverCalledDamaged) {
    TempDir dir;
    FileSystem fs(dir.Path() / "not-yet");
    Log log;
    SaveStore store(fs, log);
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("GameIndex", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_FALSE(log.Contains("cannot read"));
    EXPECT_EQ(store.TryGetSavedInt("GameIndex"), 3);
}

// A data folder that is a file: the save fails, says so, and the saved value stays the old one.
TEST(SaveStoreOutside, AFailedSaveIsNeverTakenForASavedOne) {
    TempDir dir;
    std::ofstream(dir / "data") << "a file where the folder should be";
    FileSystem fs(dir.Path() / "data");
    Log log;
    SaveStore store(fs, log);
    store.SetInt("GameIndex", 7);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.LastSaveFailed());
    EXPECT_EQ(store.GetInt("GameIndex"), 7);
    EXPECT_EQ(store.TryGetSavedInt("GameIndex"), std::nullopt);
    EXPECT_TRUE(log.Contains("cannot save vesk.save"));

    // Once the folder can be made, the next save goes through and is what the file holds.
    std::filesystem::remove(dir / "data");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.LastSaveFailed());
    EXPECT_EQ(store.TryGetSavedInt("GameIndex"), 7);
}

// Lists and strings far longer than the game writes: the file is refused as damaged before it costs
// memory, kept aside, and the last-good copy (or the defaults) used; the store never writes them.
TEST(SaveStoreOutside, OutOfBoundsValuesAreRefusedAndTheLastGoodCopyKept) {
    auto list = [](size_t n) {
        std::string t =
            R"({"format":"vesk-save","version":1,"entries":{"RoomCome":{"type":"int_list","value":[)";
        for (size_t i = 0; i < n; ++i) {
            t += i ? ",0" : "0";
        }
        return t + "]}}}";
    };
    auto string = [](size_t n) {
        return R"({"format":"vesk-save","version":1,"entries":{"veskData":{"type":"string","value":")" +
               std::string(n, 'A') + "\"}}}";
    };
    struct Case {
        const char* what;
        std::string file;
        bool refused;
    };
    const Case cases[] = {
        {"list at the bound", list(kMaxSaveListItems), false},
        {"list over the bound", list(kMaxSaveListItems + 1), true},
        {"an 8M-item list", list(8u << 20), true},
        {"string at the bound", string(kMaxSaveStringBytes), false},
        {"string over the bound", string(kMaxSaveStringBytes + 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto bytes = std::span(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size());
        EXPECT_EQ(ParseSaveFile(bytes, &error).has_value(), !c.refused) << error;
        if (!c.refused) {
            continue;
        }
        EXPECT_FALSE(error.empty());
        MemorySaveStorage storage;
        storage.Put("vesk.save", c.file);
        storage.Put("vesk.save.last-good", SaveText({{"GameIndex", int32_t{5}}}));
        Log log;
        SaveStore store(storage, log);
        EXPECT_EQ(store.GetInt("GameIndex"), 5);
        EXPECT_FALSE(store.KeyExists("RoomCome"));
        EXPECT_NE(storage.Get("vesk.save.bad"), nullptr);
    }

    Log log;
    SaveStore store(log);
    EXPECT_FALSE(store.SetIntList("RoomCome", std::vector<int32_t>(kMaxSaveListItems + 1, 0)));
    EXPECT_FALSE(store.SetString("veskData", std::string(kMaxSaveStringBytes + 1, 'A')));
    EXPECT_TRUE(store.SetBoolList("HintEnalbeList", std::vector<bool>(kMaxSaveListItems, false)));
    EXPECT_TRUE(log.Contains("refused an oversized int_list value for \"RoomCome\""));
}

TEST(SaveStoreOutside, AValueKeptAsideGoesBesideTheFileUnderItsOwnNumberedName) {
    TempDir dir;
    FileSystem fs(dir.Path());
    Log log;
    SaveStore store(fs, log);
    EXPECT_EQ(store.KeepAside("veskData", "first"), "vesk.save.veskData.bad");
    EXPECT_EQ(store.KeepAside("veskData", "second"), "vesk.save.veskData.bad.2");
    EXPECT_EQ(FileText(dir / "vesk.save.veskData.bad"), "first");
    EXPECT_EQ(FileText(dir / "vesk.save.veskData.bad.2"), "second");
}

} // namespace
} // namespace vesk
