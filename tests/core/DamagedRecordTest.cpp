#include "core/CheckpointTestScene.h"
#include "core/Serializer.h"

#include <fstream>

namespace vesk {
namespace {

using namespace testing;

std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A damaged record inside a good save is kept beside it before the fresh record replaces it, with
// one warning naming the copy; the copy survives the saves that follow.
TEST(DamagedRecord, AnUnreadableStoredRecordIsKeptAsideBeforeTheFreshOneReplacesIt) {
    struct Case {
        const char* key;
        const char* file;
        const char* warning;
    };
    const Case cases[] = {
        {"veskData", "vesk.save.veskData.bad", "Stored quest record unreadable"},
        {"MemoryData", "vesk.save.MemoryData.bad", "Stored data record unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempDataDir dir;
        const std::string damaged = Serializer::ObjectToStringSerialize(VeskData{}).substr(0, 40);
        {
            CheckpointGame first(&dir.path, kNoCheckpoint);
            first.Store().SetString(c.key, damaged);
            first.world.Frames(1);
        }
        {
            CheckpointGame second(&dir.path);
            EXPECT_TRUE(second.world.log().Contains(std::string(c.warning)));
            EXPECT_TRUE(second.world.log().Contains(std::string("kept aside as ") + c.file));
            for (const LogLine& line : second.world.log().Lines()) {
                EXPECT_NE(line.level, LogLevel::Error) << line.text; // a warning, not an error
            }
            second.gm().SaveData();
            second.world.Frames(1);
            second.gm().SaveData();
            second.world.Frames(1);
            EXPECT_NE(second.Store().GetString(c.key), damaged) << "the fresh record replaced it";
        }
        EXPECT_EQ(FileText(dir.path / c.file), damaged);
    }
}

} // namespace
} // namespace vesk
