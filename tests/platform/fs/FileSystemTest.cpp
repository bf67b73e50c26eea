/*
 * Checks a file layer that works on relative paths under one root directory. Apart from the
 * environment test, each test makes a temporary directory, points a FileSystem at it and inspects
 * the results, which convert to bool and carry an FsErrc code and an error text. Where the outcome
 * on disk matters, the tests look past the class with stat, symlink or ifstream. Write faults are
 * set before the write they should hit: the default mode fails one write, while FaultMode::Crash
 * keeps refusing changes until ClearFault.
 */
#include "platform/fs/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace vesk {
namespace {

using test::TempDir;

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The mask keeps the nine permission bits and drops the file type, so a directory can be compared
// with 0700 directly.
mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st;
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        // A null value removes the variable for the scope, which is not the same as setting it to
        // an empty string.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty old_ means that the variable did not exist, so it is removed again rather than left
    // as an empty string.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FileSystem, DefaultDataDirectoryFollowsXdgThenHome) {
    {
        // An absolute XDG_DATA_HOME wins over HOME, and "vesk" is appended to it.
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(FileSystem::DefaultDataDirectory(), "/srv/xdg/vesk");
        EXPECT_EQ(FileSystem().Root(), "/srv/xdg/vesk");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(FileSystem::DefaultDataDirectory(), "/home/someone/.local/share/vesk");
    }
    {
        // A relative XDG_DATA_HOME is not a valid base directory and is ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(FileSystem::DefaultDataDirectory(), "/home/someone/.local/share/vesk");
    }
    FileSystem fs("/first");
    fs.SetRoot("/second");
    EXPECT_EQ(fs.Root(), "/second");
}

TEST(FileSystem, WriteReadExistsDelete) {
    TempDir dir;
    // Neither directory level exists yet, so the checks below run against a missing root until the
    // first write.
    FileSystem fs(dir.Path() / "nested" / "vesk");
    EXPECT_FALSE(fs.Exists("a.txt"));
    auto missing = fs.ReadText("a.txt");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.code, FsErrc::NotFound);
    EXPECT_NE(missing.error.find("'a.txt'"), std::string::npos) << missing.error;

    // The first write creates the data directory, owner-only.
    ASSERT_TRUE(fs.Write("a.txt", "hello"));
    EXPECT_EQ(ModeOf(dir.Path() / "nested" / "vesk"), 0700u);
    EXPECT_TRUE(fs.Exists("a.txt"));
    EXPECT_EQ(*fs.ReadText("a.txt"), "hello");
    // The length is given because a conversion from the bare literal would stop at the leading
    // NUL. These 3 bytes also replace all 5 of "hello".
    ASSERT_TRUE(fs.Write("a.txt", Bytes(std::string_view("\0\1\2", 3))));
    EXPECT_EQ(*fs.ReadBytes("a.txt"), Bytes(std::string_view("\0\1\2", 3)));
    ASSERT_TRUE(fs.Write("empty", ""));
    EXPECT_TRUE(fs.ReadBytes("empty")->empty());

    ASSERT_TRUE(fs.Delete("a.txt"));
    EXPECT_FALSE(fs.Exists("a.txt"));
    EXPECT_TRUE(fs.Delete("a.txt")); // already gone: fine
}

TEST(FileSystem, DirectoriesTruncateAndMove) {
    TempDir dir;
    FileSystem fs(dir.Path());
    // The folder "saves" does not exist yet, so parents are created along the way.
    ASSERT_TRUE(fs.CreateDirectory("saves/old"));
    ASSERT_TRUE(fs.CreateDirectory("saves/old")); // exists: fine
    ASSERT_TRUE(fs.Write("saves/old/x", "0123456789"));
    ASSERT_TRUE(fs.Truncate("saves/old/x", 4));
    EXPECT_EQ(*fs.ReadText("saves/old/x"), "0123");
    EXPECT_EQ(fs.Truncate("nothing", 0).code, FsErrc::NotFound);

    ASSERT_TRUE(fs.Write("saves/y", "y"));
    // Without replace an existing target stays.
    FsStatus refused = fs.Move("saves/old/x", "saves/y");
    EXPECT_EQ(refused.code, FsErrc::Exists) << refused.error;
    EXPECT_EQ(*fs.ReadText("saves/y"), "y");
    ASSERT_TRUE(fs.Move("saves/old/x", "saves/y", /*replace=*/true));
    EXPECT_EQ(*fs.ReadText("saves/y"), "0123");
    EXPECT_FALSE(fs.Exists("saves/old/x"));
    ASSERT_TRUE(fs.Move("saves/y", "z"));
    EXPECT_EQ(*fs.ReadText("z"), "0123");
    EXPECT_EQ(fs.Move("saves/y", "w").code, FsErrc::NotFound);

    ASSERT_TRUE(fs.Delete("saves/old")); // an empty directory
    EXPECT_FALSE(fs.Exists("saves/old"));
    ASSERT_TRUE(fs.Write("saves/keep", "k"));
    EXPECT_FALSE(fs.Delete("saves")); // not empty
    // A file where a directory is wanted, and the other way round.
    EXPECT_FALSE(fs.CreateDirectory("z"));
    auto readDir = fs.ReadBytes("saves");
    EXPECT_FALSE(readDir);
    EXPECT_NE(readDir.error.find("not a regular file"), std::string::npos) << readDir.error;
}

// A FIFO would block an open for reading until a writer comes: refused before it is opened.
TEST(FileSystem, ReadingAFifoOrAFolderIsRefusedWithoutBlocking) {
    TempDir dir;
    FileSystem fs(dir.Path());
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_TRUE(fs.CreateDirectory("folder"));
    for (const char* name : {"pipe", "folder"}) {
        auto read = fs.ReadBytes(name);
        EXPECT_FALSE(read) << name;
        EXPECT_EQ(read.code, FsErrc::NotRegular) << name;
        EXPECT_NE(read.error.find("not a regular file"), std::string::npos) << read.error;
    }
}

TEST(FileSystem, PathsThatLeaveTheDataDirectoryAreRefused) {
    TempDir dir;
    FileSystem fs(dir.Path() / "root");
    ASSERT_TRUE(fs.CreateDirectory("sub"));
    ASSERT_TRUE(fs.Write("sub/ok", "ok"));
    const std::string outside = (dir.Path() / "outside").string();
    { std::ofstream(outside) << "secret"; }
    // Several entries would stay inside the root once normalised, such as "sub/./../x", which
    // comes to "x"; they are refused all the same, as are "." and the empty path, which name no
    // entry below the root.
    for (std::string_view bad : {"../outside", "sub/../../outside", "..", "sub/..", "./..", "/etc/passwd", "",
                                 ".", "./", "//", "sub/./../x"}) {
        SCOPED_TRACE(std::string(bad));
        auto resolved = fs.Resolve(bad);
        EXPECT_FALSE(resolved);
        EXPECT_EQ(resolved.code, FsErrc::InvalidPath);
        EXPECT_FALSE(fs.ReadText(bad));
        EXPECT_EQ(fs.Write(bad, "x").code, FsErrc::InvalidPath);
        EXPECT_EQ(fs.AtomicWrite(bad, "x").code, FsErrc::InvalidPath);
        EXPECT_EQ(fs.Delete(bad).code, FsErrc::InvalidPath);
        EXPECT_EQ(fs.Move("sub/ok", bad).code, FsErrc::InvalidPath);
        EXPECT_EQ(fs.Truncate(bad, 0).code, FsErrc::InvalidPath);
        EXPECT_FALSE(fs.Exists(bad));
    }
    // A C call would see this path end after "a"; the explicit length keeps the NUL and the "b" in
    // the view.
    EXPECT_EQ(fs.Resolve(std::string_view("a\0b", 3)).code, FsErrc::InvalidPath);
    EXPECT_NE(fs.Resolve("../x").error.find("leaves the data directory"), std::string::npos);
    EXPECT_NE(fs.Resolve("/x").error.find("absolute"), std::string::npos);
    // Harmless spellings resolve under the root.
    EXPECT_EQ(*fs.Resolve("./sub//ok"), dir.Path() / "root" / "sub" / "ok");

    // Symbolic links are not followed: not through a directory, not as the file itself.
    ASSERT_EQ(::symlink(dir.Path().c_str(), (dir.Path() / "root" / "link").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (dir.Path() / "root" / "filelink").c_str()), 0);
    // The link points at the parent of the root, so link/outside would name the outside file.
    EXPECT_EQ(fs.ReadText("link/outside").code, FsErrc::InvalidPath);
    EXPECT_EQ(fs.Write("link/new", "x").code, FsErrc::InvalidPath);
    EXPECT_EQ(fs.ReadText("filelink").code, FsErrc::InvalidPath);
    EXPECT_FALSE(fs.Write("filelink", "overwritten"));
    EXPECT_FALSE(fs.Truncate("filelink", 0));
    EXPECT_FALSE(fs.RestrictToOwner("filelink"));
    // Read without FileSystem, to see that none of the refused calls reached the file through the
    // link.
    std::ifstream in(outside);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "secret");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "new"));
}

TEST(FileSystem, AtomicWriteReplacesInOneStep) {
    TempDir dir;
    FileSystem fs(dir.Path());
    ASSERT_TRUE(fs.AtomicWrite("save", "first"));
    ASSERT_TRUE(fs.AtomicWrite("save", "second, longer"));
    EXPECT_EQ(*fs.ReadText("save"), "second, longer");
    // The new content goes to save.tmp first; no such file may be left after success.
    EXPECT_FALSE(fs.Exists("save.tmp"));
    // A missing parent directory is an error here, not something to create.
    EXPECT_EQ(fs.AtomicWrite("missing-dir/save", "x").code, FsErrc::NotFound);
}

TEST(FileSystem, OwnerOnlyOnRequestOtherwiseModesAreKept) {
    TempDir dir;
    FileSystem fs(dir.Path());
    ASSERT_TRUE(fs.AtomicWrite("private", "x", {.ownerOnly = true}));
    EXPECT_EQ(ModeOf(dir.Path() / "private"), 0600u);
    ASSERT_TRUE(fs.Write("plain", "x", {.ownerOnly = true}));
    EXPECT_EQ(ModeOf(dir.Path() / "plain"), 0600u);
    ASSERT_TRUE(fs.Write("shared", "x"));
    // 0640 is set by hand so that it differs from owner-only; the replacement is a new file, and
    // the old mode has to be carried over to it.
    ASSERT_EQ(::chmod((dir.Path() / "shared").c_str(), 0640), 0);
    ASSERT_TRUE(fs.AtomicWrite("shared", "y"));
    EXPECT_EQ(ModeOf(dir.Path() / "shared"), 0640u);
    ASSERT_TRUE(fs.RestrictToOwner("shared"));
    EXPECT_EQ(ModeOf(dir.Path() / "shared"), 0600u);
    ASSERT_TRUE(fs.CreateDirectory("secrets", {.ownerOnly = true}));
    EXPECT_EQ(ModeOf(dir.Path() / "secrets"), 0700u);
}

TEST(FileSystem, ReadsAreBounded) {
    TempDir dir;
    FileSystem fs(dir.Path());
    ASSERT_TRUE(fs.Write("big", std::string(1000, 'x')));
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
    auto refused = fs.ReadBytes("big", 999);
    EXPECT_EQ(refused.code, FsErrc::TooLarge);
    EXPECT_TRUE(fs.ReadBytes("big", 1000));
}

TEST(FileSystem, AnInjectedWriteErrorFailsCleanlyAtEveryByte) {
    const std::string oldText = "the previous content";
    const std::string newText = "the new content, somewhat longer than the old";
    // n is the number of bytes let through before the failure. newText has 45, so n runs from 0 to
    // 45, and the last round is the one where the fault is never reached.
    for (size_t n = 0; n <= newText.size(); ++n) {
        SCOPED_TRACE(n);
        TempDir dir;
        FileSystem fs(dir.Path());
        ASSERT_TRUE(fs.AtomicWrite("f", oldText));
        // The counter also holds the bytes of the first write, so the difference is taken.
        const uint64_t before = fs.BytesWritten();
        fs.InjectWriteFault(n);
        FsStatus st = fs.AtomicWrite("f", newText);
        if (n < newText.size()) {
            EXPECT_EQ(st.code, FsErrc::Injected);
            EXPECT_TRUE(fs.FaultFired());
            EXPECT_EQ(fs.BytesWritten() - before, n);
            EXPECT_EQ(*fs.ReadText("f"), oldText);
            EXPECT_FALSE(fs.Exists("f.tmp"));
            // One-shot: the next write goes through.
            EXPECT_TRUE(fs.AtomicWrite("f", newText));
        } else {
            EXPECT_TRUE(st) << st.error;
            EXPECT_FALSE(fs.FaultFired());
        }
        EXPECT_EQ(*fs.ReadText("f"), newText);
    }
}

TEST(FileSystem, AnInjectedCrashStopsEverything) {
    TempDir dir;
    FileSystem fs(dir.Path());
    ASSERT_TRUE(fs.AtomicWrite("f", "old"));
    // Two bytes of "new content" get through, so f.tmp holds "ne".
    fs.InjectWriteFault(2, FaultMode::Crash);
    EXPECT_EQ(fs.AtomicWrite("f", "new content").code, FsErrc::Injected);
    // Nothing cleaned up, nothing renamed, and the "dead process" changes nothing more.
    EXPECT_EQ(*fs.ReadText("f.tmp"), "ne");
    EXPECT_EQ(*fs.ReadText("f"), "old");
    EXPECT_EQ(fs.Write("g", "x").code, FsErrc::Injected);
    EXPECT_EQ(fs.Move("f", "h").code, FsErrc::Injected);
    EXPECT_EQ(fs.Delete("f").code, FsErrc::Injected);
    EXPECT_FALSE(fs.Exists("g"));
    fs.ClearFault();
    // The leftover f.tmp does not block the next atomic write, which leaves none behind.
    EXPECT_TRUE(fs.AtomicWrite("f", "new"));
    EXPECT_EQ(*fs.ReadText("f"), "new");
    EXPECT_FALSE(fs.Exists("f.tmp"));
}

TEST(FileSystem, APlainWriteInterruptedLeavesAShortFile) {
    TempDir dir;
    FileSystem fs(dir.Path());
    ASSERT_TRUE(fs.Write("f", "old content"));
    // Write works on the file itself: the old content is gone once three new bytes are in.
    fs.InjectWriteFault(3);
    EXPECT_FALSE(fs.Write("f", "new content"));
    EXPECT_EQ(*fs.ReadText("f"), "new"); // which is why saves use AtomicWrite
}

} // namespace
} // namespace vesk
